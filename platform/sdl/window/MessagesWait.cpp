// MessagesWait.cpp — waiting for input or a timeout without spinning.
#include <SDL.h>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/JoystickPump.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
// The longest sleep between two looks at the requests to end. A signal may land on any thread, and SDL's wait goes
// back to sleep after one that interrupts it, so only looking again finds its request; the same holds for the
// host's window going, which SDL reads but does not report.
constexpr DWORD kRequestLookMs = 10;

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
    PlatformPumpJoystickCapture();
    InputTakeRequests();
    MessagesTakeInput();
    if (MessagesHasAny())
        return WAIT_OBJECT_0;

    return PlatformGetSeams().pfnWaitForInput(dwMilliseconds);
}

DWORD MessagesWaitForInput(DWORD dwMilliseconds)
{
    // Events that make no message (a still pointer, a joystick) wake the sleep but do not end the wait.
    Uint64 uStart = SDL_GetTicks64();
    for (;;) {
        Uint64 uLeft = kRequestLookMs;
        if (dwMilliseconds != INFINITE) {
            Uint64 uElapsed = SDL_GetTicks64() - uStart;
            if (uElapsed >= dwMilliseconds)
                return WAIT_TIMEOUT;
            uLeft = SDL_min(uLeft, dwMilliseconds - uElapsed);
        }
        SleepForEvent(static_cast<int>(uLeft));
        PlatformPumpJoystickCapture();
        InputPumpEvents();
        if (MessagesHasAny())
            return WAIT_OBJECT_0;
    }
}
