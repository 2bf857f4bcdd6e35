// MessagesWait.cpp — waiting for input or a timeout without spinning: on X11 one sleep on the display's socket.
#include <SDL.h>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/JoystickPump.h"
#include "platform/sdl/internal/WindowState.h"
#include "platform/sdl/internal/XConnection.h"

namespace {
// Off X11, the longest sleep between two looks at the requests to end. A signal may land on any thread, and SDL's
// wait goes back to sleep after one that interrupts it, so only looking again finds its request; the same holds
// for the host's window going, which SDL reads but does not report. While a joystick is captured its period is
// kept the same way.
constexpr DWORD kRequestLookMs = 10;

// Sleeps in SDL until an event arrives or iMs passed (-1: no limit); the event stays queued in SDL.
void SleepForEvent(int iMs)
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_WaitEventTimeout(nullptr, iMs);
    else
        SDL_Delay(static_cast<Uint32>(iMs < 0 ? 100 : iMs)); // nothing can arrive: just let time pass
}

// The milliseconds left of a wait of dwMilliseconds that began at uStart, at most uCap; 0 once it is over.
Uint64 TimeLeft(Uint64 uStart, DWORD dwMilliseconds, Uint64 uCap)
{
    if (dwMilliseconds == INFINITE)
        return uCap;
    Uint64 uElapsed = SDL_GetTicks64() - uStart;
    return uElapsed >= dwMilliseconds ? 0 : SDL_min(uCap, dwMilliseconds - uElapsed);
}

// Off X11: SDL's own sleep, looking at the requests every kRequestLookMs.
DWORD WaitInSdl(DWORD dwMilliseconds)
{
    Uint64 uStart = SDL_GetTicks64();
    for (;;) {
        Uint64 uLeft = TimeLeft(uStart, dwMilliseconds, kRequestLookMs);
        if (uLeft == 0)
            return WAIT_TIMEOUT;
        SleepForEvent(static_cast<int>(uLeft));
        PlatformPumpJoystickCapture();
        InputPumpEvents();
        if (MessagesHasAny())
            return WAIT_OBJECT_0;
    }
}

// On X11: one poll on the display's socket (and the signals' wake) for the whole wait; SDL reads the display
// only when the server has sent something. A captured joystick is read every kRequestLookMs, as off X11.
DWORD WaitOnX11(DWORD dwMilliseconds)
{
    const Uint64 uStart = SDL_GetTicks64();
    for (;;) {
        // Read already, or queued in SDL: no sleep before it is taken.
        if (XConnectionHasInput()) {
            InputPumpEvents();
            if (MessagesHasAny())
                return WAIT_OBJECT_0;
        }
        const Uint64 uLeft = TimeLeft(uStart, dwMilliseconds, Uint64{0xFFFFFFFF});
        if (uLeft == 0)
            return WAIT_TIMEOUT;
        const bool bCapture = PlatformJoystickCaptured();
        const Uint64 uSleep = bCapture ? SDL_min(uLeft, Uint64{kRequestLookMs}) : uLeft;
        const XConnectionWake xcw =
            XConnectionWait(dwMilliseconds == INFINITE && !bCapture ? -1 : static_cast<int>(uSleep));
        if (xcw == XCW_READABLE)
            InputPumpEvents();
        else if (xcw == XCW_SIGNAL)
            InputTakeRequests();
        PlatformPumpJoystickCapture();
        // Events that make no message (a still pointer, a joystick) wake the sleep but do not end the wait.
        if (MessagesHasAny())
            return WAIT_OBJECT_0;
        // The poll sleeps at least the time asked (its timeout rounds up): a whole sleep ends the wait.
        if (xcw == XCW_TIMEOUT && uSleep == uLeft)
            return WAIT_TIMEOUT;
    }
}
} // namespace

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE*, BOOL, DWORD dwMilliseconds, DWORD dwWakeMask)
{
    if (nCount != 0 || (dwWakeMask & QS_ALLINPUT) == 0)
        return WAIT_FAILED; // the layer has no waitable objects, only the message queue
    PlatformPumpJoystickCapture();
    InputTakeRequests();
    // On X11 the wait itself looks at the socket first, in its one poll.
    if (!XConnectionFound() || XConnectionHasInput())
        MessagesTakeInput();
    if (MessagesHasAny())
        return WAIT_OBJECT_0;

    return PlatformGetSeams().pfnWaitForInput(dwMilliseconds);
}

DWORD MessagesWaitForInput(DWORD dwMilliseconds)
{
    return XConnectionFound() ? WaitOnX11(dwMilliseconds) : WaitInSdl(dwMilliseconds);
}
