// GdiTransfers.cpp — the drawing calls: block transfers, keyed transfers, pattern fills, rectangle fills, single
// pixels and icons. Each becomes an op for the frame-difference renderer, or a direct change it is told of.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// Carries out the GDI drawing calls by checking the handles, clipping to the target surface and
// then taking one of two routes. Fills, icons and same-size transfers from another bitmap become
// ops passed to GdiDraw, which may hold them back until the pixels are needed. What no op
// describes, such as overlapping moves, stretches and single pixels, is written straight into the
// surface, between GdiBeforeDirectChange and GdiChanged. A valid call that clips to nothing
// changes no pixels and still reports success.
constexpr int STANDARD_ICON_SIDE = 32;

// Clips a same-size transfer to the target and a source of iSourceW x iSourceH: only pixels whose source and
// target both lie inside are moved.
bool ClipTransfer(const SDL_Surface* pDst, int iSourceW, int iSourceH, int x, int y, int cx, int cy, int xs, int ys,
                  GdiSpan& span)
{
    // Target column t reads source column t - x + xs, so source column 0 lands on x - xs. With x =
    // 10, cx = 20 and xs = -4 on large surfaces, the left edge is max(0, 10, 14) = 14 and the
    // right edge 30, giving xSource = 0 and cx = 16. The sums are 64-bit because two ints near
    // their limits would overflow.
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
                  GdiSpan& span)
{
    return ClipTransfer(pDst, pSrc->w, pSrc->h, x, y, cx, cy, xs, ys, span);
}

// Clips a rectangle to a surface.
bool ClipFill(const SDL_Surface* pDst, int64_t iLeft, int64_t iTop, int64_t iRight, int64_t iBottom, SDL_Rect& rc)
{
    // An inverted rectangle is not turned round here: it counts as empty, and rc is left unset.
    // Callers must not read rc after false.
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

// The pitch is in bytes and may include padding, so the row offset is added before the cast to
// 32-bit pixels. Nothing checks y; callers clip first.
inline uint32_t* Row(SDL_Surface* pSurface, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                       static_cast<ptrdiff_t>(y) * pSurface->pitch);
}

// A copy within one surface, where source and target may overlap.
void CopyWithin(SDL_Surface* pSurface, const GdiSpan& span)
{
    // Moving three rows down by one goes row 2 to 3, then 1 to 2, then 0 to 1; top first, row 0
    // would be repeated in all of them. Overlap inside a single row is left to memmove.
    const bool bUpwards = span.y > span.ySource; // walk rows against the direction of the move
    for (int k = 0; k < span.cy; ++k) {
        const int j = bUpwards ? span.cy - 1 - k : k;
        std::memmove(Row(pSurface, span.y + j) + span.x, Row(pSurface, span.ySource + j) + span.xSource,
                     static_cast<size_t>(span.cx) * 4);
    }
}

// The bitmap of a memory context, if it is the one behind the surface.
GdiBitmap* SelectedBitmap(HDC hDC, const SDL_Surface* pSurface)
{
    // Null, as for a window context, sends the caller down the direct route, since an op needs a
    // bitmap's serial and generation to name its source.
    GdiDc* pDc = GdiLookupDc(hDC);
    GdiBitmap* pBitmap = pDc != nullptr && pDc->bMemory ? pDc->pBitmap : nullptr;
    return pBitmap != nullptr && pBitmap->pSurface == pSurface ? pBitmap : nullptr;
}

