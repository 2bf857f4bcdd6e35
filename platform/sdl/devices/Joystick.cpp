// Joystick.cpp — the joystick services over SDL's joystick API: positions, capabilities and captured messages.
//
// Joystick n is SDL's device n. The service reads the devices itself (SDL_JoystickUpdate on each call) and keeps
// SDL's joystick events switched off: they would pile up in the window layer's queue, and while they are on, SDL's
// event wait polls in 1 ms steps as soon as any joystick is attached. A stick plugged in or pulled out is seen
// from the next call on; while no stick is open, the position poll looks for new ones every quarter second.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/internal/DeviceState.h"
#include "platform/sdl/internal/JoystickPump.h"
#include <mmsystem.h>
#include <windows.h>

namespace {
constexpr UINT kMaxJoysticks = 16; // joystick numbers 0..15, as many as Windows offers
constexpr UINT kCaptureCount = 2;  // capture messages exist for joysticks 0 and 1
constexpr UINT kMinPeriod = 10;    // ms between capture readings, at the least and at the most
constexpr UINT kMaxPeriod = 1000;
constexpr UINT kMaxAxes = 6;
constexpr UINT kMaxButtons = 32;
constexpr UINT kJoyCapsHasZ = 0x01, kJoyCapsHasR = 0x02, kJoyCapsHasU = 0x04, kJoyCapsHasV = 0x08;

// A device this service has opened for a joystick number, by SDL instance so that a replugged or renumbered
// device is noticed.
struct OpenStick {
    SDL_Joystick* pJoystick;
    SDL_JoystickID iInstance;
};
OpenStick g_aOpen[kMaxJoysticks] = {};

struct Capture {
    bool bActive;
    HWND hWnd;
    UINT uPeriod;
    BOOL bChanged;
    DWORD dwLast;
    JOYINFO jiLast;
};
Capture g_aCapture[kCaptureCount] = {};

// A handle is still ours only while SDL's list holds it: after SDL_Quit (a platform reset in tests) every
// handle is gone, and instance numbers are never reused.
bool IsLive(const OpenStick& os)
{
    return os.pJoystick != nullptr && SDL_JoystickFromInstanceID(os.iInstance) == os.pJoystick;
}

void Forget(OpenStick& os)
{
    if (IsLive(os))
        SDL_JoystickClose(os.pJoystick);
    os = {};
}

} // namespace

bool JoystickStartSdl()
{
    // Without this, SDL drops stick readings while none of its windows has the keyboard focus (a saver
    // under a test driver, or behind another window). SDL watches the hint, so it is set once, and again after
    // an SDL_Quit, which clears every hint and stops the subsystem.
    static bool s_bHintSet = false;
    bool bStarted = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    if (!s_bHintSet || !bStarted) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        s_bHintSet = true;
    }
    if (!bStarted && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return false;
    // Cheap when already off; also covers a subsystem that someone else started with events on.
    SDL_JoystickEventState(SDL_IGNORE);
    return true;
}

