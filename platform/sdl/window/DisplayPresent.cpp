// DisplayPresent.cpp — presenting a window's backing surface in its SDL window, scaled to fit with bars around;
// after a whole present, only the rectangles the drawing changed since are scaled and uploaded.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <windows.h>
#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"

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

bool SameRect(const int* a, const SDL_Rect& rc)
{
    return a[0] == rc.x && a[1] == rc.y && a[2] == rc.w && a[3] == rc.h;
}

void KeepRect(int* a, const SDL_Rect& rc)
{
    a[0] = rc.x;
    a[1] = rc.y;
    a[2] = rc.w;
    a[3] = rc.h;
}

Uint8* PixelAt(SDL_Surface* pSurface, int x, int y)
{
    return static_cast<Uint8*>(pSurface->pixels) + static_cast<ptrdiff_t>(y) * pSurface->pitch + x * 4;
}

// Both surfaces hold plain 32-bit pixels in one layout: partial presents copy them as words.
bool PlainPixels(const SDL_Surface* pSurface)
{
    return pSurface->format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(pSurface);
}

// The whole picture, bars and all, in one upload; remembers where it went for the partial presents after it.
void PresentWhole(WindowRecord& w, SDL_Surface* pTarget, const SDL_Rect& rcSource, const SDL_Rect& rcPicture)
{
    PresentedFrame& last = w.presented;
    bool bPicture = rcPicture.w > 0 && rcPicture.h > 0 && rcSource.w > 0 && rcSource.h > 0;
    if (bPicture) {
        SDL_Rect rcFrom = rcSource, rcDest = rcPicture;
        SDL_BlitScaled(w.pBacking, &rcFrom, pTarget, &rcDest);
    }
    FillAround(pTarget, bPicture ? rcPicture : SDL_Rect{0, 0, 0, 0});
    SDL_UpdateWindowSurface(w.pSdlWindow);
    ++g_uPresentCount;

    last.pTarget = nullptr;
    if (!bPicture || !PlainPixels(pTarget) || !PlainPixels(w.pBacking))
        return; // every present of this window stays whole
    DisplayNearestTable(rcSource.w, rcPicture.w, &last.vColumns);
    DisplayNearestTable(rcSource.h, rcPicture.h, &last.vRows);
    last.pTarget = pTarget;
    last.pTargetPixels = pTarget->pixels;
    last.iTargetW = pTarget->w;
    last.iTargetH = pTarget->h;
    KeepRect(last.aSource, rcSource);
    KeepRect(last.aPicture, rcPicture);
}

// The picture columns (or rows) that show source pixels [iFrom, iTo): a range, the table being monotonic.
void PictureSpan(const std::vector<int>& vTable, int iFrom, int iTo, int* pBegin, int* pEnd)
{
    *pBegin = static_cast<int>(std::lower_bound(vTable.begin(), vTable.end(), iFrom) - vTable.begin());
    *pEnd = static_cast<int>(std::lower_bound(vTable.begin(), vTable.end(), iTo) - vTable.begin());
}

// Scales one part of the picture (picture coordinates) from the backing surface, as the whole-frame scaling
// would, unscaled as a plain copy. True when any pixel of the screen differs from before.
bool ShowPart(const WindowRecord& w, SDL_Surface* pTarget, const SDL_Rect& rcSource, const SDL_Rect& rcPicture,
              int iX0, int iX1, int iY0, int iY1, bool bCompare)
{
    const std::vector<int>& vColumns = w.presented.vColumns;
    const std::vector<int>& vRows = w.presented.vRows;
    const bool bScaled = rcSource.w != rcPicture.w || rcSource.h != rcPicture.h;
    const size_t uBytes = static_cast<size_t>(iX1 - iX0) * 4;
    bool bChanged = false;
    for (int j = iY0; j < iY1; ++j) {
        Uint32* pDest = reinterpret_cast<Uint32*>(PixelAt(pTarget, rcPicture.x, rcPicture.y + j));
        const Uint32* pSrc = reinterpret_cast<const Uint32*>(PixelAt(w.pBacking, rcSource.x, rcSource.y + vRows[j]));
        if (!bScaled) {
            if (!bCompare || std::memcmp(pDest + iX0, pSrc + iX0, uBytes) != 0) {
                std::memcpy(pDest + iX0, pSrc + iX0, uBytes);
                bChanged = true;
            }
            continue;
        }
        if (j > iY0 && vRows[j] == vRows[j - 1]) {
            const Uint32* pAbove = reinterpret_cast<const Uint32*>(PixelAt(pTarget, rcPicture.x, rcPicture.y + j - 1));
            std::memcpy(pDest + iX0, pAbove + iX0, uBytes);
            continue;
        }
        for (int i = iX0; i < iX1; ++i) {
            const Uint32 uPixel = pSrc[vColumns[i]];
            bChanged |= pDest[i] != uPixel;
            pDest[i] = uPixel;
        }
    }
    return bChanged;
}

