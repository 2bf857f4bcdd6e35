// ProbeFrames.cpp — the pixels of a window's backing surface and of what was presented, read in place, the
// presents counted, and the switch of the frame-difference renderer.
#include <SDL.h>

#include "platform/sdl/PlatformProbes.h"
#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"

namespace {

// A surface whose pixels can be read in place as 0x00RRGGBB words: the layer's own backing surfaces always are;
// a window surface of another format is refused.
bool ViewOf(SDL_Surface* pSurface, PlatformPixels* pPixels)
{
    if (pSurface == nullptr || pSurface->w <= 0 || pSurface->h <= 0 || SDL_MUSTLOCK(pSurface))
        return false;
    const Uint32 uFormat = pSurface->format->format;
    if (uFormat != SDL_PIXELFORMAT_XRGB8888 && uFormat != SDL_PIXELFORMAT_ARGB8888)
        return false;
    pPixels->pRows = static_cast<const unsigned char*>(pSurface->pixels);
    pPixels->iWidth = pSurface->w;
    pPixels->iHeight = pSurface->h;
    pPixels->iPitch = pSurface->pitch;
    return true;
}

} // namespace

bool PlatformWindowPixels(HWND hWnd, PlatformPixels* pPixels)
{
    return ViewOf(PlatformWindowSurface(hWnd), pPixels);
}

bool PlatformPresentedPixels(PlatformPixels* pPixels)
{
    WindowRecord* pW = WindowMain();
    if (pW == nullptr || pW->pSdlWindow == nullptr)
        return false;
    return ViewOf(DisplayPresentedSurface(*pW), pPixels);
}

unsigned PlatformPresentCount()
{
    return DisplayPresentCount();
}

COLORREF PlatformPresentedPixel(int x, int y)
{
    return DisplayPresentedPixel(x, y);
}

bool PlatformSetFrameDiff(bool bOn)
{
    return GdiSetDamageTracking(bOn);
}
