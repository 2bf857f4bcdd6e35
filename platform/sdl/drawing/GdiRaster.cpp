// GdiRaster.cpp — the raster ops under the drawing calls and the frame-difference renderer: fills, copies and
// keyed copies of device-format rows, and an op's pixels drawn inside a clip rectangle.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

inline uint32_t* Row(SDL_Surface* pSurface, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                       static_cast<ptrdiff_t>(y) * pSurface->pitch);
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
void KeyedCopyRuns(SDL_Surface* pDst, SDL_Surface* pSrc, const GdiSpan& span, uint32_t uKey, const GdiRun* pRuns)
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

} // namespace

void GdiCopyRows(SDL_Surface* pDst, SDL_Surface* pSrc, const GdiSpan& span)
{
    const size_t cbRow = static_cast<size_t>(span.cx) * 4;
    if (span.x == 0 && span.xSource == 0 && cbRow == static_cast<size_t>(pDst->pitch) && pDst->pitch == pSrc->pitch) {
        std::memcpy(Row(pDst, span.y), Row(pSrc, span.ySource), cbRow * span.cy);
        return;
    }
    for (int j = 0; j < span.cy; ++j)
        std::memcpy(Row(pDst, span.y + j) + span.x, Row(pSrc, span.ySource + j) + span.xSource, cbRow);
}

void GdiKeyedCopyRows(SDL_Surface* pDst, SDL_Surface* pSrc, const GdiSpan& span, uint32_t uKey)
{
    KeyedCopyRuns(pDst, pSrc, span, uKey, nullptr);
}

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
    const GdiSpan span = {rc.left,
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
        GdiCopyRows(pSurface, pSource, span);
    else
        KeyedCopyRuns(pSurface, pSource, span, op.uValue, KeyRuns(op.pBitmap, op.uValue));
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
