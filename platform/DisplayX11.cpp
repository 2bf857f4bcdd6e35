// DisplayX11.cpp — what the program does when its X display fails under it: the server gone, the host's window gone.
#include <X11/Xlib.h>

#include <unistd.h>

#include "internal/WindowState.h"

namespace {
XErrorHandler g_pfnEarlierErrorHandler = nullptr;
bool g_bWatching = false;
unsigned long g_ulHostWindow = 0;
bool g_bHostWindowGone = false;
bool g_bHostWindowGoneTaken = false;

// Xlib's own handler prints a report and exits through the program's exit handlers, which would talk to the
// dead server again. One line, and out at once: there is no screen left to restore.
int OnConnectionLost(Display*)
{
    static const char kLine[] = "zerod: the X display went away\n";
    ssize_t iIgnored = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)iIgnored;
    _exit(1);
}

// The host destroys its window when it is done with the saver (or dies): drawing into it then fails. That ends
// the saver as a close request would; every other error is for the earlier handler.
int OnError(Display* pDisplay, XErrorEvent* pError)
{
    if (g_ulHostWindow != 0 && pError->resourceid == g_ulHostWindow &&
        (pError->error_code == BadWindow || pError->error_code == BadDrawable)) {
        g_bHostWindowGone = true;
        return 0;
    }
    return g_pfnEarlierErrorHandler ? g_pfnEarlierErrorHandler(pDisplay, pError) : 0;
}
} // namespace

void DisplayWatchX11()
{
    if (g_bWatching)
        return;
    g_bWatching = true;
    XSetIOErrorHandler(OnConnectionLost);
    g_pfnEarlierErrorHandler = XSetErrorHandler(OnError);
}

void DisplayWatchHostWindow(unsigned long ulWindow)
{
    g_ulHostWindow = ulWindow;
    g_bHostWindowGone = false;
    g_bHostWindowGoneTaken = false;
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
