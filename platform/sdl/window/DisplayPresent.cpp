// DisplayPresent.cpp — presenting a window's backing surface in its SDL window, scaled to fit with bars around
// (on each monitor, for a window that covers them all); after a whole present, only the rectangles the drawing
// changed since are scaled and uploaded.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/sdl/internal/GdiObjects.h"
#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/ShmPresent.h"
#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
unsigned g_uPresentCount = 0;

// How a window's view (the program's screen when the display is changed, else its client area) lies on the
// SDL window: scaled to fit, aspect kept, centred.
struct ViewMapping {
    RECT rcView;    // screen coordinates
    SDL_Rect rcFit; // SDL window pixels
};

bool MapView(const WindowRecord& w, const SDL_Rect& rcArea, ViewMapping* pMap)
{
    if (DisplayIsChanged())
        pMap->rcView = {0, 0, DisplayScreenWidth(), DisplayScreenHeight()};
    else
        pMap->rcView = w.rcClient;
    Sint64 iViewW = pMap->rcView.right - pMap->rcView.left;
    Sint64 iViewH = pMap->rcView.bottom - pMap->rcView.top;
    Sint64 iTargetW = rcArea.w, iTargetH = rcArea.h;
    if (iViewW <= 0 || iViewH <= 0 || iTargetW <= 0 || iTargetH <= 0)
        return false;
    SDL_Rect& fit = pMap->rcFit;
    if (iTargetW * iViewH <= iTargetH * iViewW) {
        fit.w = static_cast<int>(iTargetW);
        fit.h = static_cast<int>(SDL_max(Sint64{1}, iTargetW * iViewH / iViewW));
    } else {
        fit.h = static_cast<int>(iTargetH);
        fit.w = static_cast<int>(SDL_max(Sint64{1}, iTargetH * iViewW / iViewH));
    }
    fit.x = rcArea.x + (rcArea.w - fit.w) / 2;
    fit.y = rcArea.y + (rcArea.h - fit.h) / 2;
    return true;
}

