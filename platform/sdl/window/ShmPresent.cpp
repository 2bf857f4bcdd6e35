// ShmPresent.cpp — presents through MIT-SHM images on the layer's own X connection, with completion events.
#include "platform/sdl/internal/ShmPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstring>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/sdl/internal/WindowState.h"

namespace {
// One connection for every present: its completion events and errors never reach SDL's event pump, and SDL's
// socket stays quiet while frames are presented. Opened on the first present, kept to the end of the process.
Display* g_pConnection = nullptr;
bool g_bConnectionTried = false;
int g_iCompletionType = -1;

// A window's shared image and what the server has been sent of it.
struct ShmWindow {
    HWND hWnd = nullptr;
    Window xWindow = 0;
    bool bRefused = false; // this window cannot be presented so: SDL's surface serves it
    int iWidth = 0, iHeight = 0;
    XShmSegmentInfo segment = {};
    XImage* pImage = nullptr;
    GC gc = nullptr;
    SDL_Surface* pSurface = nullptr; // over the image's pixels
    bool bPending = false;           // an upload the server may still be reading
};
// Kept to the end of the process: windows still alive at its end are forgotten from other files' destructors.
std::vector<ShmWindow>& Windows()
{
    static std::vector<ShmWindow>* s_pWindows = new std::vector<ShmWindow>;
    return *s_pWindows;
}

bool g_bAttachFailed = false;
int OnAttachError(Display*, XErrorEvent*)
{
    g_bAttachFailed = true;
    return 0;
}

Display* Connection(Display* pSdlDisplay)
{
    if (!g_bConnectionTried) {
        g_bConnectionTried = true;
        g_pConnection = XOpenDisplay(DisplayString(pSdlDisplay));
        Bool bPixmaps = False;
        int iMajor = 0, iMinor = 0;
        if (g_pConnection && !XShmQueryVersion(g_pConnection, &iMajor, &iMinor, &bPixmaps)) {
            XCloseDisplay(g_pConnection);
            g_pConnection = nullptr;
        }
        if (g_pConnection)
            g_iCompletionType = XShmGetEventBase(g_pConnection) + ShmCompletion;
    }
    return g_pConnection;
}

ShmWindow& Record(HWND hWnd)
{
    for (ShmWindow& s : Windows())
        if (s.hWnd == hWnd)
            return s;
    Windows().push_back(ShmWindow{});
    Windows().back().hWnd = hWnd;
    return Windows().back();
}

// Waits until the server has read the last upload: its completion event, which is there long before the next
// frame in the normal case (one read of the socket). Otherwise a round trip, which also ends the wait where an
// upload failed (a host's window gone) and no completion comes.
void AwaitCompletion(ShmWindow& s)
{
    if (!s.bPending)
        return;
    s.bPending = false;
    XEvent event;
    if (XCheckTypedEvent(g_pConnection, g_iCompletionType, &event))
        return;
    XSync(g_pConnection, False);
    while (XCheckTypedEvent(g_pConnection, g_iCompletionType, &event)) {
    }
}

void FreeImage(ShmWindow& s)
{
    if (!s.pImage)
        return;
    AwaitCompletion(s);
    SDL_FreeSurface(s.pSurface);
    s.pSurface = nullptr;
    XShmDetach(g_pConnection, &s.segment);
    XSync(g_pConnection, False);
    XDestroyImage(s.pImage); // frees the record only: shmaddr is the shared segment's
    shmdt(s.segment.shmaddr);
    s.pImage = nullptr;
    s.segment = {};
    if (s.gc) {
        XFreeGC(g_pConnection, s.gc);
        s.gc = nullptr;
    }
}

// The image for a window of iWidth x iHeight pixels, in the window's own visual; false when the server or the
// visual will not do.
bool MakeImage(ShmWindow& s, int iWidth, int iHeight)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(g_pConnection, s.xWindow, &attributes))
        return false;
    const Visual* pVisual = attributes.visual;
    if (attributes.depth != 24 || pVisual->red_mask != 0xFF0000 || pVisual->green_mask != 0xFF00 ||
        pVisual->blue_mask != 0xFF)
        return false;
    XImage* pImage =
        XShmCreateImage(g_pConnection, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                        &s.segment, static_cast<unsigned>(iWidth), static_cast<unsigned>(iHeight));
    if (!pImage)
        return false;
    const bool bLayout = pImage->bits_per_pixel == 32 && pImage->byte_order == LSBFirst;
    const size_t uBytes = static_cast<size_t>(pImage->bytes_per_line) * static_cast<size_t>(iHeight);
    s.segment.shmid = bLayout ? shmget(IPC_PRIVATE, uBytes, IPC_CREAT | 0600) : -1;
    if (s.segment.shmid < 0) {
        XDestroyImage(pImage);
        return false;
    }
    s.segment.shmaddr = pImage->data = static_cast<char*>(shmat(s.segment.shmid, nullptr, 0));
    s.segment.readOnly = True;
    if (s.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(s.segment.shmid, IPC_RMID, nullptr);
        pImage->data = nullptr;
        XDestroyImage(pImage);
        return false;
    }
    // A server on another machine refuses the segment; its error is expected here.
    XSync(g_pConnection, False);
    g_bAttachFailed = false;
    XErrorHandler pfnBefore = XSetErrorHandler(OnAttachError);
    XShmAttach(g_pConnection, &s.segment);
    XSync(g_pConnection, False);
    XSetErrorHandler(pfnBefore);
    // Attached (or not), the segment goes away with the last of the two that use it.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (g_bAttachFailed) {
        shmdt(s.segment.shmaddr);
        pImage->data = nullptr;
        XDestroyImage(pImage);
        s.segment = {};
        return false;
    }
    std::memset(pImage->data, 0, uBytes);
    s.pImage = pImage;
    XGCValues values = {};
    values.graphics_exposures = False;
    s.gc = XCreateGC(g_pConnection, s.xWindow, GCGraphicsExposures, &values);
    s.pSurface = SDL_CreateRGBSurfaceWithFormatFrom(pImage->data, iWidth, iHeight, 32, pImage->bytes_per_line,
                                                    SDL_PIXELFORMAT_XRGB8888);
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    if (!s.gc || !s.pSurface) {
        FreeImage(s);
        return false;
    }
    return true;
}
} // namespace

