// WindowHost.cpp — the host's window: which one was named, checking that it exists, and the SDL window over it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/host/HostWindow.h"
#include "platform/sdl/internal/Signals.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
bool g_bRequested = false;
std::string g_sWindowId; // as it was given, for the error line

bool g_bCheckFailed = false;
int OnCheckError(Display*, XErrorEvent*)
{
    g_bCheckFailed = true;
    return 0;
}

// Asks the X server whether the window exists, on a connection of its own, so that a wrong id is an answer
// rather than an X error that ends the program.
bool WindowExists(unsigned long ulWindow)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    XSync(pDisplay, False);
    g_bCheckFailed = false;
    XErrorHandler pfnOld = XSetErrorHandler(OnCheckError);
    XWindowAttributes attributes;
    Status status = XGetWindowAttributes(pDisplay, static_cast<Window>(ulWindow), &attributes);
    XSync(pDisplay, False);
    XSetErrorHandler(pfnOld);
    XCloseDisplay(pDisplay);
    return status != 0 && !g_bCheckFailed;
}

// A host that ends the saver while it starts destroys its window too: then the window is gone for that reason
// alone, and the saver ends by the host's signal, saying nothing.
void Refuse(const char* szWhy)
{
    SignalsEndIfAsked();
    std::fprintf(stderr, "zerod: host window \"%s\": %s\n", g_sWindowId.c_str(), szWhy);
}
} // namespace

void PlatformUseHostWindow(const char* szWindowId)
{
    g_bRequested = false;
    g_sWindowId.clear();
    if (szWindowId) {
        g_bRequested = true;
        g_sWindowId = szWindowId;
        return;
    }
    const char* szFromHost = std::getenv("XSCREENSAVER_WINDOW");
    if (szFromHost && szFromHost[0] != '\0') {
        g_bRequested = true;
        g_sWindowId = szFromHost;
    }
}

bool HostIsRequested()
{
    return g_bRequested;
}

bool HostParseWindowId(const char* szText, unsigned long* pId)
{
    if (!szText)
        return false;
    int iBase = 10;
    const char* szDigits = szText;
    if (szText[0] == '0' && (szText[1] == 'x' || szText[1] == 'X')) {
        iBase = 16;
        szDigits = szText + 2;
    }
    // Digits only: no sign, no blanks, nothing after them.
    if (!SDL_isxdigit(static_cast<unsigned char>(szDigits[0])))
        return false;
    errno = 0;
    char* pEnd = nullptr;
    unsigned long long ullValue = std::strtoull(szDigits, &pEnd, iBase);
    if (errno != 0 || *pEnd != '\0' || ullValue == 0 || ullValue > 0xFFFFFFFFull)
        return false;
    *pId = static_cast<unsigned long>(ullValue);
    return true;
}

bool HostMakeSdlWindow(WindowRecord& w)
{
    unsigned long ulWindow = 0;
    if (!HostParseWindowId(g_sWindowId.c_str(), &ulWindow)) {
        Refuse("not a window id (0x... hexadecimal or decimal)");
        return false;
    }
    const char* szDriver = SDL_GetCurrentVideoDriver();
    if (!szDriver || SDL_strcasecmp(szDriver, "x11") != 0) {
        Refuse("needs an X display");
        return false;
    }
    if (!WindowExists(ulWindow)) {
        Refuse("no such window on this display");
        return false;
    }
    w.pSdlWindow = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(ulWindow)));
    if (!w.pSdlWindow) {
        Refuse(SDL_GetError());
        return false;
    }
    w.uSdlId = SDL_GetWindowID(w.pSdlWindow);
    w.bHost = true;
    DisplayWatchHostWindow(ulWindow);
    // SDL takes no events of a window it did not make. Size changes and exposures are all the program needs
    // (both may be selected by any number of clients); input stays the host's.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w.pSdlWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        XSelectInput(info.info.x11.display, info.info.x11.window, StructureNotifyMask | ExposureMask);
        XFlush(info.info.x11.display);
    }
    return WindowResizeBacking(w);
}

void HostReset()
{
    g_bRequested = false;
    g_sWindowId.clear();
    DisplayWatchHostWindow(0);
}