// Where the view goes on an SDL window of iTargetW x iTargetH: each monitor of a window that covers them all,
// otherwise the whole window.
void TargetAreas(const std::vector<MonitorArea>& vMonitors, int iTargetW, int iTargetH, std::vector<SDL_Rect>* pAreas)
{
    pAreas->clear();
    SDL_Rect rcTarget = {0, 0, iTargetW, iTargetH};
    for (const MonitorArea& monitor : vMonitors) {
        SDL_Rect rcMonitor = {monitor.x, monitor.y, monitor.w, monitor.h}, rcOn;
        if (SDL_IntersectRect(&rcMonitor, &rcTarget, &rcOn))
            pAreas->push_back(rcOn);
    }
    if (pAreas->empty())
        pAreas->push_back(rcTarget);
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

// The smallest rectangle holding every pixel noted so far (picture coordinates).
struct Bounds {
    int iX0 = INT32_MAX, iX1 = INT32_MIN, iY0 = INT32_MAX, iY1 = INT32_MIN;
    void Add(int x0, int x1, int y)
    {
        iX0 = std::min(iX0, x0);
        iX1 = std::max(iX1, x1);
        iY0 = std::min(iY0, y);
        iY1 = std::max(iY1, y + 1);
    }
    bool Empty() const { return iX0 >= iX1; }
};

bool UpdateRow(Uint32* pDest, const Uint32* pSrc, int iCount, int* pFirst, int* pEnd);

// One part of an enlarged picture (picture coordinates), through the area's filter. With bCompare it is
// filtered aside and only the pixels that differ from the screen are written, pChanged getting where they lie;
// without it, it is filtered straight onto the screen and pChanged is the whole part.
void ShowEnlarged(const WindowRecord& w, PresentedFrame& last, SDL_Surface* pTarget, const SDL_Rect& rcSource,
                  const SDL_Rect& rcPicture, int iX0, int iX1, int iY0, int iY1, bool bCompare, Bounds* pChanged)
{
    const Uint32* pSource = reinterpret_cast<const Uint32*>(PixelAt(w.pBacking, rcSource.x, rcSource.y));
    Uint32* pScreen = reinterpret_cast<Uint32*>(PixelAt(pTarget, rcPicture.x + iX0, rcPicture.y + iY0));
    const int iSourcePitch = w.pBacking->pitch / 4, iScreenPitch = pTarget->pitch / 4, iW = iX1 - iX0;
    if (!bCompare) {
        last.scaler.Scale(pSource, iSourcePitch, iX0, iX1, iY0, iY1, pScreen, iScreenPitch);
        pChanged->Add(iX0, iX1, iY0);
        pChanged->Add(iX0, iX1, iY1 - 1);
        return;
    }
    static std::vector<Uint32> s_vPart;
    s_vPart.resize(static_cast<size_t>(iW) * (iY1 - iY0));
    last.scaler.Scale(pSource, iSourcePitch, iX0, iX1, iY0, iY1, s_vPart.data(), iW);
    for (int j = iY0; j < iY1; ++j) {
        int iFirst = 0, iEnd = 0;
        if (UpdateRow(pScreen + static_cast<ptrdiff_t>(j - iY0) * iScreenPitch,
                      &s_vPart[static_cast<size_t>(j - iY0) * iW], iW, &iFirst, &iEnd))
            pChanged->Add(iX0 + iFirst, iX0 + iEnd, j);
    }
}

// The whole picture of one area; remembers where it went for the partial presents after it.
void PresentWhole(WindowRecord& w, PresentedFrame& last, SDL_Surface* pTarget, const SDL_Rect& rcSource,
                  const SDL_Rect& rcPicture)
{
    bool bPicture = rcPicture.w > 0 && rcPicture.h > 0 && rcSource.w > 0 && rcSource.h > 0;
    // Enlarged, the picture is filtered (sharper than repeating pixels); otherwise copied or sampled.
    const bool bFiltered = last.scaler.Prepare(rcSource.w, rcSource.h, rcPicture.w, rcPicture.h) && bPicture &&
                           PlainPixels(pTarget) && PlainPixels(w.pBacking);
    if (bFiltered) {
        Bounds all;
        ShowEnlarged(w, last, pTarget, rcSource, rcPicture, 0, rcPicture.w, 0, rcPicture.h, false, &all);
    } else if (bPicture) {
        SDL_Rect rcFrom = rcSource, rcDest = rcPicture;
        SDL_BlitScaled(w.pBacking, &rcFrom, pTarget, &rcDest);
    }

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

// Brings a row of the screen (pDest) to what pSrc shows, writing only where they differ; [*pFirst, *pEnd) is
// where that was, within [0, iCount). False when they were the same: a row that did not change is only compared.
bool UpdateRow(Uint32* pDest, const Uint32* pSrc, int iCount, int* pFirst, int* pEnd)
{
    if (std::memcmp(pDest, pSrc, static_cast<size_t>(iCount) * 4) == 0)
        return false;
    int iFirst = iCount, iEnd = 0, i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= iCount; i += 4) {
        const __m128i vSrc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pSrc + i));
        const __m128i vDest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pDest + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(vSrc, vDest)) != 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + i), vSrc);
            iFirst = std::min(iFirst, i);
            iEnd = i + 4;
        }
    }
#endif
    for (; i < iCount; ++i)
        if (pDest[i] != pSrc[i]) {
            pDest[i] = pSrc[i];
            iFirst = std::min(iFirst, i);
            iEnd = i + 1;
        }
    *pFirst = iFirst;
    *pEnd = iEnd;
    return true;
}

// One row of an enlarged picture, eight screen pixels at a time where the processor can (AVX2): eight
// neighbouring screen pixels show at most eight neighbouring source pixels, loaded at once and put in place.
// With bCompare only blocks that differ from the screen are written, and [*pFirst, *pEnd) grows to hold them.
// Gives the column at which it stopped: the rest is left to the pixel-by-pixel loop.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int ScaleRowWide(Uint32* pDest, const Uint32* pSrc, int iSourceW, const int* pColumns,
                                                 int iX0, int iX1, bool bCompare, int* pFirst, int* pEnd)
{
    int i = iX0;
    for (; i + 8 <= iX1; i += 8) {
        const int iBase = pColumns[i];
        if (iBase + 8 > iSourceW || pColumns[i + 7] - iBase > 7)
            break;
        const __m256i vIndex = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pColumns + i)),
                                                _mm256_set1_epi32(iBase));
        const __m256i vPixels =
            _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pSrc + iBase)), vIndex);
        if (bCompare) {
            const __m256i vOld = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pDest + i));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(vPixels, vOld)) == -1)
                continue;
            *pFirst = std::min(*pFirst, i);
            *pEnd = i + 8;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDest + i), vPixels);
    }
    return i;
}

