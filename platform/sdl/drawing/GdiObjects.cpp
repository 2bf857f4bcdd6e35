// GdiObjects.cpp — the registry of drawing objects, the pool of contexts, brushes, object selection and deletion.
#include <unordered_map>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

std::unordered_map<const void*, GdiKind>& Registry()
{
    // Never destroyed: objects the program still holds at exit (the window class's icons, say) stay
    // reachable through it instead of being orphaned by static destruction.
    static std::unordered_map<const void*, GdiKind>* s_pmapObjects = new std::unordered_map<const void*, GdiKind>;
    return *s_pmapObjects;
}

// The object of each kind found last: a frame looks up the same few handles again and again. An entry is
// dropped when its object leaves the registry, so it always names a live object of its kind.
const void* s_apLastFound[GDI_KINDS] = {};

// Contexts waiting to be used again; a few at a time are ever alive.
constexpr size_t DC_POOL_SIZE = 64;
std::vector<GdiDc*>& DcPool()
{
    static std::vector<GdiDc*> s_vPool;
    return s_vPool;
}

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

void GdiRegister(GdiObject* pObject)
{
    Registry()[pObject] = pObject->kind;
}

void GdiUnregister(GdiObject* pObject)
{
    for (const void*& pLast : s_apLastFound)
        if (pLast == pObject)
            pLast = nullptr;
    Registry().erase(pObject);
}

GdiObject* GdiLookup(const void* hHandle, GdiKind kind)
{
    if (hHandle == nullptr)
        return nullptr;
    const void*& pLast = s_apLastFound[static_cast<int>(kind)];
    if (hHandle != pLast) {
        const auto& mapObjects = Registry();
        auto it = mapObjects.find(hHandle);
        if (it == mapObjects.end() || it->second != kind)
            return nullptr;
        pLast = hHandle;
    }
    return static_cast<GdiObject*>(const_cast<void*>(hHandle));
}

GdiDc* GdiNewDc()
{
    std::vector<GdiDc*>& vPool = DcPool();
    GdiDc* pDc = nullptr;
    if (vPool.empty()) {
        pDc = new GdiDc;
        vPool.reserve(DC_POOL_SIZE);
    } else {
        pDc = vPool.back();
        vPool.pop_back();
        *pDc = GdiDc();
    }
    GdiRegister(pDc);
    return pDc;
}

void GdiFreeDc(GdiDc* pDc)
{
    // The registry keeps its entry, marked as no context, so that the next use of the pooled context does not
    // have to allocate one.
    for (const void*& pLast : s_apLastFound)
        if (pLast == pDc)
            pLast = nullptr;
    std::vector<GdiDc*>& vPool = DcPool();
    if (vPool.size() < DC_POOL_SIZE) {
        Registry()[pDc] = GdiKind::Free;
        vPool.push_back(pDc);
    } else {
        Registry().erase(pDc);
        delete pDc;
    }
}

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
