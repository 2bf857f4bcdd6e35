// GdiTransfers.cpp — block transfers, keyed transfers, pattern fills, rectangle fills, single pixels, and the
// primitives that draw the ops of such calls inside a clip rectangle.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// A transfer's rectangle after clipping: cx x cy pixels from (xSource, ySource) to (x, y).
struct Span {
    int x, y, xSource, ySource, cx, cy;
};

// Clips a same-size transfer to the target and a source of iSourceW x iSourceH: only pixels whose source and
// target both lie inside are moved.
bool ClipTransfer(const SDL_Surface* pDst, int iSourceW, int iSourceH, int x, int y, int cx, int cy, int xs, int ys,
                  Span& span)
{
    int64_t iLeft = std::max<int64_t>({0, x, static_cast<int64_t>(x) - xs});
    int64_t iTop = std::max<int64_t>({0, y, static_cast<int64_t>(y) - ys});
    int64_t iRight =
        std::min<int64_t>({pDst->w, static_cast<int64_t>(x) + cx, static_cast<int64_t>(x) - xs + iSourceW});
    int64_t iBottom =
        std::min<int64_t>({pDst->h, static_cast<int64_t>(y) + cy, static_cast<int64_t>(y) - ys + iSourceH});
    if (iLeft >= iRight || iTop >= iBottom)
        return false;
    span.x = static_cast<int>(iLeft);
    span.y = static_cast<int>(iTop);
    span.xSource = static_cast<int>(iLeft - x + xs);
    span.ySource = static_cast<int>(iTop - y + ys);
    span.cx = static_cast<int>(iRight - iLeft);
    span.cy = static_cast<int>(iBottom - iTop);
    return true;
}

bool ClipTransfer(const SDL_Surface* pDst, const SDL_Surface* pSrc, int x, int y, int cx, int cy, int xs, int ys,
                  Span& span)
{
    return ClipTransfer(pDst, pSrc->w, pSrc->h, x, y, cx, cy, xs, ys, span);
}

// Clips a rectangle to a surface.
bool ClipFill(const SDL_Surface* pDst, int64_t iLeft, int64_t iTop, int64_t iRight, int64_t iBottom, SDL_Rect& rc)
{
    iLeft = std::max<int64_t>(iLeft, 0);
    iTop = std::max<int64_t>(iTop, 0);
    iRight = std::min<int64_t>(iRight, pDst->w);
    iBottom = std::min<int64_t>(iBottom, pDst->h);
    if (iLeft >= iRight || iTop >= iBottom)
        return false;
    rc = {static_cast<int>(iLeft), static_cast<int>(iTop), static_cast<int>(iRight - iLeft),
          static_cast<int>(iBottom - iTop)};
    return true;
}

inline uint32_t* Row(SDL_Surface* pSurface, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                       static_cast<ptrdiff_t>(y) * pSurface->pitch);
}

// A copy within one surface, where source and target may overlap.
void CopyWithin(SDL_Surface* pSurface, const Span& span)
{
    const bool bUpwards = span.y > span.ySource; // walk rows against the direction of the move
    for (int k = 0; k < span.cy; ++k) {
        const int j = bUpwards ? span.cy - 1 - k : k;
        std::memmove(Row(pSurface, span.y + j) + span.x, Row(pSurface, span.ySource + j) + span.xSource,
                     static_cast<size_t>(span.cx) * 4);
    }
}

// A copy between two surfaces, row by row (the whole block at once when the rows are contiguous in both).
void Copy(SDL_Surface* pDst, SDL_Surface* pSrc, const Span& span)
{
    const size_t cbRow = static_cast<size_t>(span.cx) * 4;
    if (span.x == 0 && span.xSource == 0 && cbRow == static_cast<size_t>(pDst->pitch) && pDst->pitch == pSrc->pitch) {
        std::memcpy(Row(pDst, span.y), Row(pSrc, span.ySource), cbRow * span.cy);
        return;
    }
    for (int j = 0; j < span.cy; ++j)
        std::memcpy(Row(pDst, span.y + j) + span.x, Row(pSrc, span.ySource + j) + span.xSource, cbRow);
}

