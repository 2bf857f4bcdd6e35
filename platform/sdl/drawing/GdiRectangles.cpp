// GdiRectangles.cpp — the rectangle helpers: left and top inside, right and bottom outside.
#include <algorithm>

#include <windows.h>

// Does plain integer arithmetic on caller-owned rectangles, where a null pointer gives FALSE,
// except that IsRectEmpty counts null as empty. Edges are never put in order, so a rectangle may
// be inverted, and IsRectEmpty, which IntersectRect relies on, treats that as empty too.
BOOL SetRect(RECT* pRect, int left, int top, int right, int bottom)
{
    if (pRect == nullptr)
        return FALSE;
    *pRect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* pRect)
{
    return SetRect(pRect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* pDest, const RECT* pSource)
{
    if (pDest == nullptr || pSource == nullptr)
        return FALSE;
    *pDest = *pSource;
    return TRUE;
}

BOOL OffsetRect(RECT* pRect, int dx, int dy)
{
    if (pRect == nullptr)
        return FALSE;
    pRect->left += dx;
    pRect->right += dx;
    pRect->top += dy;
    pRect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* pRect, int dx, int dy)
{
    if (pRect == nullptr)
        return FALSE;
    // Negative amounts shrink and can cross the edges: 0 to 4 with dx = -3 becomes 3 to 1, which
    // counts as empty.
    pRect->left -= dx;
    pRect->right += dx;
    pRect->top -= dy;
    pRect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* pRect)
{
    return pRect == nullptr || pRect->right <= pRect->left || pRect->bottom <= pRect->top;
}

// The overlap of two rectangles; an empty result is stored as (0, 0, 0, 0) and gives FALSE.
BOOL IntersectRect(RECT* pDest, const RECT* pA, const RECT* pB)
{
    if (pDest == nullptr)
        return FALSE;
    if (pA == nullptr || pB == nullptr || IsRectEmpty(pA) || IsRectEmpty(pB)) {
        SetRectEmpty(pDest);
        return FALSE;
    }
    // Built in a local first, so pDest may be one of the inputs. Rectangles that merely touch, 0
    // to 10 and 10 to 20, give 10 to 10, which is empty.
    RECT rc = {std::max(pA->left, pB->left), std::max(pA->top, pB->top), std::min(pA->right, pB->right),
               std::min(pA->bottom, pB->bottom)};
    if (IsRectEmpty(&rc)) {
        SetRectEmpty(pDest);
        return FALSE;
    }
    *pDest = rc;
    return TRUE;
}

BOOL PtInRect(const RECT* pRect, POINT pt)
{
    return pRect != nullptr && pt.x >= pRect->left && pt.x < pRect->right && pt.y >= pRect->top && pt.y < pRect->bottom;
}
