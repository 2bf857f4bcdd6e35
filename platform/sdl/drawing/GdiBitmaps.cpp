// GdiBitmaps.cpp — device-format bitmaps and device-independent bitmaps: making, converting once, and the large
// pictures that keep only their stored rows.
#include <SDL.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

SDL_Surface* NewDeviceSurface(int cx, int cy)
{
    SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormat(0, cx, cy, 32, SDL_PIXELFORMAT_XRGB8888);
    if (pSurface != nullptr)
        SDL_SetSurfaceBlendMode(pSurface, SDL_BLENDMODE_NONE);
    return pSurface;
}

HBITMAP HandleOf(GdiBitmap* pBitmap)
{
    return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(pBitmap));
}

bool IsReference(HDC hDC)
{
    return hDC == nullptr || GdiLookupDc(hDC) != nullptr;
}

// A DIB section's pixel memory is mapped by itself, so that once converted its pages can go back to the system
// while the caller's pointer to it stays valid.
unsigned char* MapPixelMemory(size_t cbBits, bool bFilledNow = false)
{
    // Memory that is filled at once gets all its pages now, in one go rather than one fault at a time.
    const int iFlags = MAP_PRIVATE | MAP_ANONYMOUS | (bFilledNow ? MAP_POPULATE : 0);
    void* p = mmap(nullptr, cbBits, PROT_READ | PROT_WRITE, iFlags, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
}

// The converted pixels are never read again: the pages are dropped, and read back as zeros if touched.
void DropPixelMemory(unsigned char* pBits, size_t cbBits)
{
    madvise(pBits, cbBits, MADV_DONTNEED);
}

// Large pictures that keep their stored rows and have a surface now; large DIB sections whose rows are still
// their own memory.
std::vector<GdiBitmap*> g_vExpanded;
std::vector<GdiBitmap*> g_vOwnRows;

bool IsLarge(int cx, int cy)
{
    return static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4 >= GDI_COMPACT_BYTES;
}

void Remove(std::vector<GdiBitmap*>& v, GdiBitmap* pBitmap)
{
    v.erase(std::remove(v.begin(), v.end(), pBitmap), v.end());
}

void NoLongerExpanded(GdiBitmap* pBitmap)
{
    Remove(g_vExpanded, pBitmap);
}

// Something was drawn into the picture: its surface is the picture from now on, and the stored rows go.
void KeepSurface(GdiBitmap* pBitmap)
{
    NoLongerExpanded(pBitmap);
    Remove(g_vOwnRows, pBitmap);
    if (!pBitmap->bStoreEmbedded && pBitmap->pBits != nullptr)
        DropPixelMemory(pBitmap->pBits, pBitmap->cbBits);
    pBitmap->pStore = nullptr;
    pBitmap->cbStore = 0;
    pBitmap->bStoreEmbedded = false;
}

// The first use of a large picture's rows: what the caller wrote into them is the picture from now on.
void FirstUse(GdiBitmap* pBitmap)
{
    if (pBitmap->uStoreGeneration != 0)
        return;
    GdiTrackChange(pBitmap->track, RECT{0, 0, pBitmap->iWidth, pBitmap->iHeight});
    pBitmap->uStoreGeneration = pBitmap->track.uGeneration;
}

// A large picture's new bitmap: rows in pBits (already filled, or filled by the caller), no surface yet.
GdiBitmap* NewStoredBitmap(const GdiDibLayout& layout, unsigned char* pBits, size_t cbBits)
{
    GdiBitmap* pBitmap = new GdiBitmap;
    pBitmap->iWidth = layout.iWidth;
    pBitmap->iHeight = layout.iHeight;
    pBitmap->track.iWidth = layout.iWidth;
    pBitmap->track.iHeight = layout.iHeight;
    pBitmap->pBits = pBits;
    pBitmap->cbBits = cbBits;
    pBitmap->iBitCount = layout.iBitCount;
    pBitmap->cbStride = layout.cbStride;
    pBitmap->bBottomUp = layout.bBottomUp;
    if (IsLarge(layout.iWidth, layout.iHeight)) {
        pBitmap->pStore = pBits;
        pBitmap->cbStore = layout.cbImage;
    }
    GdiRegister(pBitmap);
    return pBitmap;
}

} // namespace

