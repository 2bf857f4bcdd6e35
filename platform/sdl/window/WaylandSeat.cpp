// WaylandSeat.cpp — whether the Wayland compositor that SDL would use has a seat: without one, SDL's Wayland
// driver fails at its start (it dereferences the missing seat), and nothing could end a saver anyway.
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

#include "platform/sdl/internal/WindowState.h"

namespace {
void OnGlobal(void* pData, wl_registry*, uint32_t, const char* szInterface, uint32_t)
{
    if (std::strcmp(szInterface, "wl_seat") == 0)
        *static_cast<bool*>(pData) = true;
}

void OnGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kListener = {OnGlobal, OnGlobalRemove};
} // namespace

int DisplayWaylandSeat()
{
    // A socket handed over by the compositor is for one connection only: SDL's. Without a runtime folder only a
    // full path names a display (libwayland would complain on standard error).
    const char* szDisplay = std::getenv("WAYLAND_DISPLAY");
    if (std::getenv("WAYLAND_SOCKET") || (!std::getenv("XDG_RUNTIME_DIR") && !(szDisplay && szDisplay[0] == '/')))
        return -1;
    wl_display* pDisplay = wl_display_connect(nullptr);
    if (!pDisplay)
        return -1;
    bool bSeat = false;
    int iAnswer = -1;
    if (wl_registry* pRegistry = wl_display_get_registry(pDisplay)) {
        wl_registry_add_listener(pRegistry, &kListener, &bSeat);
        // One round trip: the compositor announces its globals in answer to the registry request.
        if (wl_display_roundtrip(pDisplay) >= 0)
            iAnswer = bSeat ? 1 : 0;
        wl_registry_destroy(pRegistry);
    }
    wl_display_disconnect(pDisplay);
    return iAnswer;
}
