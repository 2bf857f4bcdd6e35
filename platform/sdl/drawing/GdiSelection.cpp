// GdiSelection.cpp — brushes, the stock objects of new contexts, and selecting and deleting objects.
#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// The brush a context holds before any other is selected: white, as on the system it mirrors.
GdiBrush* StockBrush()
{
    static GdiBrush* s_pBrush = [] {
        GdiBrush* pBrush = new GdiBrush;
        pBrush->crColour = RGB(255, 255, 255);
        pBrush->bStock = true;
        GdiRegister(pBrush);
        return pBrush;
    }();
    return s_pBrush;
}

} // namespace

GdiBitmap* GdiStockBitmap()
{
    static GdiBitmap* s_pBitmap = [] {
        GdiBitmap* pBitmap = GdiNewDeviceBitmap(1, 1);
        if (pBitmap != nullptr)
            pBitmap->bStock = true;
        return pBitmap;
    }();
    return s_pBitmap;
}

void GdiFreeBitmapIfPending(GdiBitmap* pBitmap)
{
    if (pBitmap != nullptr && pBitmap->bDeletePending && pBitmap->pSelectedInto == nullptr)
        delete pBitmap;
}

HBRUSH CreateSolidBrush(COLORREF crColour)
{
    GdiBrush* pBrush = new GdiBrush;
    pBrush->crColour = crColour & 0x00FFFFFF;
    GdiRegister(pBrush);
    return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(pBrush));
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    GdiDc* pDc = GdiLookupDc(hDC);
    if (pDc == nullptr || hObject == nullptr)
        return nullptr;
    if (GdiBitmap* pBitmap = GdiLookupBitmap(static_cast<HBITMAP>(hObject))) {
        // Only a memory context holds a bitmap, and a bitmap sits in one context at a time.
        if (!pDc->bMemory)
            return nullptr;
        if (!pBitmap->bStock && pBitmap->pSelectedInto != nullptr && pBitmap->pSelectedInto != pDc)
            return nullptr;
        GdiBitmap* pOld = pDc->pBitmap;
        HBITMAP hOld = reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(pOld));
        if (pOld == pBitmap)
            return hOld;
        if (!pBitmap->bStock)
            pBitmap->pSelectedInto = pDc;
        pDc->pBitmap = pBitmap;
        if (pOld != nullptr && !pOld->bStock) {
            pOld->pSelectedInto = nullptr;
            // A bitmap whose deletion waited for this deselection goes now; its handle is stale anyway.
            GdiFreeBitmapIfPending(pOld);
        }
        return hOld;
    }
    if (GdiLookupBrush(static_cast<HBRUSH>(hObject)) != nullptr) {
        HBRUSH hOld =
            pDc->hBrush != nullptr ? pDc->hBrush : reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(StockBrush()));
        pDc->hBrush = static_cast<HBRUSH>(hObject);
        return hOld;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    if (GdiBitmap* pBitmap = GdiLookupBitmap(static_cast<HBITMAP>(hObject))) {
        if (pBitmap->bStock)
            return TRUE;
        // The handle dies now; the pixels live on while a context still holds them.
        GdiUnregister(pBitmap);
        pBitmap->bDeletePending = true;
        GdiFreeBitmapIfPending(pBitmap);
        return TRUE;
    }
    if (GdiBrush* pBrush = GdiLookupBrush(static_cast<HBRUSH>(hObject))) {
        if (pBrush->bStock)
            return TRUE;
        // Contexts keep brushes by handle and look them up on use, so a selected brush can go at once.
        GdiUnregister(pBrush);
        delete pBrush;
        return TRUE;
    }
    return FALSE;
}
