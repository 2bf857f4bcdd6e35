// TestDisplay.cpp — display-mode changes and queries that fail on request, what was presented, and the reset of
// the whole layer.
#include "platform/sdl/PlatformProbes.h"
#include "platform/sdl/PlatformSeams.h"
#include "testing/TestSeams.h"

namespace {

// The layer's own services, kept when a failing one is first put in their place.
LONG (*g_pfnRealChange)(DEVMODEA*, DWORD) = nullptr;
BOOL (*g_pfnRealEnum)(LPCSTR, DWORD, DEVMODEA*) = nullptr;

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
    PlatformSeams& seams = PlatformGetSeams();
    if (g_pfnRealChange == nullptr)
        g_pfnRealChange = seams.pfnChangeDisplaySettings;
    seams.pfnChangeDisplaySettings = bFail ? FailChange : g_pfnRealChange;
}

void TestFailEnumDisplaySettings(bool bFail)
{
    PlatformSeams& seams = PlatformGetSeams();
    if (g_pfnRealEnum == nullptr)
        g_pfnRealEnum = seams.pfnEnumDisplaySettings;
    seams.pfnEnumDisplaySettings = bFail ? FailEnum : g_pfnRealEnum;
}

unsigned TestPresentCount()
{
    return PlatformPresentCount();
}

COLORREF TestPresentedPixel(int x, int y)
{
    return PlatformPresentedPixel(x, y);
}

void TestResetPlatform()
{
    PlatformReset();
    TestFailDisplayChange(false);
    TestFailEnumDisplaySettings(false);
}
