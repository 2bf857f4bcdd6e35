// Clock.cpp — the tick count: milliseconds since the system started.
#include <time.h>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/WindowState.h"

DWORD ClockTickCount()
{
    // Since boot, time asleep included, wrapping at 2^32 like the system's tick count; so each start of the
    // program reads a different count (it seeds the scene's random numbers).
    timespec now = {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    unsigned long long ullMs = static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                               static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<DWORD>(ullMs);
}

DWORD GetTickCount()
{
    return PlatformGetSeams().pfnTickCount();
}
