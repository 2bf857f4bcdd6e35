// MessagesWait.cpp — waiting for input or a timeout without spinning.
#include <SDL.h>

#include <climits>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/JoystickPump.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
// Sleeps in SDL until an event arrives or iMs passed (-1: no limit); the event stays queued in SDL.
void SleepForEvent(int iMs)
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_WaitEventTimeout(nullptr, iMs);
    else
        SDL_Delay(static_cast<Uint32>(iMs < 0 ? 100 : iMs)); // nothing can arrive: just let time pass
}
} // namespace

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE*, BOOL, DWORD dwMilliseconds, DWORD dwWakeMask)
{
    if (nCount != 0 || (dwWakeMask & QS_ALLINPUT) == 0)
        return WAIT_FAILED; // the layer has no waitable objects, only the message queue
    DisplayPresentChanged();
    PlatformPumpJoystickCapture();
    InputPumpEvents();
    if (MessagesHasAny())
        return WAIT_OBJECT_0;

    return PlatformGetSeams().pfnWaitForInput(dwMilliseconds);
}

DWORD MessagesWaitForInput(DWORD dwMilliseconds)
{
    // Events that make no message (a still pointer, a joystick) wake the sleep but do not end the wait.
    Uint64 uStart = SDL_GetTicks64();
    for (;;) {
        int iLeft = -1;
        if (dwMilliseconds != INFINITE) {
            Uint64 uElapsed = SDL_GetTicks64() - uStart;
            if (uElapsed >= dwMilliseconds)
                return WAIT_TIMEOUT;
            iLeft = static_cast<int>(SDL_min(static_cast<Uint64>(INT_MAX), dwMilliseconds - uElapsed));
        }
        SleepForEvent(iLeft);
        PlatformPumpJoystickCapture();
        InputPumpEvents();
        if (MessagesHasAny())
            return WAIT_OBJECT_0;
    }
}
