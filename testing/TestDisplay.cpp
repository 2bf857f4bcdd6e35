// TestDisplay.cpp — display-mode changes and queries that fail on request, what was presented, and the reset of
// the whole layer.
#include <SDL.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/WindowState.h"
#include "testing/TestSeams.h"

namespace {
LONG FailChange(DEVMODEA*, DWORD)
{
    return DISP_CHANGE_FAILED;
}
BOOL FailEnum(LPCSTR, DWORD, DEVMODEA*)
{
    return FALSE;
}
} // namespace

void TestFailDisplayChange(bool bFail)
{
    PlatformGetSeams().pfnChangeDisplaySettings = bFail ? FailChange : DisplayChangeSettings;
}

void TestFailEnumDisplaySettings(bool bFail)
{
    PlatformGetSeams().pfnEnumDisplaySettings = bFail ? FailEnum : DisplayEnumSettings;
}

unsigned TestPresentCount()
{
    return DisplayPresentCount();
}

COLORREF TestPresentedPixel(int x, int y)
{
    return DisplayPresentedPixel(x, y);
}

void TestResetPlatform()
{
    WindowResetAll();
    WindowClassResetAll();
    HostReset();
    MessagesReset();
    DisplayReset();
    DisplayResetPresentCount();
    TestFailDisplayChange(false);
    TestFailEnumDisplaySettings(false);
    // Events of the windows just destroyed, or pushed and never taken, belong to no one now.
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
