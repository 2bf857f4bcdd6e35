// WinMM.h — joystick services and the MCI command interface for MIDI playback.
#pragma once

#include "platform/include/WinTypes.h"

// Joystick results, buttons and capture messages.
constexpr UINT JOYERR_NOERROR = 0;
constexpr UINT JOYERR_PARMS = 165;
constexpr UINT JOYERR_NOCANDO = 166;
constexpr UINT JOYERR_UNPLUGGED = 167;
// Device numbers start at zero, so 0 is a real joystick and cannot serve as a "none" value.
constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYSTICKID2 = 1;
// Buttons are separate bits: with both held, wButtons is 0x0003, so test one with & rather than
// ==.
constexpr UINT JOY_BUTTON1 = 0x0001;
constexpr UINT JOY_BUTTON2 = 0x0002;
constexpr UINT MM_JOY1MOVE = 0x3A0;
constexpr UINT MM_JOY1BUTTONDOWN = 0x3B5;
constexpr UINT MM_JOY1BUTTONUP = 0x3B7;

struct JOYINFO {
    UINT wXpos; // 0 to 65535
    UINT wYpos;
    UINT wZpos;
    UINT wButtons; // button 1 is bit value 1, button 2 bit value 2
};

// The capability record in its Windows layout (404 bytes).
struct JOYCAPSA {
    WORD wMid;
    WORD wPid;
    char szPname[32];
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    char szRegKey[32];
    char szOEMVxD[260];
};
// Two WORDs and the 32-byte name end at 36, nineteen 4-byte UINTs bring it to 112, and the strings
// of 32 and 260 bytes to 404. No padding arises, since the UINTs start on a multiple of 4.
static_assert(sizeof(JOYCAPSA) == 404, "JOYCAPSA keeps the Windows layout");

UINT joyGetNumDevs();
UINT joyGetPos(UINT uJoyID, JOYINFO* pInfo);
UINT joyGetDevCapsA(UINT_PTR uJoyID, JOYCAPSA* pCaps, UINT cbCaps);
UINT joySetCapture(HWND hWnd, UINT uJoyID, UINT uPeriod, BOOL bChanged);
UINT joyReleaseCapture(UINT uJoyID);

// MCI, with the "sequencer" device playing Standard MIDI Files.
typedef UINT MCIDEVICEID;
typedef DWORD MCIERROR;
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
// Flags combine with |: opening by both type and element passes 0x2200.
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
constexpr MCIERROR MCIERR_DEVICE_OPEN = 263;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;

struct MCI_OPEN_PARMSA {
    DWORD_PTR dwCallback;
    // By MCI convention, MCI_OPEN fills this in, and later commands pass it as their wDeviceID.
    MCIDEVICEID wDeviceID;
    LPCSTR lpstrDeviceType;
    LPCSTR lpstrElementName;
    LPCSTR lpstrAlias;
};

struct MCI_PLAY_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwFrom;
    DWORD dwTo;
};

struct MCI_SEEK_PARMS {
    DWORD_PTR dwCallback;
    DWORD dwTo;
};

// By MCI convention dwParam carries the address of the command's parameter record, cast to an
// integer. DWORD_PTR is as wide as a pointer; a 32-bit DWORD would cut off the upper half of a
// 64-bit address.
MCIERROR mciSendCommandA(MCIDEVICEID wDeviceID, UINT uMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam);
