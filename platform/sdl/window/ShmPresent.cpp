// ShmPresent.cpp — presents through MIT-SHM images on the layer's own XCB connection, with completion events.
#include "platform/sdl/internal/ShmPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/sdl/internal/WindowState.h"

namespace {
// One connection for every present, of XCB alone: a put is one request that nothing waits for, a flush only
// writes, and completion events and errors never reach SDL's event pump, whose socket stays quiet while frames
// are presented. Opened on the first present, kept to the end of the process.
xcb_connection_t* g_pConnection = nullptr;
bool g_bConnectionTried = false;
uint8_t g_uCompletion = 0; // the response type of a completion event

constexpr uint8_t kBadWindow = 3;
constexpr uint8_t kBadDrawable = 9;

// A window's shared image and what the server has been sent of it.
struct ShmWindow {
    HWND hWnd = nullptr;
    xcb_window_t xWindow = 0;
    bool bRefused = false; // this window cannot be presented so: SDL's surface serves it
    int iWidth = 0, iHeight = 0;
    int iShmId = -1;
    void* pPixels = nullptr;
    xcb_shm_seg_t segment = 0;
    xcb_gcontext_t gc = 0;
    SDL_Surface* pSurface = nullptr; // over the shared pixels
    bool bPending = false;           // an upload the server may still be reading
};

// Kept to the end of the process: windows still alive at its end are forgotten from other files' destructors.
std::vector<ShmWindow>& Windows()
{
    static std::vector<ShmWindow>* s_pWindows = new std::vector<ShmWindow>;
    return *s_pWindows;
}

xcb_connection_t* Connection(Display* pSdlDisplay)
{
    if (!g_bConnectionTried) {
        g_bConnectionTried = true;
        g_pConnection = xcb_connect(DisplayString(pSdlDisplay), nullptr);
        const xcb_query_extension_reply_t* pShm =
            xcb_connection_has_error(g_pConnection) ? nullptr : xcb_get_extension_data(g_pConnection, &xcb_shm_id);
        xcb_shm_query_version_reply_t* pVersion =
            pShm && pShm->present
                ? xcb_shm_query_version_reply(g_pConnection, xcb_shm_query_version(g_pConnection), nullptr)
                : nullptr;
        if (!pVersion) {
            xcb_disconnect(g_pConnection);
            g_pConnection = nullptr;
        } else {
            g_uCompletion = static_cast<uint8_t>(pShm->first_event + XCB_SHM_COMPLETION);
        }
        std::free(pVersion);
    }
    return g_pConnection && !xcb_connection_has_error(g_pConnection) ? g_pConnection : nullptr;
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

// What came on the connection: completions end the wait for an upload; an error about a host's window that is
// gone ends the saver as the host's destroying it would.
bool TakeEvent(xcb_generic_event_t* pEvent)
{
    const uint8_t uType = pEvent->response_type & 0x7F;
    bool bCompletion = uType == g_uCompletion;
    if (uType == 0) {
        const xcb_generic_error_t* pError = reinterpret_cast<const xcb_generic_error_t*>(pEvent);
        if (pError->error_code == kBadWindow || pError->error_code == kBadDrawable)
            DisplayHostDrawingFailed(pError->resource_id);
        bCompletion = true; // a failed upload sends no completion
    }
    std::free(pEvent);
    return bCompletion;
}

// Waits until the server has read the last upload: its completion event, which is there long before the next
// frame in the normal case (one read of the socket). Otherwise a round trip, after which every request before
// it, the upload too, is done.
void AwaitCompletion(ShmWindow& s)
{
    if (!s.bPending)
        return;
    s.bPending = false;
    // One read of the socket, then only what it brought.
    bool bDone = false;
    for (xcb_generic_event_t* pEvent = xcb_poll_for_event(g_pConnection); pEvent;
         pEvent = xcb_poll_for_queued_event(g_pConnection))
        bDone = TakeEvent(pEvent) || bDone;
    if (bDone)
        return;
    std::free(xcb_get_input_focus_reply(g_pConnection, xcb_get_input_focus(g_pConnection), nullptr));
    while (xcb_generic_event_t* pEvent = xcb_poll_for_queued_event(g_pConnection))
        TakeEvent(pEvent);
}

void FreeImage(ShmWindow& s)
{
    if (!s.pSurface)
        return;
    AwaitCompletion(s);
    SDL_FreeSurface(s.pSurface);
    s.pSurface = nullptr;
    xcb_free_gc(g_pConnection, s.gc);
    xcb_shm_detach(g_pConnection, s.segment);
    std::free(xcb_get_input_focus_reply(g_pConnection, xcb_get_input_focus(g_pConnection), nullptr));
    shmdt(s.pPixels);
    s.pPixels = nullptr;
}

// The window's visual is the layout of the backing surface (24-bit XRGB, four bytes a pixel, lowest byte first).
bool SameLayout(xcb_window_t xWindow)
{
    xcb_get_window_attributes_reply_t* pAttributes =
        xcb_get_window_attributes_reply(g_pConnection, xcb_get_window_attributes(g_pConnection, xWindow), nullptr);
    xcb_get_geometry_reply_t* pGeometry =
        xcb_get_geometry_reply(g_pConnection, xcb_get_geometry(g_pConnection, xWindow), nullptr);
    bool bSame = false;
    const xcb_setup_t* pSetup = xcb_get_setup(g_pConnection);
    if (pAttributes && pGeometry && pGeometry->depth == 24 && pSetup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) {
        bool bFourBytes = false;
        for (auto it = xcb_setup_pixmap_formats_iterator(pSetup); it.rem; xcb_format_next(&it))
            bFourBytes = bFourBytes || (it.data->depth == 24 && it.data->bits_per_pixel == 32);
        for (auto screen = xcb_setup_roots_iterator(pSetup); screen.rem && !bSame; xcb_screen_next(&screen))
            for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
                for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual))
                    if (visual.data->visual_id == pAttributes->visual)
                        bSame = bFourBytes && visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                                visual.data->blue_mask == 0xFF;
    }
    std::free(pAttributes);
    std::free(pGeometry);
    return bSame;
}