// The bitmap of a memory context, if it is the one behind the surface.
GdiBitmap* SelectedBitmap(HDC hDC, const SDL_Surface* pSurface)
{
    GdiDc* pDc = GdiLookupDc(hDC);
    GdiBitmap* pBitmap = pDc != nullptr && pDc->bMemory ? pDc->pBitmap : nullptr;
    return pBitmap != nullptr && pBitmap->pSurface == pSurface ? pBitmap : nullptr;
}

// Per row of a bitmap, the run of pixels that are not the key; every pixel outside a row's run is the key. Kept
// with the bitmap until something is drawn into it or another key is asked for.
const GdiRun* KeyRuns(GdiBitmap* pBitmap, uint32_t uKey)
{
    SDL_Surface* pSrc = pBitmap->pSurface;
    if (pBitmap->uKeyRunsGeneration == pBitmap->track.uGeneration && pBitmap->uKeyRuns == uKey &&
        pBitmap->vKeyRuns.size() == static_cast<size_t>(pSrc->h))
        return pBitmap->vKeyRuns.data();
    pBitmap->vKeyRuns.resize(static_cast<size_t>(pSrc->h));
    for (int y = 0; y < pSrc->h; ++y) {
        const uint32_t* pRow = Row(pSrc, y);
        int iBegin = 0, iEnd = pSrc->w;
        while (iBegin < iEnd && (pRow[iBegin] & 0x00FFFFFF) == uKey)
            ++iBegin;
        while (iEnd > iBegin && (pRow[iEnd - 1] & 0x00FFFFFF) == uKey)
            --iEnd;
        // Widened with key pixels to whole groups of four, as far as the row allows: no pixel-by-pixel tail.
        if (iEnd > iBegin) {
            const int cWidened = std::min(pSrc->w, (iEnd - iBegin + 3) / 4 * 4);
            iEnd = std::min(pSrc->w, iBegin + cWidened);
            iBegin = iEnd - cWidened;
        }
        pBitmap->vKeyRuns[y] = GdiRun{iBegin, iEnd};
    }
    pBitmap->uKeyRuns = uKey;
    pBitmap->uKeyRunsGeneration = pBitmap->track.uGeneration;
    return pBitmap->vKeyRuns.data();
}

// Keyed rows between two surfaces: four pixels at a time, selected without branches, over the part of each
// source row that holds anything but the key (the whole row without runs).
void KeyedCopyBetween(SDL_Surface* pDst, SDL_Surface* pSrc, const Span& span, uint32_t uKey, const GdiRun* pRuns)
{
#if defined(__SSE2__)
    const __m128i vKey = _mm_set1_epi32(static_cast<int>(uKey));
    const __m128i vColour = _mm_set1_epi32(0x00FFFFFF);
#endif
    for (int j = 0; j < span.cy; ++j) {
        int iFrom = 0, iTo = span.cx;
        if (pRuns != nullptr) {
            const GdiRun& run = pRuns[span.ySource + j];
            iFrom = std::max(iFrom, run.iBegin - span.xSource);
            iTo = std::min(iTo, run.iEnd - span.xSource);
        }
        const uint32_t* pFrom = Row(pSrc, span.ySource + j) + span.xSource;
        uint32_t* pTo = Row(pDst, span.y + j) + span.x;
        int i = iFrom;
#if defined(__SSE2__)
        for (; i + 4 <= iTo; i += 4) {
            const __m128i vSource = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pFrom + i));
            const __m128i vTarget = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pTo + i));
            const __m128i vIsKey = _mm_cmpeq_epi32(_mm_and_si128(vSource, vColour), vKey);
            const __m128i vOut = _mm_or_si128(_mm_and_si128(vIsKey, vTarget), _mm_andnot_si128(vIsKey, vSource));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pTo + i), vOut);
        }
#endif
        for (; i < iTo; ++i)
            if ((pFrom[i] & 0x00FFFFFF) != uKey)
                pTo[i] = pFrom[i];
    }
}

