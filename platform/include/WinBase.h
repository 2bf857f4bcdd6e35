// WinBase.h — file reading and the program's embedded resources (bitmaps, icons, cursor).
#pragma once

#include "platform/include/WinTypes.h"

// Files. A relative path written with '\' opens with '/' on this platform.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// INVALID_HANDLE_VALUE on failure. A directory cannot be opened; this layer refuses FIFOs and devices too, at
// once, so that a path the program reads a picture from never makes it wait.
HANDLE CreateFileA(LPCSTR szFileName, DWORD dwAccess, DWORD dwShareMode, void* pSecurity, DWORD dwCreation,
                   DWORD dwFlags, HANDLE hTemplate);
// Reading at the end of the file succeeds with fewer bytes than asked, or none.
BOOL ReadFile(HANDLE hFile, void* pBuffer, DWORD cbToRead, DWORD* pcbRead, void* pOverlapped);
// FALSE when fewer bytes than asked could be written (*pcbWritten says how many were).
BOOL WriteFile(HANDLE hFile, const void* pBuffer, DWORD cbToWrite, DWORD* pcbWritten, void* pOverlapped);
DWORD SetFilePointer(HANDLE hFile, LONG lDistance, LONG* plDistanceHigh, DWORD dwMethod);
BOOL CloseHandle(HANDLE hObject);

// Text for whoever watches the program's debugging output: a line on standard error on this platform (where a
// screen-saver host's log reads it), the debugger on Windows. The text goes out as given.
void OutputDebugStringA(LPCSTR szText);

// Resources, embedded into the program when it is built. A bitmap resource reads as a packed device-independent
// bitmap: the 40-byte header, no colour table, 24-bit bottom-up rows padded to 4 bytes, biSizeImage set.
// The types are numbers passed as names, macros as on Windows, so that the same calls compile against both.
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;

HMODULE GetModuleHandleA(LPCSTR szModule);                          // null: the program itself
HRSRC FindResourceA(HMODULE hModule, LPCSTR szName, LPCSTR szType); // null when there is none
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResource);
LPVOID LockResource(HGLOBAL hData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResource);
BOOL FreeResource(HGLOBAL hData);

// Icons are stored as PNG with straight alpha. LoadImageA with cx = cy = 0 loads at the stored size;
// LoadIconA at the standard 32 x 32.
HANDLE LoadImageA(HINSTANCE hInstance, LPCSTR szName, UINT uType, int cx, int cy, UINT uLoad);
HICON LoadIconA(HINSTANCE hInstance, LPCSTR szName);
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR szName);
// What an icon or cursor is made of: whether it is an icon, its hot spot (an icon's is its centre), and copies of
// its mask and colour bitmaps, which the caller deletes. FALSE for a handle that is no live icon.
struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
BOOL GetIconInfo(HICON hIcon, ICONINFO* pInfo);
