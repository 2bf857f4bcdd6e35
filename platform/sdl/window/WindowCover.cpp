// WindowCover.cpp — while the program's screen is changed, its window covers every monitor: one borderless
// window across all of them that window managers leave alone, kept above the others, with the keyboard and the
// pointer held for it, and left out of taskbars and pagers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
// How often a shown covering window checks that it is still on top and still holds the input.
constexpr Uint32 kKeepPeriodMs = 250;
Uint32 g_uLastKeep = 0;
bool g_bWatching = false;

struct X11Window {
    Display* pDisplay = nullptr;
    Window window = 0;
};

bool GetX11(const WindowRecord& w, X11Window* pX)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w.pSdlWindow || !SDL_GetWindowWMInfo(w.pSdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    pX->pDisplay = info.info.x11.display;
    pX->window = info.info.x11.window;
    return true;
}

bool IsMapped(const WindowRecord& w)
{
    return (SDL_GetWindowFlags(w.pSdlWindow) & SDL_WINDOW_SHOWN) != 0;
}

// A window manager manages (frames, stacks, lists in its taskbar) only windows that are not override-redirect;
// the flag counts when the window is mapped, so a mapped window is taken off the screen and put back.
void SetUnmanaged(WindowRecord& w, bool bUnmanaged)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    bool bMapped = IsMapped(w);
    if (bMapped)
        SDL_HideWindow(w.pSdlWindow);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = bUnmanaged ? True : False;
    XChangeWindowAttributes(x.pDisplay, x.window, CWOverrideRedirect, &attributes);
    XFlush(x.pDisplay);
    if (bMapped)
        SDL_ShowWindow(w.pSdlWindow);
}

// What the window asks of pagers and taskbars that look at every window: above the rest, full-screen, not
// listed. Once it is managed again only "above" is left, for a top-most window.
void SetStateHints(WindowRecord& w, bool bCovering)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    Atom atomState = XInternAtom(x.pDisplay, "_NET_WM_STATE", False);
    Atom aAtoms[4];
    int iCount = 0;
    if (bCovering || w.bTopmost)
        aAtoms[iCount++] = XInternAtom(x.pDisplay, "_NET_WM_STATE_ABOVE", False);
    if (bCovering) {
        aAtoms[iCount++] = XInternAtom(x.pDisplay, "_NET_WM_STATE_FULLSCREEN", False);
        aAtoms[iCount++] = XInternAtom(x.pDisplay, "_NET_WM_STATE_SKIP_TASKBAR", False);
        aAtoms[iCount++] = XInternAtom(x.pDisplay, "_NET_WM_STATE_SKIP_PAGER", False);
    }
    XChangeProperty(x.pDisplay, x.window, atomState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(aAtoms), iCount);
    XFlush(x.pDisplay);
}

// Every key and pointer event comes to this window, whichever window has the focus or lies under the pointer.
// Fails (to be tried again) while another client holds a grab.
void Grab(const WindowRecord& w)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    XGrabKeyboard(x.pDisplay, x.window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XGrabPointer(x.pDisplay, x.window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XFlush(x.pDisplay);
}

void Ungrab(const WindowRecord& w)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    XUngrabKeyboard(x.pDisplay, CurrentTime);
    XUngrabPointer(x.pDisplay, CurrentTime);
    XFlush(x.pDisplay);
}

// Raises the window when any window of the screen lies above it.
void KeepOnTop(const WindowRecord& w)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    Window root = 0, parent = 0;
    Window* pChildren = nullptr;
    unsigned uCount = 0;
    if (!XQueryTree(x.pDisplay, DefaultRootWindow(x.pDisplay), &root, &parent, &pChildren, &uCount))
        return;
    bool bOnTop = uCount > 0 && pChildren[uCount - 1] == x.window; // the children come bottom first
    if (pChildren)
        XFree(pChildren);
    if (!bOnTop) {
        XRaiseWindow(x.pDisplay, x.window);
        XFlush(x.pDisplay);
    }
}

