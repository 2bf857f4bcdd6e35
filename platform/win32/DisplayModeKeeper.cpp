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

void GiveBackAtExit()
{
    GiveBackDisplayMode();
}
} // namespace

void RememberDisplayMode()
{
    g_bFound = CurrentMode(&g_dmFound);
    // exit() ends the process from inside the scene (a failed start): the mode comes back then too.
    std::atexit(GiveBackAtExit);
}

void GiveBackDisplayMode()
{
    if (!g_bFound || g_bGivenBack)
        return;
    g_bGivenBack = true;
    DEVMODEA dmNow;
    if (!CurrentMode(&dmNow))
        return;
    if (dmNow.dmPelsWidth == g_dmFound.dmPelsWidth && dmNow.dmPelsHeight == g_dmFound.dmPelsHeight &&
        dmNow.dmBitsPerPel == g_dmFound.dmBitsPerPel && dmNow.dmDisplayFrequency == g_dmFound.dmDisplayFrequency)
        return;
    // The documented way back after a dynamic change: the settings stored for the display.
    ChangeDisplaySettingsA(nullptr, 0);
}