bool WideScaling()
{
    static const bool s_bWide = __builtin_cpu_supports("avx2");
    return s_bWide;
}
#else
int ScaleRowWide(Uint32*, const Uint32*, int, const int*, int iX0, int, bool, int*, int*)
{
    return iX0;
}
bool WideScaling()
{
    return false;
}
#endif

// Scales one part of the picture (picture coordinates) from the backing surface, as the whole-frame scaling
// would, unscaled as a plain copy. With bCompare only the pixels that differ from the screen are written, and
// pChanged gets where they lie; without it everything is written and pChanged is the whole part.
void ShowPart(const WindowRecord& w, const PresentedFrame& last, SDL_Surface* pTarget, const SDL_Rect& rcSource,
              const SDL_Rect& rcPicture, int iX0, int iX1, int iY0, int iY1, bool bCompare, Bounds* pChanged)
{
    const std::vector<int>& vColumns = last.vColumns;
    const std::vector<int>& vRows = last.vRows;
    const bool bScaled = rcSource.w != rcPicture.w || rcSource.h != rcPicture.h;
    const size_t uBytes = static_cast<size_t>(iX1 - iX0) * 4;
    if (!bCompare) {
        pChanged->Add(iX0, iX1, iY0);
        pChanged->Add(iX0, iX1, iY1 - 1);
    }
    bool bAboveChanged = false;
    int iAboveFirst = 0, iAboveEnd = 0;
    for (int j = iY0; j < iY1; ++j) {
        Uint32* pDest = reinterpret_cast<Uint32*>(PixelAt(pTarget, rcPicture.x, rcPicture.y + j));
        const Uint32* pSrc = reinterpret_cast<const Uint32*>(PixelAt(w.pBacking, rcSource.x, rcSource.y + vRows[j]));
        if (!bScaled) {
            int iFirst = 0, iEnd = 0;
            if (!bCompare) {
                std::memcpy(pDest + iX0, pSrc + iX0, uBytes);
            } else if (UpdateRow(pDest + iX0, pSrc + iX0, iX1 - iX0, &iFirst, &iEnd)) {
                pChanged->Add(iX0 + iFirst, iX0 + iEnd, j);
            }
            continue;
        }
        if (j > iY0 && vRows[j] == vRows[j - 1]) {
            // The same source row again: what the row above now shows.
            const Uint32* pAbove = reinterpret_cast<const Uint32*>(PixelAt(pTarget, rcPicture.x, rcPicture.y + j - 1));
            if (!bCompare) {
                std::memcpy(pDest + iX0, pAbove + iX0, uBytes);
            } else if (bAboveChanged) {
                std::memcpy(pDest + iAboveFirst, pAbove + iAboveFirst,
                            static_cast<size_t>(iAboveEnd - iAboveFirst) * 4);
                pChanged->Add(iAboveFirst, iAboveEnd, j);
            }
            continue;
        }
        const int* pColumns = vColumns.data();
        int iFirst = iX1, iEnd = iX0;
        const int iFrom =
            WideScaling() ? ScaleRowWide(pDest, pSrc, rcSource.w, pColumns, iX0, iX1, bCompare, &iFirst, &iEnd) : iX0;
        if (!bCompare) {
            for (int i = iFrom; i < iX1; ++i)
                pDest[i] = pSrc[pColumns[i]];
            continue;
        }
        for (int i = iFrom; i < iX1; ++i) {
            const Uint32 uPixel = pSrc[vColumns[i]];
            const bool bDiffers = pDest[i] != uPixel;
            iFirst = bDiffers && i < iFirst ? i : iFirst;
            iEnd = bDiffers ? i + 1 : iEnd;
            pDest[i] = uPixel;
        }
        bAboveChanged = iFirst < iEnd;
        iAboveFirst = iFirst;
        iAboveEnd = iEnd;
        if (bCompare && bAboveChanged)
            pChanged->Add(iFirst, iEnd, j);
    }
}

