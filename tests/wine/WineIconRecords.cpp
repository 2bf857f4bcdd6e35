// WineIconRecords.cpp — the two questions that the icon tests ask our layer about an icon's record, answered on
// Windows from the icon itself: whether it still has its pictures, and where a cursor's hot spot is.
#include <windows.h>

#include "platform/sdl/internal/PlatformShared.h"

namespace {
// The icon's information, or false for a handle that is no icon (destroyed, or never one).
bool ReadIcon(HICON hIcon, ICONINFO& info)
{
    if (hIcon == nullptr || !GetIconInfo(hIcon, &info))
        return false;
    // GetIconInfo hands out copies of the icon's bitmaps, which the caller deletes.
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return true;
}
} // namespace

// Not null while the icon has its pictures; the value is only ever compared with null.
SDL_Surface* PlatformIconSurface(HICON hIcon)
{
    ICONINFO info;
    return ReadIcon(hIcon, info) ? reinterpret_cast<SDL_Surface*>(hIcon) : nullptr;
}

// The hot spot of a live cursor, (0, 0) for anything else.
void PlatformCursorHotSpot(HCURSOR hCursor, int* pX, int* pY)
{
    ICONINFO info;
    bool bCursor = ReadIcon(hCursor, info) && !info.fIcon;
    *pX = bCursor ? static_cast<int>(info.xHotspot) : 0;
    *pY = bCursor ? static_cast<int>(info.yHotspot) : 0;
}
