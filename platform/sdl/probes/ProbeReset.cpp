// ProbeReset.cpp — the whole layer brought back to its state at program start, for drivers that run many
// programs' lives in one process.
#include <SDL.h>

#include "platform/sdl/PlatformProbes.h"
#include "platform/sdl/internal/WindowState.h"

void PlatformReset()
{
    WindowResetAll();
    WindowClassResetAll();
    HostReset();
    MessagesReset();
    DisplayReset();
    DisplayResetPresentCount();
    // Events of the windows just destroyed, or pushed and never taken, belong to no one now.
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
