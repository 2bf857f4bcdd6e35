// XConnection.cpp — the message loop's view of SDL's X connection: input that waits, and the sleep on its socket.
#include "platform/sdl/internal/XConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cerrno>

#include <poll.h>

#include "platform/sdl/internal/Signals.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
// A turn that comes this soon after the last look at the socket does not look again: the loop's own sleep
// looks within a frame. Turns of a late frame, which never sleeps, look at every turn.
constexpr Uint64 kLookAgainMs = 8;
Uint64 g_uLastLook = 0; // SDL's tick count at the last look at the socket

// Xlib holds requests not yet sent (the public record names the buffer's start and its fill pointer only as
// private fields). XFlush costs two reads of the socket even when there is nothing to send.
bool HasOutput(Display* pDisplay)
{
    const _XPrivDisplay pPriv = reinterpret_cast<_XPrivDisplay>(pDisplay);
    return pPriv->private12 != pPriv->private13;
}

// SDL's display connection, through the main window; null off X11.
Display* SdlDisplay()
{
    WindowRecord* pW = WindowMain();
    if (!pW || !pW->pSdlWindow)
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(pW->pSdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}
} // namespace

bool XConnectionFound()
{
    return SdlDisplay() != nullptr;
}

bool XConnectionHasInput()
{
    Display* pDisplay = SdlDisplay();
    if (pDisplay && XEventsQueued(pDisplay, QueuedAlready) > 0)
        return true;
    return SDL_WasInit(SDL_INIT_EVENTS) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool XConnectionMayHaveInput()
{
    if (XConnectionHasInput())
        return true;
    return SDL_GetTicks64() - g_uLastLook >= kLookAgainMs && XConnectionWait(0) == XCW_READABLE;
}

XConnectionWake XConnectionWait(int iMilliseconds)
{
    Display* pDisplay = SdlDisplay();
    if (!pDisplay) {
        SDL_Delay(static_cast<Uint32>(iMilliseconds < 0 ? 10 : iMilliseconds));
        return XCW_TIMEOUT;
    }
    // Requests still in Xlib's buffer would otherwise wait for the next turn.
    if (HasOutput(pDisplay))
        XFlush(pDisplay);
    pollfd aFds[2] = {{ConnectionNumber(pDisplay), POLLIN, 0}, {SignalsWakeFd(), POLLIN, 0}};
    const nfds_t uCount = aFds[1].fd >= 0 ? 2 : 1;
    int iReady = poll(aFds, uCount, iMilliseconds < 0 ? -1 : iMilliseconds);
    g_uLastLook = SDL_GetTicks64();
    if (iReady < 0)
        return errno == EINTR ? XCW_SIGNAL : XCW_TIMEOUT;
    if (uCount == 2 && (aFds[1].revents & POLLIN) != 0) {
        SignalsDrainWake();
        return XCW_SIGNAL;
    }
    // A hang-up is readable too: SDL's pump then finds the connection lost and the program ends.
    if (iReady > 0 && aFds[0].revents != 0)
        return XCW_READABLE;
    return XCW_TIMEOUT;
}