// Keyed rows within one surface, where source and target may overlap.
void KeyedCopyWithin(SDL_Surface* pSurface, const Span& span, uint32_t uKey)
{
    const bool bUpwards = span.y > span.ySource;
    const bool bLeftwards = span.y == span.ySource && span.x > span.xSource;
    for (int k = 0; k < span.cy; ++k) {
        const int j = bUpwards ? span.cy - 1 - k : k;
        const uint32_t* pFrom = Row(pSurface, span.ySource + j) + span.xSource;
        uint32_t* pTo = Row(pSurface, span.y + j) + span.x;
        if (bLeftwards) {
            for (int i = span.cx - 1; i >= 0; --i)
                if ((pFrom[i] & 0x00FFFFFF) != uKey)
                    pTo[i] = pFrom[i];
        } else {
            for (int i = 0; i < span.cx; ++i)
                if ((pFrom[i] & 0x00FFFFFF) != uKey)
                    pTo[i] = pFrom[i];
        }
    }
}

// A keyed transfer from cxs x cys source pixels onto cx x cy target pixels, nearest source pixel for each target.
void KeyedStretch(SDL_Surface* pDst, SDL_Surface* pSrc, int x, int y, int cx, int cy, int xs, int ys, int cxs, int cys,
                  uint32_t uKey)
{
    SDL_Rect rc;
    if (!ClipFill(pDst, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy, rc))
        return;
    for (int ty = rc.y; ty < rc.y + rc.h; ++ty) {
        const int64_t iSy = ys + (static_cast<int64_t>(ty - y) * cys) / cy;
        if (iSy < 0 || iSy >= pSrc->h)
            continue;
        const uint32_t* pFrom = Row(pSrc, static_cast<int>(iSy));
        uint32_t* pTo = Row(pDst, ty);
        for (int tx = rc.x; tx < rc.x + rc.w; ++tx) {
            const int64_t iSx = xs + (static_cast<int64_t>(tx - x) * cxs) / cx;
            if (iSx < 0 || iSx >= pSrc->w)
                continue;
            if ((pFrom[iSx] & 0x00FFFFFF) != uKey)
                pTo[tx] = pFrom[iSx];
        }
    }
}

RECT RectOf(const SDL_Rect& rc)
{
    return RECT{rc.x, rc.y, rc.x + rc.w, rc.y + rc.h};
}

RECT RectOf(const Span& span)
{
    return RECT{span.x, span.y, span.x + span.cx, span.y + span.cy};
}

void Fill(HDC hDC, int64_t iLeft, int64_t iTop, int64_t iRight, int64_t iBottom, uint32_t uPixel)
{
    GdiTarget target;
    SDL_Rect rc;
    if (!GdiTargetOf(hDC, &target) || !ClipFill(target.pSurface, iLeft, iTop, iRight, iBottom, rc))
        return;
    GdiOp op;
    op.kind = GdiOpKind::Fill;
    op.rcDest = RectOf(rc);
    op.uValue = uPixel;
    GdiDraw(target, op);
}

// A copy from a bitmap as an op: the pixels of the span, as the source holds them now.
GdiOp CopyOp(GdiOpKind kind, const Span& span, GdiBitmap* pSource, uint32_t uKey)
{
    GdiOp op;
    op.kind = kind;
    op.rcDest = RectOf(span);
    op.xSource = span.xSource;
    op.ySource = span.ySource;
    op.uValue = uKey;
    op.uSource = pSource->track.uSerial;
    op.uSourceGeneration = pSource->track.uGeneration;
    op.pBitmap = pSource;
    return op;
}

} // namespace

void GdiRunFill(SDL_Surface* pSurface, const RECT& rc, uint32_t uPixel)
{
    // Plain stores, row by row: SDL's fill writes around the caches, and what is drawn next over the filled
    // frame would then come all the way from memory.
    for (int j = rc.top; j < rc.bottom; ++j)
        std::fill_n(Row(pSurface, j) + rc.left, rc.right - rc.left, uPixel);
}

