// Clock.cpp — the tick count, and the clock that tests set by hand.
#include <SDL.h>

#include "testing/TestSeams.h"
#include <windows.h>

namespace {
bool g_bTestClock = false;
DWORD g_dwTestNow = 0;
}  // namespace

DWORD GetTickCount()
{
    if (g_bTestClock)
        return g_dwTestNow;
    // Milliseconds since the layer first read the clock, wrapping at 2^32 like the system's tick count.
    return static_cast<DWORD>(SDL_GetTicks64());
}

void TestClockEnable(DWORD dwStart)
{
    g_bTestClock = true;
    g_dwTestNow = dwStart;
}

void TestClockDisable() { g_bTestClock = false; }
void TestClockSet(DWORD dwNow) { g_dwTestNow = dwNow; }
void TestClockAdvance(DWORD dwMilliseconds) { g_dwTestNow += dwMilliseconds; }
bool TestClockIsEnabled() { return g_bTestClock; }
