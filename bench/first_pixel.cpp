// first_pixel.cpp — start-up as a person sees it: starts a program and polls the X display's root window until
// some pixel on it is no longer black, then prints the milliseconds from the start to that moment and ends the
// program. Usage: first_pixel TIMEOUT_MS PROGRAM [ARGUMENTS...]; prints "timeout" when nothing lit in time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether any pixel of the root window, read whole, is lit. The server answers each read in one reply.
bool AnyLit(Display* pDisplay, Window root, unsigned uWidth, unsigned uHeight)
{
    XImage* pImage = XGetImage(pDisplay, root, 0, 0, uWidth, uHeight, AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return false;
    bool bLit = false;
    for (unsigned y = 0; y < uHeight && !bLit; y++) {
        const unsigned char* pRow = reinterpret_cast<const unsigned char*>(pImage->data) + y * pImage->bytes_per_line;
        for (int i = 0; i < pImage->bytes_per_line && !bLit; i++)
            bLit = pRow[i] != 0;
    }
    XDestroyImage(pImage);
    return bLit;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_pixel TIMEOUT_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const long lTimeout = std::atol(argv[1]);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "first_pixel: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(pDisplay);
    XWindowAttributes attributes;
    XGetWindowAttributes(pDisplay, root, &attributes);
    if (AnyLit(pDisplay, root, attributes.width, attributes.height)) {
        std::fprintf(stderr, "first_pixel: the screen is lit before the start\n");
        return 2;
    }
    const auto tStart = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double dMs = -1;
    for (;;) {
        const double dNow =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
        if (AnyLit(pDisplay, root, attributes.width, attributes.height)) {
            dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
            break;
        }
        if (dNow > lTimeout || waitpid(pid, nullptr, WNOHANG) == pid)
            break;
    }
    if (dMs >= 0)
        std::printf("%.1f\n", dMs);
    else
        std::printf("timeout\n");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(pDisplay);
    return dMs >= 0 ? 0 : 1;
}