SDL_Surface* ShmPresentTarget(WindowRecord& w)
{
    if (!w.pSdlWindow)
        return nullptr;
    ShmWindow& s = Record(w.hWnd);
    if (s.bRefused)
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w.pSdlWindow, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !Connection(info.info.x11.display)) {
        s.bRefused = true;
        return nullptr;
    }
    int iWidth = 0, iHeight = 0;
    SDL_GetWindowSize(w.pSdlWindow, &iWidth, &iHeight);
    if (iWidth <= 0 || iHeight <= 0)
        return nullptr;
    if (s.pImage && s.xWindow == info.info.x11.window && s.iWidth == iWidth && s.iHeight == iHeight) {
        AwaitCompletion(s);
        return s.pSurface;
    }
    FreeImage(s);
    s.xWindow = info.info.x11.window;
    if (!MakeImage(s, iWidth, iHeight)) {
        s.bRefused = true;
        return nullptr;
    }
    return s.pSurface;
}

void ShmPresentUpload(WindowRecord& w, const SDL_Rect* pRects, int iCount)
{
    ShmWindow& s = Record(w.hWnd);
    if (!s.pImage || iCount <= 0)
        return;
    for (int i = 0; i < iCount; ++i) {
        const SDL_Rect& rc = pRects[i];
        XShmPutImage(g_pConnection, s.xWindow, s.gc, s.pImage, rc.x, rc.y, rc.x, rc.y, static_cast<unsigned>(rc.w),
                     static_cast<unsigned>(rc.h), i + 1 == iCount ? True : False);
    }
    s.bPending = true;
    XFlush(g_pConnection);
}

void ShmPresentForget(WindowRecord& w)
{
    std::vector<ShmWindow>& vWindows = Windows();
    for (auto it = vWindows.begin(); it != vWindows.end(); ++it)
        if (it->hWnd == w.hWnd) {
            FreeImage(*it);
            vWindows.erase(it);
            return;
        }
}