void GdiRunCopy(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip)
{
    const RECT rc = GdiRectIntersection(op.rcDest, rcClip);
    if (GdiRectEmpty(rc))
        return;
    const Span span = {rc.left,
                       rc.top,
                       op.xSource + (rc.left - op.rcDest.left),
                       op.ySource + (rc.top - op.rcDest.top),
                       rc.right - rc.left,
                       rc.bottom - rc.top};
    SDL_Surface* pSource = op.pBitmap->pSurface;
    if (pSource == nullptr) {
        // A large picture without a surface now: its stored rows are read straight into the target.
        for (int j = 0; j < span.cy; ++j)
            GdiReadStoredRow(op.pBitmap, span.xSource, span.ySource + j, span.cx, Row(pSurface, span.y + j) + span.x);
        GdiStoredRowsRead(op.pBitmap);
        return;
    }
    if (op.kind == GdiOpKind::Copy)
        Copy(pSurface, pSource, span);
    else
        KeyedCopyBetween(pSurface, pSource, span, op.uValue, KeyRuns(op.pBitmap, op.uValue));
}

void GdiRunOp(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip)
{
    switch (op.kind) {
    case GdiOpKind::Fill: {
        const RECT rc = GdiRectIntersection(op.rcDest, rcClip);
        if (!GdiRectEmpty(rc))
            GdiRunFill(pSurface, rc, op.uValue);
        break;
    }
    case GdiOpKind::Copy:
    case GdiOpKind::KeyedCopy:
        GdiRunCopy(pSurface, op, rcClip);
        break;
    case GdiOpKind::Icon:
        GdiRunIcon(pSurface, op, rcClip);
        break;
    }
}

BOOL BitBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSource, int xSource, int ySource, DWORD dwRop)
{
    if (GdiLookupDc(hDest) == nullptr || cx < 0 || cy < 0)
        return FALSE;
    if (dwRop == BLACKNESS || dwRop == WHITENESS) {
        Fill(hDest, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy,
             dwRop == BLACKNESS ? 0x000000 : 0xFFFFFF);
        return TRUE;
    }
    GdiDc* pSourceDc = GdiLookupDc(hSource);
    if (dwRop != SRCCOPY || pSourceDc == nullptr)
        return FALSE;
    GdiTarget target;
    Span span;
    // A large picture kept in its stored rows is copied from them: it needs no device-format surface for that.
    GdiBitmap* pStored = pSourceDc->bMemory ? GdiStoredPicture(pSourceDc->pBitmap) : nullptr;
    if (pStored != nullptr && GdiTargetOf(hDest, &target) && target.pBitmap != pStored) {
        if (ClipTransfer(target.pSurface, pStored->iWidth, pStored->iHeight, x, y, cx, cy, xSource, ySource, span))
            GdiDraw(target, CopyOp(GdiOpKind::Copy, span, pStored, 0));
        return TRUE;
    }
    SDL_Surface* pSrc = GdiDcSurface(hSource);
    if (pSrc == nullptr || !GdiTargetOf(hDest, &target) ||
        !ClipTransfer(target.pSurface, pSrc, x, y, cx, cy, xSource, ySource, span))
        return TRUE;
    SDL_Surface* pDst = target.pSurface;
    GdiBitmap* pSource = SelectedBitmap(hSource, pSrc);
    if (pDst != pSrc && pSource != nullptr && pDst->format->format == pSrc->format->format) {
        GdiDraw(target, CopyOp(GdiOpKind::Copy, span, pSource, 0));
        return TRUE;
    }
    GdiBeforeDirectChange(target);
    if (pDst == pSrc) {
        CopyWithin(pDst, span);
    } else if (pDst->format->format == pSrc->format->format) {
        Copy(pDst, pSrc, span);
    } else {
        // Surfaces of another format (none of this layer's own) go through SDL's converting blitter.
        SDL_Rect rcSrc = {span.xSource, span.ySource, span.cx, span.cy};
        SDL_Rect rcDst = {span.x, span.y, span.cx, span.cy};
        SDL_LowerBlit(pSrc, &rcSrc, pDst, &rcDst);
    }
    GdiChanged(target, RectOf(span));
    return TRUE;
}

