// DisplayPresent.cpp — presenting a window's backing surface in its SDL window, scaled to fit with bars around.
#include <SDL.h>

#include "TestSeams.h"
#include "WinUser.h"
#include "internal/WindowState.h"

namespace {
unsigned g_uPresentCount = 0;

// How a window's view (the program's screen when the display is changed, else its client area) lies on the
// SDL window: scaled to fit, aspect kept, centred.
struct ViewMapping {
    RECT rcView;    // screen coordinates
    SDL_Rect rcFit; // SDL window pixels
};

bool MapView(const WindowRecord& w, int iTargetW, int iTargetH, ViewMapping* pMap)
{
    if (DisplayIsChanged())
        pMap->rcView = {0, 0, DisplayScreenWidth(), DisplayScreenHeight()};
    else
        pMap->rcView = w.rcClient;
    Sint64 iViewW = pMap->rcView.right - pMap->rcView.left;
    Sint64 iViewH = pMap->rcView.bottom - pMap->rcView.top;
    if (iViewW <= 0 || iViewH <= 0 || iTargetW <= 0 || iTargetH <= 0)
        return false;
    SDL_Rect& fit = pMap->rcFit;
    if (iTargetW * iViewH <= iTargetH * iViewW) {
        fit.w = iTargetW;
        fit.h = static_cast<int>(SDL_max(Sint64{1}, iTargetW * iViewH / iViewW));
    } else {
        fit.h = iTargetH;
        fit.w = static_cast<int>(SDL_max(Sint64{1}, iTargetH * iViewW / iViewH));
    }
    fit.x = (iTargetW - fit.w) / 2;
    fit.y = (iTargetH - fit.h) / 2;
    return true;
}

int ToTargetX(const ViewMapping& map, int x)
{
    Sint64 iViewW = map.rcView.right - map.rcView.left;
    return map.rcFit.x + static_cast<int>((x - map.rcView.left) * Sint64{map.rcFit.w} / iViewW);
}

int ToTargetY(const ViewMapping& map, int y)
{
    Sint64 iViewH = map.rcView.bottom - map.rcView.top;
    return map.rcFit.y + static_cast<int>((y - map.rcView.top) * Sint64{map.rcFit.h} / iViewH);
}

// Black wherever the window's picture does not reach: bars, and screen outside the client area.
void FillAround(SDL_Surface* pTarget, const SDL_Rect& rcPicture)
{
    int iRight = rcPicture.x + rcPicture.w, iBottom = rcPicture.y + rcPicture.h;
    SDL_Rect aBands[4] = {
        {0, 0, pTarget->w, rcPicture.y},
        {0, iBottom, pTarget->w, pTarget->h - iBottom},
        {0, rcPicture.y, rcPicture.x, rcPicture.h},
        {iRight, rcPicture.y, pTarget->w - iRight, rcPicture.h},
    };
    for (SDL_Rect& band : aBands)
        if (band.w > 0 && band.h > 0)
            SDL_FillRect(pTarget, &band, 0);
}

// One upload of the whole picture and one present.
void Present(WindowRecord& w)
{
    SDL_Surface* pTarget = SDL_GetWindowSurface(w.pSdlWindow);
    if (!pTarget || !w.pBacking)
        return;
    ViewMapping map;
    SDL_Rect rcPicture = {0, 0, 0, 0};
    if (MapView(w, pTarget->w, pTarget->h, &map)) {
        SDL_Rect rcViewed; // the part of the client area inside the view, screen coordinates
        SDL_Rect rcView = {map.rcView.left, map.rcView.top, map.rcView.right - map.rcView.left,
                           map.rcView.bottom - map.rcView.top};
        SDL_Rect rcClient = {w.rcClient.left, w.rcClient.top, w.rcClient.right - w.rcClient.left,
                             w.rcClient.bottom - w.rcClient.top};
        if (SDL_IntersectRect(&rcView, &rcClient, &rcViewed)) {
            SDL_Rect rcSource = {rcViewed.x - w.rcClient.left, rcViewed.y - w.rcClient.top, rcViewed.w, rcViewed.h};
            rcPicture.x = ToTargetX(map, rcViewed.x);
            rcPicture.y = ToTargetY(map, rcViewed.y);
            rcPicture.w = ToTargetX(map, rcViewed.x + rcViewed.w) - rcPicture.x;
            rcPicture.h = ToTargetY(map, rcViewed.y + rcViewed.h) - rcPicture.y;
            if (rcPicture.w > 0 && rcPicture.h > 0) {
                SDL_Rect rcDest = rcPicture;
                SDL_BlitScaled(w.pBacking, &rcSource, pTarget, &rcDest);
            }
        }
    }
    FillAround(pTarget, rcPicture);
    SDL_UpdateWindowSurface(w.pSdlWindow);
    ++g_uPresentCount;
}
} // namespace