// Keyed rows within one surface, where source and target may overlap.
void KeyedCopyWithin(SDL_Surface* pSurface, const GdiSpan& span, uint32_t uKey)
{
    const bool bUpwards = span.y > span.ySource;
    // Pixels are copied one at a time, so a move to the right within the same rows has to start at
    // the right end: from column 0 to 2, column 2 must be read before column 0 is written over it.
    // Between different rows the column order does not matter.
    const bool bLeftwards = span.y == span.ySource && span.x > span.xSource;
    for (int k = 0; k < span.cy; ++k) {
        const int j = bUpwards ? span.cy - 1 - k : k;
        const uint32_t* pFrom = Row(pSurface, span.ySource + j) + span.xSource;
        uint32_t* pTo = Row(pSurface, span.y + j) + span.x;
        if (bLeftwards) {
            // The top byte is left out of the comparison but copied with the pixel. A key with
            // anything in its top byte would match no pixel.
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
    // Only the target is clipped here; source positions are tested one by one in the loops,
    // because scaling can put some of them outside. An empty target returns here, so cx and cy are
    // never zero in the divisions.
    if (!ClipFill(pDst, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy, rc))
        return;
    for (int ty = rc.y; ty < rc.y + rc.h; ++ty) {
        // ty - y is never negative after clipping, so the division rounds down. With cys = 2 and
        // cy = 6, target rows 0 to 2 read source row 0 and rows 3 to 5 read row 1.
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

RECT RectOf(const GdiSpan& span)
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
    // GdiDraw starts a new list only when a fill equals the whole bitmap, so the clipped rectangle
    // matters: a fill of 1000 x 700 on an 800 x 600 bitmap still counts as whole.
    op.rcDest = RectOf(rc);
    op.uValue = uPixel;
    GdiDraw(target, op);
}

// A copy from a bitmap as an op: the pixels of the span, as the source holds them now.
GdiOp CopyOp(GdiOpKind kind, const GdiSpan& span, GdiBitmap* pSource, uint32_t uKey)
{
    GdiOp op;
    op.kind = kind;
    op.rcDest = RectOf(span);
    op.xSource = span.xSource;
    op.ySource = span.ySource;
    op.uValue = uKey;
    // GdiSameOp compares the serial and generation, not the pointer. A source whose pixels changed
    // since the last frame therefore gives a different op, and its area is drawn again.
    op.uSource = pSource->track.uSerial;
    op.uSourceGeneration = pSource->track.uGeneration;
    op.pBitmap = pSource;
    return op;
}

} // namespace

BOOL BitBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSource, int xSource, int ySource, DWORD dwRop)
{
    if (GdiLookupDc(hDest) == nullptr || cx < 0 || cy < 0)
        return FALSE;
    // These two read no source, so they are handled before hSource is looked up and work with a
    // null one.
    if (dwRop == BLACKNESS || dwRop == WHITENESS) {
        Fill(hDest, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy,
             dwRop == BLACKNESS ? 0x000000 : 0xFFFFFF);
        return TRUE;
    }
    GdiDc* pSourceDc = GdiLookupDc(hSource);
    if (dwRop != SRCCOPY || pSourceDc == nullptr)
        return FALSE;
    GdiTarget target;
    GdiSpan span;
    // A large picture kept in its stored rows is copied from them: it needs no device-format surface for that.
    GdiBitmap* pStored = pSourceDc->bMemory ? GdiStoredPicture(pSourceDc->pBitmap) : nullptr;
    // A bitmap copied onto itself is kept out of this branch, because it needs the overlap
    // handling in CopyWithin.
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
    // This has to come before the first write. It draws what waits in the target and any waiting
    // list that reads the target; done later, those ops would cover the new pixels or read them in
    // place of the old ones.
    GdiBeforeDirectChange(target);
    if (pDst == pSrc) {
        CopyWithin(pDst, span);
    } else if (pDst->format->format == pSrc->format->format) {
        GdiCopyRows(pDst, pSrc, span);
    } else {
        // Surfaces of another format (none of this layer's own) go through SDL's converting blitter.
        SDL_Rect rcSrc = {span.xSource, span.ySource, span.cx, span.cy};
        SDL_Rect rcDst = {span.x, span.y, span.cx, span.cy};
        // SDL_LowerBlit does no clipping of its own, so it relies on the span already lying inside
        // both surfaces.
        SDL_LowerBlit(pSrc, &rcSrc, pDst, &rcDst);
    }
    // Raises the target's generation and notes the rectangle. Without it, a later copy from this
    // surface would take its pixels as unchanged and skip them.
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
        GdiSpan span;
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
            GdiKeyedCopyRows(pDst, pSrc, span, uKey);
        GdiChanged(target, RectOf(span));
        return TRUE;
    }
    if (pDst == pSrc)
        return FALSE; // a stretch onto its own source would read what it has just written
    SDL_Rect rc;
    // KeyedStretch clips the same way, but clipping first lets a call that misses the target
    // return before the bitmap's list is given up, and yields the rectangle to report.
    if (!ClipFill(pDst, x, y, static_cast<int64_t>(x) + cx, static_cast<int64_t>(y) + cy, rc))
        return TRUE;
    GdiBeforeDirectChange(target);
    KeyedStretch(pDst, pSrc, x, y, cx, cy, xSource, ySource, cxSource, cySource, uKey);
    // Reports the whole clipped rectangle, though keyed pixels in it were left alone. Reporting
    // too much only costs extra copying; too little would leave old pixels in later copies.
    GdiChanged(target, RectOf(rc));
    return TRUE;
}