GdiBitmap::~GdiBitmap()
{
    NoLongerExpanded(this);
    Remove(g_vOwnRows, this);
    GdiBitmapGoes(this);
    GdiUnregister(this);
    if (pSurface != nullptr)
        SDL_FreeSurface(pSurface);
    if (pBits != nullptr)
        munmap(pBits, cbBits);
}

GdiBitmap* GdiNewDeviceBitmap(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > GDI_MAX_SIDE || cy > GDI_MAX_SIDE)
        return nullptr;
    SDL_Surface* pSurface = NewDeviceSurface(cx, cy); // SDL clears new pixels: black
    if (pSurface == nullptr)
        return nullptr;
    GdiBitmap* pBitmap = new GdiBitmap;
    pBitmap->pSurface = pSurface;
    pBitmap->iWidth = cx;
    pBitmap->iHeight = cy;
    pBitmap->track.iWidth = cx;
    pBitmap->track.iHeight = cy;
    GdiRegister(pBitmap);
    return pBitmap;
}

SDL_Surface* GdiBitmapSurface(GdiBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return nullptr;
    if (pBitmap->pStore != nullptr)
        pBitmap->uLastUse = GdiRound();
    if (pBitmap->pSurface != nullptr || pBitmap->pBits == nullptr)
        return pBitmap->pSurface;
    // The stored pixels are read now: a small DIB section's once, after which the surface is the picture; a
    // large picture's whenever its surface was released, always to the same pixels.
    SDL_Surface* pSurface = NewDeviceSurface(pBitmap->iWidth, pBitmap->iHeight);
    if (pSurface == nullptr)
        return nullptr;
    GdiConvertDibRows(pBitmap->pStore != nullptr ? pBitmap->pStore : pBitmap->pBits, GdiDibLayoutOf(pBitmap), pSurface);
    pBitmap->pSurface = pSurface;
    if (pBitmap->pStore == nullptr) {
        GdiTrackChange(pBitmap->track, RECT{0, 0, pBitmap->iWidth, pBitmap->iHeight});
        DropPixelMemory(pBitmap->pBits, pBitmap->cbBits);
        return pSurface;
    }
    FirstUse(pBitmap);
    if (pBitmap->bStoreEmbedded)
        GdiDropEmbeddedPages(pBitmap->pStore, pBitmap->cbStore);
    g_vExpanded.push_back(pBitmap);
    return pSurface;
}

GdiBitmap* GdiStoredPicture(GdiBitmap* pBitmap)
{
    if (pBitmap == nullptr || pBitmap->pStore == nullptr || pBitmap->pSurface != nullptr)
        return nullptr;
    pBitmap->uLastUse = GdiRound();
    FirstUse(pBitmap);
    return pBitmap;
}

void GdiReleaseIdlePictures()
{
    const std::vector<GdiBitmap*> vExpanded = g_vExpanded;
    for (GdiBitmap* pBitmap : vExpanded) {
        if (pBitmap->track.uGeneration != pBitmap->uStoreGeneration) {
            KeepSurface(pBitmap);
            continue;
        }
        if (pBitmap->uLastUse == GdiRound() || pBitmap->pSelectedInto != nullptr || !GdiSettleReadersOf(pBitmap))
            continue;
        SDL_FreeSurface(pBitmap->pSurface);
        pBitmap->pSurface = nullptr;
        NoLongerExpanded(pBitmap);
    }
    GdiReleaseIdleIconSizes(GdiRound());
    GdiNextRound();
}

int GdiExpandedPictures()
{
    return static_cast<int>(g_vExpanded.size());
}

