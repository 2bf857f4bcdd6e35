// GdiDibRows.cpp — the rows of device-independent bitmaps: their layouts, and their pixels read into the
// device format, whole or a row at a time (a large picture's stored rows); embedded rows' pages given back.
#include <SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// A 5-bit channel widened to 8 bits by repeating its top bits below it: 0 stays 0 and 31 becomes 255.
uint32_t Widen5(uint32_t uChannel)
{
    uChannel &= 0x1F;
    return (uChannel << 3) | (uChannel >> 2);
}

// One row of 24-bit pixels (blue, green, red) into device pixels: four bytes read at a time, the fourth one
// (the next pixel's blue) masked off; the last pixel, whose fourth byte may lie past the rows, byte by byte.
void ConvertRow24(const unsigned char* pSrc, uint32_t* pDst, int iWidth)
{
    int x = 0;
    for (; x + 1 < iWidth; ++x, pSrc += 3) {
        uint32_t uPixel;
        std::memcpy(&uPixel, pSrc, sizeof uPixel);
        pDst[x] = uPixel & 0x00FFFFFF;
    }
    if (x < iWidth)
        pDst[x] = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8) |
                  (static_cast<uint32_t>(pSrc[2]) << 16);
}

// cx pixels from x on of one stored row into device pixels.
void ConvertRow(const unsigned char* pRow, int iBitCount, int x, int cx, uint32_t* pDst)
{
    if (iBitCount == 32) {
        const unsigned char* pSrc = pRow + static_cast<size_t>(x) * 4;
        for (int i = 0; i < cx; ++i, pSrc += 4)
            pDst[i] = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8) |
                      (static_cast<uint32_t>(pSrc[2]) << 16);
    } else if (iBitCount == 16) {
        // A little-endian word: blue in the low five bits, then green, then red; the top bit is unused.
        const unsigned char* pSrc = pRow + static_cast<size_t>(x) * 2;
        for (int i = 0; i < cx; ++i, pSrc += 2) {
            const uint32_t uWord = static_cast<uint32_t>(pSrc[0]) | (static_cast<uint32_t>(pSrc[1]) << 8);
            pDst[i] = Widen5(uWord) | (Widen5(uWord >> 5) << 8) | (Widen5(uWord >> 10) << 16);
        }
    } else {
        ConvertRow24(pRow + static_cast<size_t>(x) * 3, pDst, cx);
    }
}

const unsigned char* StoredRow(const unsigned char* pBits, const GdiDibLayout& layout, int y)
{
    const int iStoredRow = layout.bBottomUp ? layout.iHeight - 1 - y : y;
    return pBits + static_cast<size_t>(iStoredRow) * layout.cbStride;
}

} // namespace

bool GdiReadDibLayout(const BITMAPINFOHEADER* pHeader, GdiDibLayout& layout)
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

GdiDibLayout GdiDibLayoutOf(const GdiBitmap* pBitmap)
{
    GdiDibLayout layout;
    layout.iWidth = pBitmap->iWidth;
    layout.iHeight = pBitmap->iHeight;
    layout.bBottomUp = pBitmap->bBottomUp;
    layout.iBitCount = pBitmap->iBitCount;
    layout.cbStride = pBitmap->cbStride;
    layout.cbImage = pBitmap->cbStride * static_cast<size_t>(pBitmap->iHeight);
    return layout;
}

// Writes rows stored in a DIB layout into a device-format surface of the same size, upright.
void GdiConvertDibRows(const unsigned char* pBits, const GdiDibLayout& layout, SDL_Surface* pSurface)
{
    for (int y = 0; y < layout.iHeight; ++y)
        ConvertRow(StoredRow(pBits, layout, y), layout.iBitCount, 0, layout.iWidth,
                   reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                               static_cast<size_t>(y) * pSurface->pitch));
}

void GdiReadStoredRow(GdiBitmap* pBitmap, int x, int y, int cx, uint32_t* pDst)
{
    ConvertRow(StoredRow(pBitmap->pStore, GdiDibLayoutOf(pBitmap), y), pBitmap->iBitCount, x, cx, pDst);
}

void GdiStoredRowsRead(GdiBitmap* pBitmap)
{
    if (pBitmap->bStoreEmbedded)
        GdiDropEmbeddedPages(pBitmap->pStore, pBitmap->cbStore);
}

namespace {
// The pages wholly inside [p, p + cb), given the advice.
void AdvisePagesInside(const unsigned char* p, size_t cb, int iAdvice)
{
    const uintptr_t uPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t uBegin = (reinterpret_cast<uintptr_t>(p) + uPage - 1) & ~(uPage - 1);
    const uintptr_t uEnd = (reinterpret_cast<uintptr_t>(p) + cb) & ~(uPage - 1);
    if (uEnd > uBegin)
        madvise(reinterpret_cast<void*>(uBegin), uEnd - uBegin, iAdvice);
}
} // namespace

void GdiDropEmbeddedPages(const unsigned char* p, size_t cb)
{
    AdvisePagesInside(p, cb, MADV_DONTNEED);
}

void GdiReadEmbeddedPagesAlone(const unsigned char* p, size_t cb)
{
    AdvisePagesInside(p, cb, MADV_RANDOM);
}