// Only the rectangles the drawing changed since the last present, in one area: copied or scaled, and the ones
// whose screen pixels differ added to the upload. Small changes are compared with the screen first (drawn again
// as they were, they upload nothing); large ones, as a dissolve's, are copied straight.
void PresentChanges(WindowRecord& w, PresentedFrame& last, SDL_Surface* pTarget, const SDL_Rect& rcSource,
                    const SDL_Rect& rcPicture, const std::vector<RECT>& vChanged, bool bCompare,
                    std::vector<SDL_Rect>* pUpload)
{
    for (const RECT& rcChanged : vChanged) {
        // The change inside the part of the client area that is shown, relative to that part.
        const int iLeft = std::max<int>(rcChanged.left - rcSource.x, 0);
        const int iTop = std::max<int>(rcChanged.top - rcSource.y, 0);
        const int iRight = std::min<int>(rcChanged.right - rcSource.x, rcSource.w);
        const int iBottom = std::min<int>(rcChanged.bottom - rcSource.y, rcSource.h);
        if (iLeft >= iRight || iTop >= iBottom)
            continue;
        int iX0, iX1, iY0, iY1;
        if (last.scaler.Active()) {
            last.scaler.OutputSpanX(iLeft, iRight, &iX0, &iX1);
            last.scaler.OutputSpanY(iTop, iBottom, &iY0, &iY1);
        } else {
            PictureSpan(last.vColumns, iLeft, iRight, &iX0, &iX1);
            PictureSpan(last.vRows, iTop, iBottom, &iY0, &iY1);
        }
        if (iX0 >= iX1 || iY0 >= iY1)
            continue; // scaled down, the changed pixels are not among those shown
        Bounds changed;
        if (last.scaler.Active())
            ShowEnlarged(w, last, pTarget, rcSource, rcPicture, iX0, iX1, iY0, iY1, bCompare, &changed);
        else
            ShowPart(w, last, pTarget, rcSource, rcPicture, iX0, iX1, iY0, iY1, bCompare, &changed);
        if (!changed.Empty())
            pUpload->push_back({rcPicture.x + changed.iX0, rcPicture.y + changed.iY0, changed.iX1 - changed.iX0,
                                changed.iY1 - changed.iY0});
    }
}

// The part of the client area that the view shows, as backing-surface pixels and as pixels of one area.
void PlacePicture(const WindowRecord& w, const SDL_Rect& rcArea, SDL_Rect* pSource, SDL_Rect* pPicture)
{
    *pSource = {0, 0, 0, 0};
    *pPicture = {0, 0, 0, 0};
    ViewMapping map;
    if (!MapView(w, rcArea, &map))
        return;
    SDL_Rect rcViewed; // the part of the client area inside the view, screen coordinates
    SDL_Rect rcView = {map.rcView.left, map.rcView.top, map.rcView.right - map.rcView.left,
                       map.rcView.bottom - map.rcView.top};
    SDL_Rect rcClient = {w.rcClient.left, w.rcClient.top, w.rcClient.right - w.rcClient.left,
                         w.rcClient.bottom - w.rcClient.top};
    if (!SDL_IntersectRect(&rcView, &rcClient, &rcViewed))
        return;
    *pSource = {rcViewed.x - w.rcClient.left, rcViewed.y - w.rcClient.top, rcViewed.w, rcViewed.h};
    pPicture->x = ToTargetX(map, rcViewed.x);
    pPicture->y = ToTargetY(map, rcViewed.y);
    pPicture->w = ToTargetX(map, rcViewed.x + rcViewed.w) - pPicture->x;
    pPicture->h = ToTargetY(map, rcViewed.y + rcViewed.h) - pPicture->y;
}

