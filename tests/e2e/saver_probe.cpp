// saver_probe.cpp — a library that the end-to-end tests load into the real saver (LD_PRELOAD) to see what no window
// shows and to make its disk slow. With ZEROD_PROBE_LOG set, every window the saver destroys (SDL_DestroyWindow,
// which the layer calls after the window's WM_DESTROY, so after the exit sequence) appends "window destroyed" to
// that file. With ZEROD_PROBE_SLOW_OPEN_MS set, opening any file under a Screenshots folder first waits that
// long, as on a slow network disk.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct SDL_Window;

namespace {
template <typename F> F Next(const char* szName)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, szName));
}

using OpenFn = int (*)(const char*, int, ...);

void WaitIfPicture(const char* szPath)
{
    const char* szMs = std::getenv("ZEROD_PROBE_SLOW_OPEN_MS");
    if (!szMs || !szPath || !std::strstr(szPath, "Screenshots/"))
        return;
    long lMs = std::atol(szMs);
    timespec wait = {lMs / 1000, (lMs % 1000) * 1000000L};
    // The whole wait, signals or not: a disk does not hurry for them.
    while (nanosleep(&wait, &wait) != 0) {
    }
}

int OpenWith(OpenFn pfnOpen, const char* szPath, int iFlags, va_list args)
{
    WaitIfPicture(szPath);
    mode_t mode = (iFlags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    return pfnOpen(szPath, iFlags, mode);
}
} // namespace

extern "C" {
void SDL_DestroyWindow(SDL_Window* pWindow)
{
    if (const char* szLog = std::getenv("ZEROD_PROBE_LOG")) {
        int fd = open(szLog, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            static const char kLine[] = "window destroyed\n";
            ssize_t iIgnored = write(fd, kLine, sizeof kLine - 1);
            (void)iIgnored;
            close(fd);
        }
    }
    static auto pfnDestroy = Next<void (*)(SDL_Window*)>("SDL_DestroyWindow");
    pfnDestroy(pWindow);
}

FILE* fopen(const char* szPath, const char* szMode)
{
    WaitIfPicture(szPath);
    static auto pfnFopen = Next<FILE* (*)(const char*, const char*)>("fopen");
    return pfnFopen(szPath, szMode);
}

FILE* fopen64(const char* szPath, const char* szMode)
{
    WaitIfPicture(szPath);
    static auto pfnFopen = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return pfnFopen(szPath, szMode);
}

int open(const char* szPath, int iFlags, ...)
{
    va_list args;
    va_start(args, iFlags);
    static OpenFn pfnOpen = Next<OpenFn>("open");
    int fd = OpenWith(pfnOpen, szPath, iFlags, args);
    va_end(args);
    return fd;
}

int open64(const char* szPath, int iFlags, ...)
{
    va_list args;
    va_start(args, iFlags);
    static OpenFn pfnOpen = Next<OpenFn>("open64");
    int fd = OpenWith(pfnOpen, szPath, iFlags, args);
    va_end(args);
    return fd;
}
}
