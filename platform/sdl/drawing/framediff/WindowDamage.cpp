// WindowDamage.cpp — what is known of each window's backing surface: its changes, the last copy into it, and
// what its last present took, which the present asks for.
#include <SDL.h>

#include <unordered_map>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include <windows.h>

namespace {

struct WindowDamage {
    SDL_Surface* pSurface = nullptr; // the backing surface the track is about
    int iWidth = 0;
    int iHeight = 0;
    GdiSurfaceTrack track;
    bool bPresented = false; // a present has taken the changes up to uPresented
    uint64_t uPresented = 0;
};

// Window handles are never reused, so an entry can only ever describe its own window.
std::unordered_map<HWND, WindowDamage>& Windows()
{
    static std::unordered_map<HWND, WindowDamage>* s_pmapWindows = new std::unordered_map<HWND, WindowDamage>;
    return *s_pmapWindows;
}

WindowDamage& Entry(HWND hWnd, SDL_Surface* pSurface)
{
    WindowDamage& entry = Windows()[hWnd];
    if (entry.pSurface != pSurface || entry.iWidth != pSurface->w || entry.iHeight != pSurface->h) {
        // Another surface (the window was resized): nothing is known of it.
        entry = WindowDamage{};
        entry.pSurface = pSurface;
        entry.iWidth = pSurface->w;
        entry.iHeight = pSurface->h;
        entry.track.iWidth = pSurface->w;
        entry.track.iHeight = pSurface->h;
    }
    return entry;
}

} // namespace

GdiSurfaceTrack* GdiWindowTrack(HWND hWnd, SDL_Surface* pSurface)
{
    return &Entry(hWnd, pSurface).track;
}

bool PlatformTakeWindowDamage(HWND hWnd, SDL_Surface* pSurface, std::vector<RECT>* pRects)
{
    pRects->clear();
    if (pSurface == nullptr)
        return false;
    WindowDamage& entry = Entry(hWnd, pSurface);
    GdiRegion region;
    const bool bKnown =
        GdiDamageTracking() && entry.bPresented && GdiTrackChangesSince(entry.track, entry.uPresented, region);
    entry.bPresented = true;
    entry.uPresented = entry.track.uGeneration;
    if (bKnown)
        pRects->swap(region.vRects);
    return bKnown;
}

void PlatformForgetWindowDamage(HWND hWnd)
{
    Windows().erase(hWnd);
}