BOOL PatBlt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop)
{
    if (GdiLookupDc(hDC) == nullptr || (dwRop != BLACKNESS && dwRop != WHITENESS))
        return FALSE;
    // A negative width or height extends the rectangle left or up from (x, y).
    int64_t iLeft = x, iTop = y, iRight = static_cast<int64_t>(x) + cx, iBottom = static_cast<int64_t>(y) + cy;
    // With x = 100 and cx = -30 the edges come out as 100 and 70, and the swap makes them 70 to
    // 100. Fill would treat the unswapped pair as empty.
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
    // The edges go in as given, so a RECT with right left of left draws nothing and the call still
    // returns 1.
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
    // One pixel is enough to give up the bitmap's list: until the next whole fill, ops into it are
    // drawn at once instead of being compared with the last frame.
    GdiBeforeDirectChange(target);
    Row(target.pSurface, y)[x] = GdiPixelFromColour(crColour);
    GdiChanged(target, RECT{x, y, x + 1, y + 1});
    // Clearing the top byte keeps a successful result distinct from CLR_INVALID, which has all
    // bits set.
    return crColour & 0x00FFFFFF;
}

BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT uFlags)
{
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    if (pIcon == nullptr || GdiLookupDc(hDC) == nullptr || (uFlags & DI_IMAGE) == 0 || cx < 0 || cy < 0)
        return FALSE;
    // Zero means the icon's own size, whatever the other flags say.
    if (cx == 0)
        cx = pIcon->iWidth;
    if (cy == 0)
        cy = pIcon->iHeight;
    GdiTarget target;
    if (!GdiTargetOf(hDC, &target))
        return TRUE;
    // The part of the cx x cy rectangle at (x, y) that lies on the surface.
    const int64_t iLeft = std::max<int64_t>(0, x);
    const int64_t iTop = std::max<int64_t>(0, y);
    const int64_t iRight = std::min<int64_t>(static_cast<int64_t>(x) + cx, target.pSurface->w);
    const int64_t iBottom = std::min<int64_t>(static_cast<int64_t>(y) + cy, target.pSurface->h);
    if (iLeft >= iRight || iTop >= iBottom)
        return TRUE;
    GdiOp op;
    op.kind = GdiOpKind::Icon;
    op.rcDest =
        RECT{static_cast<LONG>(iLeft), static_cast<LONG>(iTop), static_cast<LONG>(iRight), static_cast<LONG>(iBottom)};
    // The op keeps the unclipped placement beside the clipped rcDest. A 32-pixel icon at x = -8
    // has rcDest 0 to 24 but x = -8 and cx = 32, which tells the renderer which part of the icon
    // is visible.
    op.x = x;
    op.y = y;
    op.cx = cx;
    op.cy = cy;
    // No generation is set for an icon, so two ops with the same serial and placement compare as
    // equal; an icon's pixels must not change under one serial.
    op.uSource = pIcon->uSerial;
    op.pIcon = pIcon;
    GdiDraw(target, op);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    // The size is passed explicitly because zeros would draw the icon at its own size instead of
    // 32 x 32.
    return DrawIconEx(hDC, x, y, hIcon, STANDARD_ICON_SIDE, STANDARD_ICON_SIDE, 0, nullptr, DI_NORMAL);
}