namespace {

// The open device for a joystick number, opening it when a device has that number; null when none has.
// SDL_JoystickUpdate must have run first so that the device list is current.
SDL_Joystick* Device(UINT uJoyID, bool* pbOpened = nullptr)
{
    OpenStick& os = g_aOpen[uJoyID];
    if (os.pJoystick != nullptr && (!IsLive(os) || !SDL_JoystickGetAttached(os.pJoystick)))
        Forget(os);
    if (static_cast<int>(uJoyID) >= SDL_NumJoysticks()) {
        Forget(os);
        return nullptr;
    }
    SDL_JoystickID iWanted = SDL_JoystickGetDeviceInstanceID(static_cast<int>(uJoyID));
    if (os.pJoystick != nullptr && os.iInstance == iWanted)
        return os.pJoystick;
    Forget(os);
    SDL_Joystick* pJoystick = SDL_JoystickOpen(static_cast<int>(uJoyID));
    if (pJoystick == nullptr)
        return nullptr;
    os.pJoystick = pJoystick;
    os.iInstance = SDL_JoystickInstanceID(pJoystick);
    if (pbOpened != nullptr)
        *pbOpened = true;
    return pJoystick;
}

// SDL's -32768..32767 shifted to 0..65535; a missing axis reads as the centre.
UINT AxisPosition(SDL_Joystick* pJoystick, int iAxis)
{
    if (iAxis >= SDL_JoystickNumAxes(pJoystick))
        return 32768;
    return static_cast<UINT>(static_cast<int>(SDL_JoystickGetAxis(pJoystick, iAxis)) + 32768);
}

void ReadPosition(SDL_Joystick* pJoystick, JOYINFO* pInfo)
{
    pInfo->wXpos = AxisPosition(pJoystick, 0);
    pInfo->wYpos = AxisPosition(pJoystick, 1);
    pInfo->wZpos = AxisPosition(pJoystick, 2);
    UINT uButtons = 0;
    int iButtons = SDL_JoystickNumButtons(pJoystick);
    for (int i = 0; i < iButtons && i < static_cast<int>(kMaxButtons); ++i)
        if (SDL_JoystickGetButton(pJoystick, i))
            uButtons |= 1u << i;
    pInfo->wButtons = uButtons;
}

// One turn of every capture whose period is due; the devices have been updated already.
void PumpCaptures()
{
    for (UINT id = 0; id < kCaptureCount; ++id) {
        Capture& c = g_aCapture[id];
        if (!c.bActive)
            continue;
        if (!IsWindow(c.hWnd)) {
            c = {};
            continue;
        }
        DWORD dwNow = GetTickCount();
        if (dwNow - c.dwLast < c.uPeriod)
            continue;
        c.dwLast = dwNow;
        SDL_Joystick* pJoystick = Device(id);
        if (pJoystick == nullptr)
            continue; // unplugged: the capture waits for the stick to come back
        JOYINFO ji;
        ReadPosition(pJoystick, &ji);

        // The messages carry the first four buttons; a changed button also sets its bit shifted by 8.
        WPARAM wButtons = ji.wButtons & 0xF, wOld = c.jiLast.wButtons & 0xF;
        LPARAM lPos = MAKELPARAM(LOWORD(ji.wXpos), LOWORD(ji.wYpos));
        if (!c.bChanged || ji.wXpos != c.jiLast.wXpos || ji.wYpos != c.jiLast.wYpos)
            PostMessageA(c.hWnd, MM_JOY1MOVE + id, wButtons, lPos);
        WPARAM wDown = wButtons & ~wOld, wUp = wOld & ~wButtons;
        if (wDown != 0)
            PostMessageA(c.hWnd, MM_JOY1BUTTONDOWN + id, (wDown << 8) | wButtons, lPos);
        if (wUp != 0)
            PostMessageA(c.hWnd, MM_JOY1BUTTONUP + id, (wUp << 8) | wButtons, lPos);
        c.jiLast = ji;
    }
}

bool AnyCapture()
{
    for (const Capture& c : g_aCapture)
        if (c.bActive)
            return true;
    return false;
}
} // namespace

UINT joyGetNumDevs()
{
    return JoystickStartSdl() ? kMaxJoysticks : 0;
}

namespace {
// SDL's update reads the open sticks and looks at the system's device notices for sticks plugged in or pulled
// out, two system calls even when nothing changed. The frame's poll with no stick open makes that look at most
// every kLookPeriodMs; sticks made by SDL itself (virtual ones) are in its list at once.
constexpr Uint64 kLookPeriodMs = 250;

void UpdateForPoll()
{
    static Uint64 s_uLastLook = 0;
    static bool s_bLooked = false;
    bool bAnyOpen = false;
    for (const OpenStick& os : g_aOpen)
        bAnyOpen = bAnyOpen || os.pJoystick != nullptr;
    const Uint64 uNow = SDL_GetTicks64();
    if (!bAnyOpen && s_bLooked && uNow - s_uLastLook < kLookPeriodMs)
        return;
    s_bLooked = true;
    s_uLastLook = uNow;
    SDL_JoystickUpdate();
}
} // namespace

