// Clock.cpp — the tick count.
#include <SDL.h>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/WindowState.h"

DWORD ClockTickCount()
{
    // Milliseconds since the layer first read the clock, wrapping at 2^32 like the system's tick count.
    return static_cast<DWORD>(SDL_GetTicks64());
}

DWORD GetTickCount()
{
    return PlatformGetSeams().pfnTickCount();
}