// The surface a window's present draws into: the image shared with the X server, or SDL's window surface where
// there is none (off X11, or a server that cannot share one).
SDL_Surface* TargetSurface(WindowRecord& w, bool* pbShared)
{
    SDL_Surface* pShared = ShmPresentTarget(w);
    *pbShared = pShared != nullptr;
    return pShared ? pShared : SDL_GetWindowSurface(w.pSdlWindow);
}

// Sends the target's rectangles to the screen.
void Upload(WindowRecord& w, SDL_Window* pSdlWindow, bool bShared, const SDL_Rect* pRects, int iCount)
{
    if (bShared)
        ShmPresentUpload(w, pRects, iCount);
    else
        SDL_UpdateWindowSurfaceRects(pSdlWindow, pRects, iCount);
}

// One upload for one SDL window that shows the window's picture (its own, or another output's): every area whole
// (bars and all), or what changed in each (vChanged, when bKnown).
void PresentInto(WindowRecord& w, SDL_Window* pSdlWindow, std::vector<PresentedFrame>& vPresented,
                 const std::vector<MonitorArea>& vMonitors, bool bAll, bool bKnown, const std::vector<RECT>& vChanged)
{
    bool bShared = false;
    SDL_Surface* pTarget = pSdlWindow == w.pSdlWindow ? TargetSurface(w, &bShared) : SDL_GetWindowSurface(pSdlWindow);
    if (!pTarget)
        return;
    static std::vector<SDL_Rect> s_vAreas, s_vSources, s_vPictures, s_vUpload;
    TargetAreas(vMonitors, pTarget->w, pTarget->h, &s_vAreas);
    const size_t uAreas = s_vAreas.size();
    if (vPresented.size() != uAreas) {
        for (PresentedFrame& last : vPresented)
            if (last.pSource)
                SDL_FreeSurface(last.pSource);
        vPresented.assign(uAreas, PresentedFrame{});
        bAll = true;
    }
    s_vSources.resize(uAreas);
    s_vPictures.resize(uAreas);
    bool bPartial = !bAll && PlainPixels(w.pBacking);
    for (size_t i = 0; i < uAreas; ++i) {
        PlacePicture(w, s_vAreas[i], &s_vSources[i], &s_vPictures[i]);
        const PresentedFrame& last = vPresented[i];
        const SDL_Rect& rcSource = s_vSources[i];
        bPartial = bPartial && last.pTarget == pTarget && last.pTargetPixels == pTarget->pixels &&
                   last.iTargetW == pTarget->w && last.iTargetH == pTarget->h && SameRect(last.aSource, rcSource) &&
                   SameRect(last.aPicture, s_vPictures[i]) && w.pBacking->w >= rcSource.x + rcSource.w &&
                   w.pBacking->h >= rcSource.y + rcSource.h;
    }
    if (bPartial && bKnown) {
        int64_t iArea = 0;
        for (const RECT& rc : vChanged)
            iArea += static_cast<int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
        const bool bCompare = iArea * 4 < static_cast<int64_t>(s_vSources[0].w) * s_vSources[0].h;
        s_vUpload.clear();
        for (size_t i = 0; i < uAreas; ++i)
            PresentChanges(w, vPresented[i], pTarget, s_vSources[i], s_vPictures[i], vChanged, bCompare, &s_vUpload);
        if (s_vUpload.empty())
            return; // a frame that changed nothing presents nothing
        Upload(w, pSdlWindow, bShared, s_vUpload.data(), static_cast<int>(s_vUpload.size()));
        ++g_uPresentCount;
        return;
    }
    if (uAreas > 1)
        SDL_FillRect(pTarget, nullptr, 0); // between and around the monitors' pictures
    for (size_t i = 0; i < uAreas; ++i)
        PresentWhole(w, vPresented[i], pTarget, s_vSources[i], s_vPictures[i]);
    if (uAreas == 1) {
        const SDL_Rect& rcPicture = s_vPictures[0];
        bool bPicture = rcPicture.w > 0 && rcPicture.h > 0 && s_vSources[0].w > 0 && s_vSources[0].h > 0;
        FillAround(pTarget, bPicture ? rcPicture : SDL_Rect{0, 0, 0, 0});
    }
    const SDL_Rect rcWhole = {0, 0, pTarget->w, pTarget->h};
    Upload(w, pSdlWindow, bShared, &rcWhole, 1);
    ++g_uPresentCount;
}

