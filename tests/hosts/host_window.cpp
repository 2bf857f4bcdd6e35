// host_window.cpp — a stand-in for a screen-saver host: makes one X window for a saver to draw into.
// Usage: host_window --grabs: tries to take the keyboard and the pointer, as another program would, and prints
// what the server answered ("keyboard AlreadyGrabbed pointer Success"), letting go of what it got.
// Usage: host_window --hold-grabs MS: takes the keyboard and the pointer, prints "held" (or what the server
// answered), keeps them MS milliseconds, lets them go and prints "released".
// Usage: host_window WIDTH HEIGHT. Prints the window's id as 0x... on a line of its own once the window is mapped,
// prints "focus taken" whenever someone gives the window the keyboard focus, and runs until it is killed or its
// X server goes away. Like a host's preview widget it selects button presses
// on the window itself, which X allows to one client only: a saver that tried the same would fail.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {
const char* GrabAnswer(int iStatus)
{
    switch (iStatus) {
    case GrabSuccess:
        return "Success";
    case AlreadyGrabbed:
        return "AlreadyGrabbed";
    case GrabFrozen:
        return "Frozen";
    case GrabNotViewable:
        return "NotViewable";
    default:
        return "InvalidTime";
    }
}

int ProbeGrabs()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay) {
        std::fprintf(stderr, "host_window: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(pDisplay);
    int iKeyboard = XGrabKeyboard(pDisplay, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    int iPointer =
        XGrabPointer(pDisplay, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    std::printf("keyboard %s pointer %s\n", GrabAnswer(iKeyboard), GrabAnswer(iPointer));
    XUngrabKeyboard(pDisplay, CurrentTime);
    XUngrabPointer(pDisplay, CurrentTime);
    XCloseDisplay(pDisplay);
    return 0;
}
int HoldGrabs(int iMilliseconds)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay) {
        std::fprintf(stderr, "host_window: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(pDisplay);
    int iKeyboard = XGrabKeyboard(pDisplay, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    int iPointer =
        XGrabPointer(pDisplay, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (iKeyboard == GrabSuccess && iPointer == GrabSuccess)
        std::printf("held\n");
    else
        std::printf("keyboard %s pointer %s\n", GrabAnswer(iKeyboard), GrabAnswer(iPointer));
    std::fflush(stdout);
    usleep(static_cast<useconds_t>(iMilliseconds) * 1000);
    XUngrabKeyboard(pDisplay, CurrentTime);
    XUngrabPointer(pDisplay, CurrentTime);
    XCloseDisplay(pDisplay);
    std::printf("released\n");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--grabs")
        return ProbeGrabs();
    if (argc == 3 && std::string(argv[1]) == "--hold-grabs")
        return HoldGrabs(std::atoi(argv[2]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: host_window WIDTH HEIGHT\n");
        return 2;
    }
    int iWidth = std::atoi(argv[1]), iHeight = std::atoi(argv[2]);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay || iWidth <= 0 || iHeight <= 0) {
        std::fprintf(stderr, "host_window: no display or a bad size\n");
        return 2;
    }
    int iScreen = DefaultScreen(pDisplay);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(pDisplay, iScreen);
    attributes.override_redirect = True; // placed exactly where asked, as a host's full-screen window is
    Window window = XCreateWindow(pDisplay, RootWindow(pDisplay, iScreen), 0, 0, static_cast<unsigned>(iWidth),
                                  static_cast<unsigned>(iHeight), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixel | CWOverrideRedirect, &attributes);
    XStoreName(pDisplay, window, "zerod test host");
    XSelectInput(pDisplay, window,
                 StructureNotifyMask | FocusChangeMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask);
    XMapRaised(pDisplay, window);
    bool bAnnounced = false;
    for (;;) {
        XEvent event;
        XNextEvent(pDisplay, &event); // Xlib ends the program when the server goes away
        if (event.type == MapNotify && !bAnnounced) {
            std::printf("0x%lx\n", static_cast<unsigned long>(window));
            std::fflush(stdout);
            bAnnounced = true;
        }
        // A focus that merely follows the pointer is nobody's doing.
        if (event.type == FocusIn && event.xfocus.detail != NotifyPointer) {
            std::printf("focus taken\n");
            std::fflush(stdout);
        }
    }
}