void GdiAdoptEmbeddedPixels(const unsigned char* pPixels, size_t cbPixels)
{
    for (size_t i = 0; i < g_vOwnRows.size(); ++i) {
        GdiBitmap* pBitmap = g_vOwnRows[i];
        if (pBitmap->cbStore > cbPixels || pBitmap->track.uGeneration != pBitmap->uStoreGeneration ||
            std::memcmp(pBitmap->pBits, pPixels, pBitmap->cbStore) != 0)
            continue;
        DropPixelMemory(pBitmap->pBits, pBitmap->cbBits);
        pBitmap->pStore = pPixels;
        pBitmap->bStoreEmbedded = true;
        g_vOwnRows.erase(g_vOwnRows.begin() + static_cast<ptrdiff_t>(i));
        return;
    }
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int cx, int cy)
{
    if (!IsReference(hDC))
        return nullptr;
    return HandleOf(GdiNewDeviceBitmap(cx, cy));
}

HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pInfo, UINT uUsage, void** ppBits, HANDLE hSection, DWORD)
{
    if (ppBits != nullptr)
        *ppBits = nullptr;
    GdiDibLayout layout;
    if (!IsReference(hDC) || pInfo == nullptr || uUsage != DIB_RGB_COLORS || hSection != nullptr ||
        !GdiReadDibLayout(&pInfo->bmiHeader, layout))
        return nullptr;
    // Callers copy biSizeImage bytes into the memory; a header that claims more than its rows take still gets
    // room for all it claims (up to the size of the largest picture), so such a copy cannot run past the end.
    size_t cbBits = layout.cbImage;
    const size_t cbClaimed = pInfo->bmiHeader.biSizeImage;
    if (cbClaimed > cbBits && cbClaimed <= static_cast<size_t>(GDI_MAX_SIDE) * GDI_MAX_SIDE * 4)
        cbBits = cbClaimed;
    unsigned char* pBits = MapPixelMemory(cbBits, IsLarge(layout.iWidth, layout.iHeight)); // zero-filled
    if (pBits == nullptr)
        return nullptr;
    GdiBitmap* pBitmap = NewStoredBitmap(layout, pBits, cbBits);
    if (pBitmap->pStore != nullptr)
        g_vOwnRows.push_back(pBitmap);
    if (ppBits != nullptr)
        *ppBits = pBits;
    return HandleOf(pBitmap);
}

HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* pHeader, DWORD dwInit, const void* pBits,
                       const BITMAPINFO* pInfo, UINT uUsage)
{
    if (!IsReference(hDC) || pHeader == nullptr)
        return nullptr;
    if (pHeader->biHeight == INT32_MIN)
        return nullptr;
    const LONG iHeight = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
    GdiDibLayout layout;
    const bool bInit = (dwInit & CBM_INIT) != 0 && pBits != nullptr;
    if (bInit) {
        // The pixels' own layout must match the bitmap's size, or rows would be read past their end.
        if (pInfo == nullptr || uUsage != DIB_RGB_COLORS || !GdiReadDibLayout(&pInfo->bmiHeader, layout) ||
            layout.iWidth != pHeader->biWidth || layout.iHeight != iHeight)
            return nullptr;
    }
    if (bInit && IsLarge(layout.iWidth, layout.iHeight)) {
        // A large picture keeps a copy of the rows it was made from, and a surface only while it is drawn.
        unsigned char* pStore = MapPixelMemory(layout.cbImage, true);
        if (pStore == nullptr)
            return nullptr;
        std::memcpy(pStore, pBits, layout.cbImage);
        return HandleOf(NewStoredBitmap(layout, pStore, layout.cbImage));
    }
    GdiBitmap* pBitmap = GdiNewDeviceBitmap(pHeader->biWidth, iHeight);
    if (pBitmap == nullptr)
        return nullptr;
    if (bInit) {
        GdiConvertDibRows(static_cast<const unsigned char*>(pBits), layout, pBitmap->pSurface);
        GdiTrackChange(pBitmap->track, RECT{0, 0, pBitmap->iWidth, pBitmap->iHeight});
    }
    return HandleOf(pBitmap);
}