// The window's own SDL window, and the one on each other output where it covers them that way.
void Present(WindowRecord& w)
{
    if (!w.pBacking)
        return;
    // Taken on every present, so that the next one counts from this one.
    static std::vector<RECT> s_vChanged;
    const bool bKnown = PlatformTakeWindowDamage(w.hWnd, w.pBacking, &s_vChanged);
    const bool bAll = w.bPresentAll;
    w.bPresentAll = false;
    PresentInto(w, w.pSdlWindow, w.vPresented, w.vMonitors, bAll, bKnown, s_vChanged);
    static const std::vector<MonitorArea> s_vWhole;
    for (OutputWindow& output : w.vOutputWindows)
        PresentInto(w, output.pSdlWindow, output.vPresented, s_vWhole, bAll, bKnown, s_vChanged);
}
} // namespace

void DisplayPresentChanged()
{
    static bool s_bPresented;
    s_bPresented = false;
    WindowForEach([](WindowRecord& w) {
        // Nothing more is drawn into a host's window once the host has destroyed it.
        if (w.bHost && DisplayHostWindowGone())
            return;
        if (w.bChanged && w.bVisible && !w.bDestroying && w.pSdlWindow) {
            w.bChanged = false;
            Present(w);
            s_bPresented = true;
        }
    });
    // A frame has been shown: the large pictures it did not draw give back their device-format pixels.
    if (s_bPresented)
        GdiReleaseIdlePictures();
}

BOOL GdiFlush()
{
    DisplayPresentChanged();
    return TRUE;
}

bool DisplayWindowToClient(const WindowRecord& w, int iX, int iY, int* pX, int* pY)
{
    int iTargetW = 0, iTargetH = 0;
    if (!w.pSdlWindow)
        return false;
    SDL_GetWindowSize(w.pSdlWindow, &iTargetW, &iTargetH);
    // The monitor the point lies on tells which picture it points into.
    std::vector<SDL_Rect> vAreas;
    TargetAreas(w.vMonitors, iTargetW, iTargetH, &vAreas);
    const SDL_Rect* pArea = &vAreas[0];
    SDL_Point pt = {iX, iY};
    for (const SDL_Rect& rcArea : vAreas)
        if (SDL_PointInRect(&pt, &rcArea)) {
            pArea = &rcArea;
            break;
        }
    ViewMapping map;
    if (!MapView(w, *pArea, &map))
        return false;
    Sint64 iViewW = map.rcView.right - map.rcView.left;
    Sint64 iViewH = map.rcView.bottom - map.rcView.top;
    Sint64 iScreenX = map.rcView.left + (iX - map.rcFit.x) * iViewW / map.rcFit.w;
    Sint64 iScreenY = map.rcView.top + (iY - map.rcFit.y) * iViewH / map.rcFit.h;
    *pX = static_cast<int>(iScreenX - w.rcClient.left);
    *pY = static_cast<int>(iScreenY - w.rcClient.top);
    return true;
}

SDL_Surface* DisplayPresentedSurface(WindowRecord& w)
{
    bool bShared = false;
    return w.pSdlWindow ? TargetSurface(w, &bShared) : nullptr;
}

void DisplayForgetPresentedOn(std::vector<PresentedFrame>& vPresented)
{
    for (PresentedFrame& last : vPresented)
        if (last.pSource)
            SDL_FreeSurface(last.pSource);
    vPresented.clear();
}

void DisplayForgetPresented(WindowRecord& w)
{
    ShmPresentForget(w);
    DisplayForgetPresentedOn(w.vPresented);
    for (OutputWindow& output : w.vOutputWindows)
        DisplayForgetPresentedOn(output.vPresented);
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
    bool bShared = false;
    SDL_Surface* pTarget = TargetSurface(*pW, &bShared);
    ViewMapping map;
    std::vector<SDL_Rect> vAreas;
    if (pTarget)
        TargetAreas(pW->vMonitors, pTarget->w, pTarget->h, &vAreas);
    if (!pTarget || pTarget->format->BytesPerPixel != 4 || !MapView(*pW, vAreas[0], &map))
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
