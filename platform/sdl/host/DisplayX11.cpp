// DisplayX11.cpp — what the program does when its X display fails under it: the server gone, the host's window gone.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/sdl/internal/WindowState.h"

namespace {
bool g_bWatching = false;
unsigned long g_ulHostWindow = 0;
bool g_bHostWindowGone = false;
bool g_bHostWindowGoneTaken = false;
bool g_bWatchingHostEvents = false;

// The process that watches the display. A message box is shown by a process forked from it, which loses its own
// connection to a server that dies, just as this one does.
pid_t g_pidWatcher = 0;
// What a box's process sends the watcher when the server went away under the box.
constexpr int kDisplayGoneSignal = SIGUSR2;

[[noreturn]] void EndForTheDisplay()
{
    static const char kLine[] = "zerod: the X display went away\n";
    ssize_t iIgnored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)iIgnored;
    _exit(1);
}

// The box's process ends as it sends this: it is waited for, so that nothing of the saver outlives it.
void OnDisplayGoneSignal(int, siginfo_t* pInfo, void*)
{
    if (pInfo && pInfo->si_pid > 0)
        waitpid(pInfo->si_pid, nullptr, 0);
    EndForTheDisplay();
}

// Xlib's own handler prints a report and exits through the program's exit handlers, which would talk to the
// dead server again. One line, and out at once: there is no screen left to restore. A box's process says
// nothing and has the watcher end at once: the watcher waits for the box, and on its failure SDL would try a
// box program of another desktop next.
int OnConnectionLost(Display*)
{
    if (g_pidWatcher != 0 && getpid() != g_pidWatcher) {
        kill(g_pidWatcher, kDisplayGoneSignal);
        _exit(1);
    }
    EndForTheDisplay();
}

// Windows go away under the program whenever another client wants: a host destroys its window (and every window
// below it) as it ends the saver, a window manager its frames, and SDL, reading the events that came before,
// then asks about them. Such errors say only that a window is gone: nothing to report, and never a reason to
// end (Xlib's own handler, reached through SDL's, prints a report and exits). A window that is merely not
// viewable any more cannot take the focus either.
bool IsAboutAWindowGone(const XErrorEvent* pError)
{
    constexpr unsigned char kSetInputFocus = 42; // X_SetInputFocus
    return pError->error_code == BadWindow || pError->error_code == BadDrawable ||
           (pError->error_code == BadMatch && pError->request_code == kSetInputFocus);
}

// The host's window gone ends the saver as a close request would. Other errors are the program's own faults:
// one line each, and the saver goes on.
int OnError(Display* pDisplay, XErrorEvent* pError)
{
    if (IsAboutAWindowGone(pError)) {
        if (g_ulHostWindow != 0 && pError->resourceid == g_ulHostWindow)
            g_bHostWindowGone = true;
        return 0;
    }
    char szText[160] = "";
    XGetErrorText(pDisplay, pError->error_code, szText, sizeof szText);
    std::fprintf(stderr, "zerod: X error: %s (request %u.%u, resource 0x%lx)\n", szText,
                 static_cast<unsigned>(pError->request_code), static_cast<unsigned>(pError->minor_code),
                 pError->resourceid);
    return 0;
}
// The window a _NET_SUPPORTING_WM_CHECK property names, or 0; false when the window does not exist.
bool ReadCheckWindow(Display* pDisplay, Window window, Atom atomCheck, Window* pFound)
{
    Atom atomType = None;
    int iFormat = 0;
    unsigned long ulItems = 0, ulAfter = 0;
    unsigned char* pData = nullptr;
    *pFound = 0;
    if (XGetWindowProperty(pDisplay, window, atomCheck, 0, 1, False, XA_WINDOW, &atomType, &iFormat, &ulItems, &ulAfter,
                           &pData) != Success)
        return false;
    if (pData && atomType == XA_WINDOW && iFormat == 32 && ulItems == 1)
        *pFound = *reinterpret_cast<Window*>(pData);
    if (pData)
        XFree(pData);
    return true;
}

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The host destroys its window when it is done with the saver: the X server says so at once, while a failed
// drawing would tell only once something changes on the screen. SDL reads the event but reports nothing of it
// except as a system event, which this watch sees as SDL queues it.
int SDLCALL WatchHostEvents(void*, SDL_Event* pEvent)
{
    if (pEvent->type != SDL_SYSWMEVENT || !pEvent->syswm.msg || pEvent->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& xevent = pEvent->syswm.msg->msg.x11.event;
    if (xevent.type == DestroyNotify && g_ulHostWindow != 0 && xevent.xdestroywindow.window == g_ulHostWindow)
        g_bHostWindowGone = true;
    return 0;
}

void WatchHostEventsWhile(bool bWatch)
{
    if (bWatch == g_bWatchingHostEvents || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    g_bWatchingHostEvents = bWatch;
    if (bWatch)
        SDL_AddEventWatch(WatchHostEvents, nullptr);
    else
        SDL_DelEventWatch(WatchHostEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, bWatch ? SDL_ENABLE : SDL_DISABLE);
}
} // namespace

bool DisplayWindowManagerRuns(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return true; // not X11: the window system itself honours full-screen requests
    // A running window manager names its check window on the root, and that window names itself. A stale
    // property names a window that is gone: its error is expected here, not a fault of the program.
    Display* pDisplay = info.info.x11.display;
    Atom atomCheck = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(pDisplay, False);
    XErrorHandler pfnBefore = XSetErrorHandler(IgnoreError);
    Window checkWindow = 0, selfNamed = 0;
    bool bRuns = ReadCheckWindow(pDisplay, DefaultRootWindow(pDisplay), atomCheck, &checkWindow) && checkWindow &&
                 ReadCheckWindow(pDisplay, checkWindow, atomCheck, &selfNamed) && selfNamed == checkWindow;
    XSync(pDisplay, False);
    XSetErrorHandler(pfnBefore);
    return bRuns;
}

void DisplayWatchX11()
{
    if (g_bWatching)
        return;
    g_bWatching = true;
    g_pidWatcher = getpid();
    struct sigaction action = {};
    action.sa_sigaction = OnDisplayGoneSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(kDisplayGoneSignal, &action, nullptr);
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnError);
}

void DisplayWatchHostWindow(unsigned long ulWindow)
{
    g_ulHostWindow = ulWindow;
    g_bHostWindowGone = false;
    g_bHostWindowGoneTaken = false;
    WatchHostEventsWhile(ulWindow != 0);
}

void DisplayHostDrawingFailed(unsigned long ulDrawable)
{
    if (g_ulHostWindow != 0 && ulDrawable == g_ulHostWindow)
        g_bHostWindowGone = true;
}

bool DisplayHostWindowGone()
{
    return g_bHostWindowGone;
}

bool DisplayTakeHostWindowGone()
{
    if (!g_bHostWindowGone || g_bHostWindowGoneTaken)
        return false;
    g_bHostWindowGoneTaken = true;
    return true;
}
