// PngWriter.cpp — PNG writing to files, over libpng, as 8-bit RGBA.
#include "tools/writers/PngWriter.h"

#include <png.h>

#include <cstdio>

bool WritePngRgba(const char* szFileName, const unsigned char* pRgba, int iWidth, int iHeight)
{
    if (!szFileName || !pRgba || iWidth <= 0 || iHeight <= 0)
        return false;
    std::FILE* pFile = std::fopen(szFileName, "wb");
    if (!pFile)
        return false;
    // Without handlers of our own, libpng prints its message to stderr and jumps back to the
    // setjmp below.
    png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pInfo = pPng ? png_create_info_struct(pPng) : nullptr;
    bool bOk = false;
    // Any libpng error in the block returns here with a nonzero value; the block is then skipped,
    // bOk is still false, and the cleanup below runs as usual.
    if (pPng && pInfo && setjmp(png_jmpbuf(pPng)) == 0) {
        png_init_io(pPng, pFile);
        png_set_IHDR(pPng, pInfo, static_cast<png_uint_32>(iWidth), static_cast<png_uint_32>(iHeight), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(pPng, 9);
        png_write_info(pPng, pInfo);
        // The offset is computed in size_t, so large pictures do not overflow int.
        for (int y = 0; y < iHeight; ++y)
            png_write_row(pPng, const_cast<png_bytep>(pRgba + size_t(y) * size_t(iWidth) * 4));
        png_write_end(pPng, pInfo);
        bOk = true;
    }
    png_destroy_write_struct(pPng ? &pPng : nullptr, pInfo ? &pInfo : nullptr);
    // Closing may still fail while flushing, and that counts as a failed write.
    bOk = (std::fclose(pFile) == 0) && bOk;
    return bOk;
}
