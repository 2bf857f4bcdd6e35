// click_flood.cpp — floods the X server with button clicks where the pointer is, as fast as the server takes them.
// Usage: click_flood BUTTON COUNT. Each click is a press and a release through the XTest extension, so the window
// under the pointer gets them as real input. Prints how long the server took, and ends once it has them all.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: click_flood BUTTON COUNT\n");
        return 2;
    }
    unsigned uButton = static_cast<unsigned>(std::atoi(argv[1]));
    long lCount = std::atol(argv[2]);
    Display* pDisplay = XOpenDisplay(nullptr);
    int iEvent = 0, iError = 0, iMajor = 0, iMinor = 0;
    if (!pDisplay || !XTestQueryExtension(pDisplay, &iEvent, &iError, &iMajor, &iMinor) || uButton < 1 || uButton > 5 ||
        lCount <= 0) {
        std::fprintf(stderr, "click_flood: no display, no XTest, or a bad button or count\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < lCount; ++i) {
        XTestFakeButtonEvent(pDisplay, uButton, True, CurrentTime);
        XTestFakeButtonEvent(pDisplay, uButton, False, CurrentTime);
        if (i % 1000 == 999)
            XFlush(pDisplay);
    }
    XSync(pDisplay, False); // every click has reached the server
    long lMs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    std::printf("%ld clicks of button %u in %ld ms\n", lCount, uButton, lMs);
    XCloseDisplay(pDisplay);
    return 0;
}
