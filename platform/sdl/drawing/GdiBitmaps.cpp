// GdiBitmaps.cpp — device-format bitmaps and device-independent bitmaps, and the one-time conversion between them.
#include <SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include <windows.h>
#include "platform/sdl/internal/GdiObjects.h"

namespace {

// A device-independent layout that this layer reads: uncompressed 16-bit (5-5-5), 24- or 32-bit rows, padded to
// 4 bytes, stored bottom-up or top-down.
struct DibLayout {
    int iWidth = 0;
    int iHeight = 0;  // rows, always positive
    bool bBottomUp = true;
    int iBitCount = 0;
    size_t cbStride = 0;
    size_t cbImage = 0;
};

bool ReadLayout(const BITMAPINFOHEADER* pHeader, DibLayout& layout)
{
    if (pHeader == nullptr || pHeader->biSize < sizeof(BITMAPINFOHEADER))
        return false;
    if (pHeader->biCompression != BI_RGB ||
        (pHeader->biBitCount != 16 && pHeader->biBitCount != 24 && pHeader->biBitCount != 32))
        return false;
    const int64_t iWidth = pHeader->biWidth;
    const int64_t iHeight = pHeader->biHeight < 0 ? -static_cast<int64_t>(pHeader->biHeight) : pHeader->biHeight;
    if (iWidth <= 0 || iHeight <= 0 || iWidth > GDI_MAX_SIDE || iHeight > GDI_MAX_SIDE)
        return false;
    layout.iWidth = static_cast<int>(iWidth);
    layout.iHeight = static_cast<int>(iHeight);
    layout.bBottomUp = pHeader->biHeight > 0;
    layout.iBitCount = pHeader->biBitCount;
    layout.cbStride = ((static_cast<size_t>(iWidth) * layout.iBitCount + 31) / 32) * 4;
    layout.cbImage = layout.cbStride * static_cast<size_t>(iHeight);
    return true;
}

// A 5-bit channel widened to 8 bits by repeating its top bits below it: 0 stays 0 and 31 becomes 255.
uint32_t Widen5(uint32_t uChannel)
{
    uChannel &= 0x1F;
    return (uChannel << 3) | (uChannel >> 2);
}

// Writes rows stored in a DIB layout into a device-format surface of the same size, upright.
void ConvertRows(const unsigned char* pBits, const DibLayout& layout, SDL_Surface* pSurface)
{
    for (int y = 0; y < layout.iHeight; ++y) {
        const int iStoredRow = layout.bBottomUp ? layout.iHeight - 1 - y : y;
        const unsigned char* pSrc = pBits + static_cast<size_t>(iStoredRow) * layout.cbStride;
        uint32_t* pDst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                                     static_cast<size_t>(y) * pSurface->pitch);
        if (layout.iBitCount == 32) {
            for (int x = 0; x < layout.iWidth; ++x, pSrc += 4)
                pDst[x] = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8) |
                          (static_cast<uint32_t>(pSrc[2]) << 16);
        } else if (layout.iBitCount == 16) {
            // A little-endian word: blue in the low five bits, then green, then red; the top bit is unused.
            for (int x = 0; x < layout.iWidth; ++x, pSrc += 2) {
                const uint32_t uWord = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8);
                pDst[x] = Widen5(uWord) | (Widen5(uWord >> 5) << 8) | (Widen5(uWord >> 10) << 16);
            }
        } else {
            for (int x = 0; x < layout.iWidth; ++x, pSrc += 3)
                pDst[x] = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8) |
                          (static_cast<uint32_t>(pSrc[2]) << 16);
        }
    }
}

SDL_Surface* NewDeviceSurface(int cx, int cy)
{
    SDL_Surface* pSurface = SDL_CreateRGBSurfaceWithFormat(0, cx, cy, 32, SDL_PIXELFORMAT_XRGB8888);
    if (pSurface != nullptr)
        SDL_SetSurfaceBlendMode(pSurface, SDL_BLENDMODE_NONE);
    return pSurface;
}