// KeepOnTop and Grab in one round trip: the stacking asked for and both grabs made together, as XCB requests on
// SDL's connection (Xlib sends what it holds first), then the window raised when anything lies above it. What
// came in meanwhile is handed to Xlib's queue, where the loop looks for input before it sleeps.
void KeepOnTopAndGrab(const WindowRecord& w)
{
    X11Window x;
    if (!GetX11(w, &x))
        return;
    xcb_connection_t* pConnection = XGetXCBConnection(x.pDisplay);
    const xcb_query_tree_cookie_t tree = xcb_query_tree(pConnection, DefaultRootWindow(x.pDisplay));
    const xcb_window_t window = static_cast<xcb_window_t>(x.window);
    const xcb_grab_keyboard_cookie_t keyboard =
        xcb_grab_keyboard(pConnection, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const xcb_grab_pointer_cookie_t pointer =
        xcb_grab_pointer(pConnection, 0, window,
                         XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_query_tree_reply_t* pTree = xcb_query_tree_reply(pConnection, tree, nullptr);
    std::free(xcb_grab_keyboard_reply(pConnection, keyboard, nullptr));
    std::free(xcb_grab_pointer_reply(pConnection, pointer, nullptr));
    bool bOnTop = false; // the children come bottom first
    if (pTree) {
        const int iCount = xcb_query_tree_children_length(pTree);
        bOnTop = iCount > 0 && xcb_query_tree_children(pTree)[iCount - 1] == window;
        std::free(pTree);
    }
    if (!bOnTop) {
        XRaiseWindow(x.pDisplay, x.window);
        XFlush(x.pDisplay);
    }
    XEventsQueued(x.pDisplay, QueuedAfterReading);
}

bool HoldsInput(const WindowRecord& w)
{
    return w.bCovering && w.bVisible && !w.bDestroying && w.pSdlWindow;
}

// SDL lets go of the keyboard and the pointer whenever its window gains or loses the focus: a covering window
// takes them back at once, before any key can reach another window.
int OnSdlEvent(void*, SDL_Event* pEvent)
{
    if (pEvent->type != SDL_WINDOWEVENT)
        return 0;
    Uint8 uWhat = pEvent->window.event;
    if (uWhat != SDL_WINDOWEVENT_FOCUS_GAINED && uWhat != SDL_WINDOWEVENT_FOCUS_LOST)
        return 0;
    WindowRecord* pW = WindowFindBySdlId(pEvent->window.windowID);
    if (pW && HoldsInput(*pW))
        Grab(*pW);
    return 0;
}

// The X server's monitors as RandR 1.5 lists them, read afresh: SDL's list follows monitors that come and go but
// keeps a monitor's first mode. False where the server has no such list.
bool ReadX11Monitors(const WindowRecord& w, std::vector<SDL_Rect>* pRects)
{
    X11Window x;
    if (!GetX11(w, &x))
        return false;
    static int s_iRandr15 = -1; // the server speaks RandR 1.5: 1, does not: 0, not asked yet: -1
    if (s_iRandr15 < 0) {
        int iEvent = 0, iError = 0, iMajor = 0, iMinor = 0;
        s_iRandr15 = XRRQueryExtension(x.pDisplay, &iEvent, &iError) && XRRQueryVersion(x.pDisplay, &iMajor, &iMinor) &&
                             (iMajor > 1 || (iMajor == 1 && iMinor >= 5))
                         ? 1
                         : 0;
    }
    if (s_iRandr15 == 0)
        return false;
    int iCount = 0;
    XRRMonitorInfo* pInfo = XRRGetMonitors(x.pDisplay, DefaultRootWindow(x.pDisplay), True, &iCount);
    if (!pInfo)
        return false;
    pRects->clear();
    for (int i = 0; i < iCount; ++i)
        pRects->push_back({pInfo[i].x, pInfo[i].y, pInfo[i].width, pInfo[i].height});
    XRRFreeMonitors(pInfo);
    return !pRects->empty();
}

// The monitors, in the coordinates of the window that spans them all; false when none is known.
bool ReadMonitors(const WindowRecord& w, std::vector<MonitorArea>* pMonitors, SDL_Rect* pAll)
{
    pMonitors->clear();
    std::vector<SDL_Rect> vRects;
    if (!ReadX11Monitors(w, &vRects)) {
        int iCount = SDL_GetNumVideoDisplays();
        for (int i = 0; i < iCount; ++i) {
            SDL_Rect rc;
            if (SDL_GetDisplayBounds(i, &rc) == 0)
                vRects.push_back(rc);
        }
    }
    SDL_Rect rcAll = {0, 0, 0, 0};
    for (const SDL_Rect& rc : vRects) {
        if (rc.w <= 0 || rc.h <= 0)
            continue;
        if (pMonitors->empty())
            rcAll = rc;
        else
            SDL_UnionRect(&rcAll, &rc, &rcAll);
        pMonitors->push_back({rc.x, rc.y, rc.w, rc.h});
    }
    for (MonitorArea& area : *pMonitors) {
        area.x -= rcAll.x;
        area.y -= rcAll.y;
    }
    *pAll = rcAll;
    return !pMonitors->empty();
}

// The window at the monitors' bounding rectangle; parts of it that no monitor shows stay black.
void PlaceOverMonitors(WindowRecord& w)
{
    std::vector<MonitorArea> vMonitors;
    SDL_Rect rcAll;
    if (!ReadMonitors(w, &vMonitors, &rcAll))
        return;
    int iX = 0, iY = 0, iW = 0, iH = 0;
    SDL_GetWindowPosition(w.pSdlWindow, &iX, &iY);
    SDL_GetWindowSize(w.pSdlWindow, &iW, &iH);
    if (iX != rcAll.x || iY != rcAll.y)
        SDL_SetWindowPosition(w.pSdlWindow, rcAll.x, rcAll.y);
    if (iW != rcAll.w || iH != rcAll.h)
        SDL_SetWindowSize(w.pSdlWindow, rcAll.w, rcAll.h);
    bool bSame = vMonitors.size() == w.vMonitors.size();
    for (size_t i = 0; bSame && i < vMonitors.size(); ++i)
        bSame = vMonitors[i].x == w.vMonitors[i].x && vMonitors[i].y == w.vMonitors[i].y &&
                vMonitors[i].w == w.vMonitors[i].w && vMonitors[i].h == w.vMonitors[i].h;
    if (!bSame) {
        w.vMonitors = vMonitors;
        w.bChanged = true;
        w.bPresentAll = true;
    }
}
} // namespace

void WindowCover(WindowRecord& w)
{
    if (!w.pSdlWindow || w.bHost)
        return;
    if (WindowCoversByOutputs()) {
        w.bCovering = true;
        WindowCoverOutputs(w);
        return;
    }
    if (!w.bCovering) {
        if (!g_bWatching) {
            SDL_AddEventWatch(OnSdlEvent, nullptr);
            g_bWatching = true;
        }
        w.bCovering = true;
        SDL_SetWindowBordered(w.pSdlWindow, SDL_FALSE);
        SetUnmanaged(w, true);
        SetStateHints(w, true);
    }
    PlaceOverMonitors(w);
}

void WindowUncover(WindowRecord& w)
{
    if (!w.bCovering)
        return;
    w.bCovering = false;
    w.vMonitors.clear();
    WindowUncoverOutputs(w);
    if (!w.pSdlWindow)
        return;
    Ungrab(w);
    SetUnmanaged(w, false);
    SetStateHints(w, false);
    SDL_SetWindowBordered(w.pSdlWindow, (w.dwStyle & WS_CAPTION) == WS_CAPTION ? SDL_TRUE : SDL_FALSE);
    w.bChanged = true;
    w.bPresentAll = true;
}

void WindowCoverShown(WindowRecord& w)
{
    if (!HoldsInput(w))
        return;
    WindowShowOutputs(w, true);
    KeepOnTop(w);
    Grab(w);
    g_uLastKeep = SDL_GetTicks();
}

void WindowCoverKeep()
{
    Uint32 uNow = SDL_GetTicks();
    if (uNow - g_uLastKeep < kKeepPeriodMs)
        return;
    g_uLastKeep = uNow;
    WindowForEach([](WindowRecord& w) {
        if (!HoldsInput(w))
            return;
        // Monitors come and go, and change their modes.
        if (WindowCoversByOutputs())
            WindowCoverOutputs(w);
        else
            PlaceOverMonitors(w);
        KeepOnTopAndGrab(w);
    });
}