UINT joyGetPos(UINT uJoyID, JOYINFO* pInfo)
{
    if (pInfo == nullptr || uJoyID >= kMaxJoysticks)
        return JOYERR_PARMS;
    if (!JoystickStartSdl())
        return JOYERR_UNPLUGGED;
    UpdateForPoll();
    bool bOpened = false;
    SDL_Joystick* pJoystick = Device(uJoyID, &bOpened);
    if (bOpened)
        SDL_JoystickUpdate(); // a device just opened reports its state from the next update
    if (pJoystick != nullptr)
        ReadPosition(pJoystick, pInfo);
    PumpCaptures();
    return pJoystick != nullptr ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

UINT joyGetDevCapsA(UINT_PTR uJoyID, JOYCAPSA* pCaps, UINT cbCaps)
{
    if (pCaps == nullptr || cbCaps < sizeof(JOYCAPSA) || uJoyID >= kMaxJoysticks)
        return JOYERR_PARMS;
    if (!JoystickStartSdl())
        return JOYERR_UNPLUGGED;
    SDL_JoystickUpdate();
    SDL_Joystick* pJoystick = Device(static_cast<UINT>(uJoyID));
    if (pJoystick == nullptr)
        return JOYERR_UNPLUGGED;

    std::memset(pCaps, 0, sizeof(JOYCAPSA));
    pCaps->wMid = SDL_JoystickGetVendor(pJoystick);
    pCaps->wPid = SDL_JoystickGetProduct(pJoystick);
    const char* szName = SDL_JoystickName(pJoystick);
    if (szName != nullptr) {
        std::strncpy(pCaps->szPname, szName, sizeof(pCaps->szPname) - 1);
    }
    UINT uAxes = static_cast<UINT>(SDL_JoystickNumAxes(pJoystick) > 0 ? SDL_JoystickNumAxes(pJoystick) : 0);
    UINT uButtons = static_cast<UINT>(SDL_JoystickNumButtons(pJoystick) > 0 ? SDL_JoystickNumButtons(pJoystick) : 0);
    pCaps->wXmax = pCaps->wYmax = pCaps->wZmax = 65535;
    pCaps->wRmax = pCaps->wUmax = pCaps->wVmax = 65535;
    pCaps->wNumButtons = uButtons < kMaxButtons ? uButtons : kMaxButtons;
    pCaps->wMaxButtons = kMaxButtons;
    pCaps->wNumAxes = uAxes < kMaxAxes ? uAxes : kMaxAxes;
    pCaps->wMaxAxes = kMaxAxes;
    pCaps->wPeriodMin = kMinPeriod;
    pCaps->wPeriodMax = kMaxPeriod;
    pCaps->wCaps = (uAxes > 2 ? kJoyCapsHasZ : 0) | (uAxes > 3 ? kJoyCapsHasR : 0) | (uAxes > 4 ? kJoyCapsHasU : 0) |
                   (uAxes > 5 ? kJoyCapsHasV : 0);
    return JOYERR_NOERROR;
}

UINT joySetCapture(HWND hWnd, UINT uJoyID, UINT uPeriod, BOOL bChanged)
{
    if (uJoyID >= kCaptureCount || !IsWindow(hWnd))
        return JOYERR_PARMS;
    Capture& c = g_aCapture[uJoyID];
    if (c.bActive && IsWindow(c.hWnd))
        return JOYERR_NOCANDO; // captured already; release it first
    if (!JoystickStartSdl())
        return JOYERR_UNPLUGGED;
    SDL_JoystickUpdate();
    bool bOpened = false;
    SDL_Joystick* pJoystick = Device(uJoyID, &bOpened);
    if (pJoystick == nullptr)
        return JOYERR_UNPLUGGED;
    if (bOpened)
        SDL_JoystickUpdate();

    // The reading now is the baseline: the first messages tell what changes after it.
    c = {};
    c.bActive = true;
    c.hWnd = hWnd;
    c.uPeriod = uPeriod < kMinPeriod ? kMinPeriod : (uPeriod > kMaxPeriod ? kMaxPeriod : uPeriod);
    c.bChanged = bChanged;
    c.dwLast = GetTickCount();
    ReadPosition(pJoystick, &c.jiLast);
    return JOYERR_NOERROR;
}

UINT joyReleaseCapture(UINT uJoyID)
{
    if (uJoyID >= kCaptureCount)
        return JOYERR_PARMS;
    g_aCapture[uJoyID] = {};
    return JOYERR_NOERROR;
}

bool PlatformJoystickCaptured()
{
    return AnyCapture();
}

void PlatformPumpJoystickCapture()
{
    if (!AnyCapture() || !JoystickStartSdl())
        return;
    SDL_JoystickUpdate();
    PumpCaptures();
}