void DisplayPresentChanged()
{
    WindowForEach([](WindowRecord& w) {
        // Nothing more is drawn into a host's window once the host has destroyed it.
        if (w.bHost && DisplayHostWindowGone())
            return;
        if (w.bChanged && w.bVisible && !w.bDestroying && w.pSdlWindow) {
            w.bChanged = false;
            Present(w);
        }
    });
}

bool DisplayWindowToClient(const WindowRecord& w, int iX, int iY, int* pX, int* pY)
{
    int iTargetW = 0, iTargetH = 0;
    if (!w.pSdlWindow)
        return false;
    SDL_GetWindowSize(w.pSdlWindow, &iTargetW, &iTargetH);
    ViewMapping map;
    if (!MapView(w, iTargetW, iTargetH, &map))
        return false;
    Sint64 iViewW = map.rcView.right - map.rcView.left;
    Sint64 iViewH = map.rcView.bottom - map.rcView.top;
    Sint64 iScreenX = map.rcView.left + (iX - map.rcFit.x) * iViewW / map.rcFit.w;
    Sint64 iScreenY = map.rcView.top + (iY - map.rcFit.y) * iViewH / map.rcFit.h;
    *pX = static_cast<int>(iScreenX - w.rcClient.left);
    *pY = static_cast<int>(iScreenY - w.rcClient.top);
    return true;
}

void DisplayResetPresentCount()
{
    g_uPresentCount = 0;
}

unsigned TestPresentCount()
{
    return g_uPresentCount;
}

COLORREF TestPresentedPixel(int x, int y)
{
    WindowRecord* pW = WindowMain();
    if (!pW || !pW->pSdlWindow || x < 0 || y < 0 || x >= pW->rcClient.right - pW->rcClient.left ||
        y >= pW->rcClient.bottom - pW->rcClient.top)
        return 0;
    SDL_Surface* pTarget = SDL_GetWindowSurface(pW->pSdlWindow);
    ViewMapping map;
    if (!pTarget || pTarget->format->BytesPerPixel != 4 || !MapView(*pW, pTarget->w, pTarget->h, &map))
        return 0;
    // The middle of the pixel's image on the SDL window, read back from what was presented.
    int iScreenX = pW->rcClient.left + x, iScreenY = pW->rcClient.top + y;
    int iTx = (ToTargetX(map, iScreenX) + ToTargetX(map, iScreenX + 1)) / 2;
    int iTy = (ToTargetY(map, iScreenY) + ToTargetY(map, iScreenY + 1)) / 2;
    if (iTx < 0 || iTy < 0 || iTx >= pTarget->w || iTy >= pTarget->h)
        return 0;
    SDL_LockSurface(pTarget);
    const Uint8* pRow = static_cast<const Uint8*>(pTarget->pixels) + iTy * pTarget->pitch;
    Uint32 uPixel = reinterpret_cast<const Uint32*>(pRow)[iTx];
    SDL_UnlockSurface(pTarget);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(uPixel, pTarget->format, &r, &g, &b);
    return RGB(r, g, b);
}