// Only the rectangles the drawing changed since the last present: copied or scaled, and the ones whose screen
// pixels differ uploaded in one call. A frame that changed nothing presents nothing.
void PresentChanges(WindowRecord& w, SDL_Surface* pTarget, const SDL_Rect& rcSource, const SDL_Rect& rcPicture,
                    const std::vector<RECT>& vChanged)
{
    static std::vector<SDL_Rect> s_vUpload;
    s_vUpload.clear();
    // Small changes are compared with the screen first (drawn again as they were, they upload nothing); large
    // ones, as a dissolve's, are copied straight.
    int64_t iArea = 0;
    for (const RECT& rc : vChanged)
        iArea += static_cast<int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
    const bool bCompare = iArea * 4 < static_cast<int64_t>(rcSource.w) * rcSource.h;
    for (const RECT& rcChanged : vChanged) {
        // The change inside the part of the client area that is shown, relative to that part.
        const int iLeft = std::max<int>(rcChanged.left - rcSource.x, 0);
        const int iTop = std::max<int>(rcChanged.top - rcSource.y, 0);
        const int iRight = std::min<int>(rcChanged.right - rcSource.x, rcSource.w);
        const int iBottom = std::min<int>(rcChanged.bottom - rcSource.y, rcSource.h);
        if (iLeft >= iRight || iTop >= iBottom)
            continue;
        int iX0, iX1, iY0, iY1;
        PictureSpan(w.presented.vColumns, iLeft, iRight, &iX0, &iX1);
        PictureSpan(w.presented.vRows, iTop, iBottom, &iY0, &iY1);
        if (iX0 >= iX1 || iY0 >= iY1)
            continue; // scaled down, the changed pixels are not among those shown
        if (ShowPart(w, pTarget, rcSource, rcPicture, iX0, iX1, iY0, iY1, bCompare) || !bCompare)
            s_vUpload.push_back({rcPicture.x + iX0, rcPicture.y + iY0, iX1 - iX0, iY1 - iY0});
    }
    if (s_vUpload.empty())
        return;
    SDL_UpdateWindowSurfaceRects(w.pSdlWindow, s_vUpload.data(), static_cast<int>(s_vUpload.size()));
    ++g_uPresentCount;
}

void Present(WindowRecord& w)
{
    SDL_Surface* pTarget = SDL_GetWindowSurface(w.pSdlWindow);
    if (!pTarget || !w.pBacking)
        return;
    ViewMapping map;
    SDL_Rect rcPicture = {0, 0, 0, 0}, rcSource = {0, 0, 0, 0};
    if (MapView(w, pTarget->w, pTarget->h, &map)) {
        SDL_Rect rcViewed; // the part of the client area inside the view, screen coordinates
        SDL_Rect rcView = {map.rcView.left, map.rcView.top, map.rcView.right - map.rcView.left,
                           map.rcView.bottom - map.rcView.top};
        SDL_Rect rcClient = {w.rcClient.left, w.rcClient.top, w.rcClient.right - w.rcClient.left,
                             w.rcClient.bottom - w.rcClient.top};
        if (SDL_IntersectRect(&rcView, &rcClient, &rcViewed)) {
            rcSource = {rcViewed.x - w.rcClient.left, rcViewed.y - w.rcClient.top, rcViewed.w, rcViewed.h};
            rcPicture.x = ToTargetX(map, rcViewed.x);
            rcPicture.y = ToTargetY(map, rcViewed.y);
            rcPicture.w = ToTargetX(map, rcViewed.x + rcViewed.w) - rcPicture.x;
            rcPicture.h = ToTargetY(map, rcViewed.y + rcViewed.h) - rcPicture.y;
        }
    }
    const PresentedFrame& last = w.presented;
    bool bPartial = !w.bPresentAll && last.pTarget == pTarget && last.pTargetPixels == pTarget->pixels &&
                    last.iTargetW == pTarget->w && last.iTargetH == pTarget->h && SameRect(last.aSource, rcSource) &&
                    SameRect(last.aPicture, rcPicture) && w.pBacking->w >= rcSource.x + rcSource.w &&
                    w.pBacking->h >= rcSource.y + rcSource.h && PlainPixels(w.pBacking);
    w.bPresentAll = false;
    // Taken on every present, so that the next one counts from this one.
    static std::vector<RECT> s_vChanged;
    const bool bKnown = PlatformTakeWindowDamage(w.hWnd, w.pBacking, &s_vChanged);
    if (bPartial && bKnown)
        PresentChanges(w, pTarget, rcSource, rcPicture, s_vChanged);
    else
        PresentWhole(w, pTarget, rcSource, rcPicture);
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

void DisplayForgetPresented(WindowRecord& w)
{
    if (w.presented.pSource)
        SDL_FreeSurface(w.presented.pSource);
    w.presented = PresentedFrame{};
    PlatformForgetWindowDamage(w.hWnd);
}

void DisplayResetPresentCount()
{
    g_uPresentCount = 0;
}

unsigned DisplayPresentCount()
{
    return g_uPresentCount;
}

COLORREF DisplayPresentedPixel(int x, int y)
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