BOOL TransparentBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSource, int xSource, int ySource, int cxSource,
                    int cySource, UINT crTransparent)
{
    if (GdiLookupDc(hDest) == nullptr || GdiLookupDc(hSource) == nullptr || cx < 0 || cy < 0 || cxSource < 0 ||
        cySource < 0)
        return FALSE;
    GdiTarget target;
    SDL_Surface* pSrc = GdiDcSurface(hSource);
    if (pSrc == nullptr || !GdiTargetOf(hDest, &target) || cx == 0 || cy == 0 || cxSource == 0 || cySource == 0)
        return TRUE;
    SDL_Surface* pDst = target.pSurface;
    const uint32_t uKey = GdiPixelFromColour(crTransparent);
    if (cx == cxSource && cy == cySource) {
        Span span;
        if (!ClipTransfer(pDst, pSrc, x, y, cx, cy, xSource, ySource, span))
            return TRUE;
        GdiBitmap* pSource = SelectedBitmap(hSource, pSrc);
        if (pDst != pSrc && pSource != nullptr) {
            GdiDraw(target, CopyOp(GdiOpKind::KeyedCopy, span, pSource, uKey));
            return TRUE;
        }
        GdiBeforeDirectChange(target);
        if (pDst == pSrc)
            KeyedCopyWithin(pDst, span, uKey);
        else
            KeyedCopyBetween(pDst, pSrc, span, uKey, nullptr);
        GdiChanged(target, RectOf(span));
        return TRUE;
    }
    if (pDst == pSrc)
        return FALSE; // a stretch onto its own source would read what it has just written
    SDL_Rect rc;
    if (!ClipFill(pDst, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy, rc))
        return TRUE;
    GdiBeforeDirectChange(target);
    KeyedStretch(pDst, pSrc, x, y, cx, cy, xSource, ySource, cxSource, cySource, uKey);
    GdiChanged(target, RectOf(rc));
    return TRUE;
}

BOOL PatBlt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop)
{
    if (GdiLookupDc(hDC) == nullptr || (dwRop != BLACKNESS && dwRop != WHITENESS))
        return FALSE;
    // A negative width or height extends the rectangle left or up from (x, y).
    int64_t iLeft = x, iTop = y, iRight = static_cast<int64_t>(x) + cx, iBottom = static_cast<int64_t>(y) + cy;
    if (iRight < iLeft)
        std::swap(iLeft, iRight);
    if (iBottom < iTop)
        std::swap(iTop, iBottom);
    Fill(hDC, iLeft, iTop, iRight, iBottom, dwRop == BLACKNESS ? 0x000000 : 0xFFFFFF);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* pRect, HBRUSH hBrush)
{
    GdiBrush* pBrush = GdiLookupBrush(hBrush);
    if (GdiLookupDc(hDC) == nullptr || pRect == nullptr || pBrush == nullptr)
        return 0;
    Fill(hDC, pRect->left, pRect->top, pRect->right, pRect->bottom, GdiPixelFromColour(pBrush->crColour));
    return 1;
}

COLORREF GetPixel(HDC hDC, int x, int y)
{
    SDL_Surface* pSurface = GdiDcSurface(hDC);
    if (pSurface == nullptr || x < 0 || y < 0 || x >= pSurface->w || y >= pSurface->h)
        return CLR_INVALID;
    return GdiColourFromPixel(Row(pSurface, y)[x]);
}

COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColour)
{
    GdiTarget target;
    if (!GdiTargetOf(hDC, &target) || x < 0 || y < 0 || x >= target.pSurface->w || y >= target.pSurface->h)
        return CLR_INVALID;
    GdiBeforeDirectChange(target);
    Row(target.pSurface, y)[x] = GdiPixelFromColour(crColour);
    GdiChanged(target, RECT{x, y, x + 1, y + 1});
    return crColour & 0x00FFFFFF;
}