// The image for a window of iWidth x iHeight pixels; false when the server or the visual will not do.
bool MakeImage(ShmWindow& s, int iWidth, int iHeight)
{
    if (!SameLayout(s.xWindow))
        return false;
    const size_t uBytes = static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4;
    s.iShmId = shmget(IPC_PRIVATE, uBytes, IPC_CREAT | 0600);
    if (s.iShmId < 0)
        return false;
    s.pPixels = shmat(s.iShmId, nullptr, 0);
    if (s.pPixels == reinterpret_cast<void*>(-1)) {
        shmctl(s.iShmId, IPC_RMID, nullptr);
        s.pPixels = nullptr;
        return false;
    }
    // A server on another machine refuses the segment.
    s.segment = xcb_generate_id(g_pConnection);
    xcb_generic_error_t* pError = xcb_request_check(
        g_pConnection, xcb_shm_attach_checked(g_pConnection, s.segment, static_cast<uint32_t>(s.iShmId), 1));
    // Attached (or not), the segment goes away with the last of the two that use it.
    shmctl(s.iShmId, IPC_RMID, nullptr);
    if (pError) {
        std::free(pError);
        shmdt(s.pPixels);
        s.pPixels = nullptr;
        return false;
    }
    std::memset(s.pPixels, 0, uBytes);
    s.gc = xcb_generate_id(g_pConnection);
    const uint32_t uNoExposures = 0;
    xcb_create_gc(g_pConnection, s.gc, s.xWindow, XCB_GC_GRAPHICS_EXPOSURES, &uNoExposures);
    s.pSurface =
        SDL_CreateRGBSurfaceWithFormatFrom(s.pPixels, iWidth, iHeight, 32, iWidth * 4, SDL_PIXELFORMAT_XRGB8888);
    s.iWidth = iWidth;
    s.iHeight = iHeight;
    if (!s.pSurface) {
        xcb_free_gc(g_pConnection, s.gc);
        xcb_shm_detach(g_pConnection, s.segment);
        xcb_flush(g_pConnection);
        shmdt(s.pPixels);
        s.pPixels = nullptr;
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
    const xcb_window_t xWindow = static_cast<xcb_window_t>(info.info.x11.window);
    if (s.pSurface && s.xWindow == xWindow && s.iWidth == iWidth && s.iHeight == iHeight) {
        AwaitCompletion(s);
        return s.pSurface;
    }
    FreeImage(s);
    s.xWindow = xWindow;
    if (!MakeImage(s, iWidth, iHeight)) {
        s.bRefused = true;
        return nullptr;
    }
    return s.pSurface;
}

void ShmPresentUpload(WindowRecord& w, const SDL_Rect* pRects, int iCount)
{
    ShmWindow& s = Record(w.hWnd);
    if (!s.pSurface || iCount <= 0 || !g_pConnection)
        return;
    for (int i = 0; i < iCount; ++i) {
        const SDL_Rect& rc = pRects[i];
        xcb_shm_put_image(g_pConnection, s.xWindow, s.gc, static_cast<uint16_t>(s.iWidth),
                          static_cast<uint16_t>(s.iHeight), static_cast<uint16_t>(rc.x), static_cast<uint16_t>(rc.y),
                          static_cast<uint16_t>(rc.w), static_cast<uint16_t>(rc.h), static_cast<int16_t>(rc.x),
                          static_cast<int16_t>(rc.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, i + 1 == iCount ? 1 : 0, s.segment,
                          0);
    }
    s.bPending = true;
    xcb_flush(g_pConnection);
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
