// DisplayModeKeeper.cpp — the display mode found at start, and the return to the default mode at the end.
#include "platform/win32/DisplayModeKeeper.h"

#include <cstdlib>

#include <windows.h>

namespace {
DEVMODEA g_dmFound = {};
bool g_bFound = false;
bool g_bGivenBack = false;

bool CurrentMode(DEVMODEA* pMode)
{
    *pMode = DEVMODEA{};
    pMode->dmSize = sizeof(DEVMODEA);
    return EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, pMode) != 0;
}

bool RunsInTheModeFound()
{
    DEVMODEA dmNow;
    if (!CurrentMode(&dmNow))
        return true; // nothing to compare with, nothing to mend
    return dmNow.dmPelsWidth == g_dmFound.dmPelsWidth && dmNow.dmPelsHeight == g_dmFound.dmPelsHeight &&
           dmNow.dmBitsPerPel == g_dmFound.dmBitsPerPel && dmNow.dmDisplayFrequency == g_dmFound.dmDisplayFrequency;
}

void GiveBackAtExit()
{
    GiveBackDisplayMode();
}

LPTOP_LEVEL_EXCEPTION_FILTER g_pfnNextFilter = nullptr;

// A crash ends the process without WinMain returning: the display comes back first, then the crash goes on
// as it would have (to the filter before this one, or to the system's report).
LONG WINAPI GiveBackOnCrash(EXCEPTION_POINTERS* pException)
{
    GiveBackDisplayMode();
    return g_pfnNextFilter != nullptr ? g_pfnNextFilter(pException) : EXCEPTION_CONTINUE_SEARCH;
}
} // namespace

void RememberDisplayMode()
{
    g_bFound = CurrentMode(&g_dmFound);
    // exit() ends the process from inside the scene (a failed start), a crash ends it anywhere: the mode comes
    // back then too.
    std::atexit(GiveBackAtExit);
    g_pfnNextFilter = SetUnhandledExceptionFilter(GiveBackOnCrash);
}

void GiveBackDisplayMode()
{
    if (!g_bFound || g_bGivenBack)
        return;
    g_bGivenBack = true;
    if (RunsInTheModeFound())
        return;
    // The documented way back after a dynamic change: the settings stored for the display. Where those are not
    // the mode found at start (another program's temporary mode was running then), that mode itself.
    ChangeDisplaySettingsA(nullptr, 0);
    if (!RunsInTheModeFound())
        ChangeDisplaySettingsA(&g_dmFound, CDS_FULLSCREEN);
}
