// XQueueMemory.cpp — giving back the memory that a flood of X events left in Xlib. SDL's pump reads everything the
// server holds for the program into Xlib's event queue at once (after a stall, hundreds of thousands of events), and
// Xlib keeps each queue entry it has used on a free list of its own, never freeing it; once that queue is empty
// again the entries are freed here and the heap's free pages go back to the system.
#include "platform/sdl/internal/XQueueMemory.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <malloc.h>

bool XQueueGiveBackMemory(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* pDisplay = info.info.x11.display;
    LockDisplay(pDisplay);
    const bool bEmpty = pDisplay->qlen == 0;
    _XQEvent* pFree = nullptr;
    if (bEmpty) {
        pFree = pDisplay->qfree;
        pDisplay->qfree = nullptr;
    }
    UnlockDisplay(pDisplay);
    while (pFree) {
        _XQEvent* pNext = pFree->next;
        Xfree(pFree);
        pFree = pNext;
    }
    if (bEmpty)
        malloc_trim(0);
    return bEmpty;
}