HBITMAP HandleOf(GdiBitmap* pBitmap) { return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(pBitmap)); }

bool IsReference(HDC hDC) { return hDC == nullptr || GdiLookupDc(hDC) != nullptr; }

// A DIB section's pixel memory is mapped by itself, so that once converted its pages can go back to the system
// while the caller's pointer to it stays valid.
unsigned char* MapPixelMemory(size_t cbBits)
{
    void* p = mmap(nullptr, cbBits, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
}

// The converted pixels are never read again: the pages are dropped, and read back as zeros if touched.
void DropPixelMemory(unsigned char* pBits, size_t cbBits)
{
    madvise(pBits, cbBits, MADV_DONTNEED);
}

}  // namespace

GdiBitmap::~GdiBitmap()
{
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
    SDL_Surface* pSurface = NewDeviceSurface(cx, cy);  // SDL clears new pixels: black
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
    if (pBitmap->pSurface == nullptr && pBitmap->pBits != nullptr) {
        // A DIB section's pixels are read now, once; from here on the surface is the picture.
        SDL_Surface* pSurface = NewDeviceSurface(pBitmap->iWidth, pBitmap->iHeight);
        if (pSurface == nullptr)
            return nullptr;
        DibLayout layout;
        layout.iWidth = pBitmap->iWidth;
        layout.iHeight = pBitmap->iHeight;
        layout.bBottomUp = pBitmap->bBottomUp;
        layout.iBitCount = pBitmap->iBitCount;
        layout.cbStride = pBitmap->cbStride;
        ConvertRows(pBitmap->pBits, layout, pSurface);
        pBitmap->pSurface = pSurface;
        GdiTrackChange(pBitmap->track, RECT{0, 0, pBitmap->iWidth, pBitmap->iHeight});
        DropPixelMemory(pBitmap->pBits, pBitmap->cbBits);
    }
    return pBitmap->pSurface;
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
    DibLayout layout;
    if (!IsReference(hDC) || pInfo == nullptr || uUsage != DIB_RGB_COLORS || hSection != nullptr ||
        !ReadLayout(&pInfo->bmiHeader, layout))
        return nullptr;
    // Callers copy biSizeImage bytes into the memory; a header that claims more than its rows take still gets
    // room for all it claims (up to the size of the largest picture), so such a copy cannot run past the end.
    size_t cbBits = layout.cbImage;
    const size_t cbClaimed = pInfo->bmiHeader.biSizeImage;
    if (cbClaimed > cbBits && cbClaimed <= static_cast<size_t>(GDI_MAX_SIDE) * GDI_MAX_SIDE * 4)
        cbBits = cbClaimed;
    unsigned char* pBits = MapPixelMemory(cbBits); // zero-filled
    if (pBits == nullptr)
        return nullptr;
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
    GdiRegister(pBitmap);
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
    DibLayout layout;
    const bool bInit = (dwInit & CBM_INIT) != 0 && pBits != nullptr;
    if (bInit) {
        // The pixels' own layout must match the bitmap's size, or rows would be read past their end.
        if (pInfo == nullptr || uUsage != DIB_RGB_COLORS || !ReadLayout(&pInfo->bmiHeader, layout) ||
            layout.iWidth != pHeader->biWidth || layout.iHeight != iHeight)
            return nullptr;
    }
    GdiBitmap* pBitmap = GdiNewDeviceBitmap(pHeader->biWidth, iHeight);
    if (pBitmap == nullptr)
        return nullptr;
    if (bInit) {
        ConvertRows(static_cast<const unsigned char*>(pBits), layout, pBitmap->pSurface);
        GdiTrackChange(pBitmap->track, RECT{0, 0, pBitmap->iWidth, pBitmap->iHeight});
    }
    return HandleOf(pBitmap);
}
