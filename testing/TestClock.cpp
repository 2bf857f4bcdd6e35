// TestClock.cpp — the clock that tests set by hand, installed in the layer's tick-count and wait seams.
#include "platform/sdl/PlatformSeams.h"
#include "testing/TestSeams.h"

namespace {
constexpr int kInfiniteWaitMs = 5; // the test clock cannot advance by "forever": wait briefly for real

bool g_bEnabled = false;
DWORD g_dwNow = 0;
DWORD (*g_pfnRealTickCount)() = nullptr;
DWORD (*g_pfnRealWait)(DWORD) = nullptr;

DWORD TestTickCount()
{
    return g_dwNow;
}

// A timed wait passes at once, advancing the clock by the time it would have slept; an endless one waits a
// moment for real (the layer's own wait), since only input can end it.
DWORD TestWait(DWORD dwMilliseconds)
{
    if (dwMilliseconds != INFINITE) {
        g_dwNow += dwMilliseconds;
        return WAIT_TIMEOUT;
    }
    return g_pfnRealWait(kInfiniteWaitMs);
}

} // namespace

void TestClockEnable(DWORD dwStart)
{
    PlatformSeams& seams = PlatformGetSeams();
    if (!g_bEnabled) {
        g_pfnRealTickCount = seams.pfnTickCount;
        g_pfnRealWait = seams.pfnWaitForInput;
    }
    seams.pfnTickCount = TestTickCount;
    seams.pfnWaitForInput = TestWait;
    g_bEnabled = true;
    g_dwNow = dwStart;
}

void TestClockDisable()
{
    if (!g_bEnabled)
        return;
    PlatformSeams& seams = PlatformGetSeams();
    seams.pfnTickCount = g_pfnRealTickCount;
    seams.pfnWaitForInput = g_pfnRealWait;
    g_bEnabled = false;
}

void TestClockSet(DWORD dwNow)
{
    g_dwNow = dwNow;
}
void TestClockAdvance(DWORD dwMilliseconds)
{
    g_dwNow += dwMilliseconds;
}
bool TestClockIsEnabled()
{
    return g_bEnabled;
}
