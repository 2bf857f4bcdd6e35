// PngReader.cpp — PNG reading from memory, over libpng, as 8-bit RGBA (the icons and the cursor).
#include "platform/sdl/files/PngReader.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace {
// Decodes a complete PNG held in memory into tightly packed rows of four bytes per pixel, top row
// first. ReadPngRgba hands libpng a MemoryReader, and libpng pulls its input through
// ReadFromMemory, which advances cbDone. Errors inside libpng jump back to the setjmp in
// ReadPngRgba, and the caller's outputs are written only after a full decode.
struct MemoryReader {
    const unsigned char* pData;
    size_t cbData;
    size_t cbDone;
};

void ReadFromMemory(png_structp pPng, png_bytep pOut, png_size_t cbWanted)
{
    MemoryReader* pReader = static_cast<MemoryReader*>(png_get_io_ptr(pPng));
    // cbDone never passes cbData, so this subtraction cannot wrap, while adding cbWanted to cbDone
    // could. With 100 bytes and 96 done, a request for 8 fails; png_error does not return.
    if (pReader->cbData - pReader->cbDone < cbWanted)
        png_error(pPng, "truncated PNG");
    std::memcpy(pOut, pReader->pData + pReader->cbDone, cbWanted);
    pReader->cbDone += cbWanted;
}

// Largest picture accepted: icons and previews are far smaller.
constexpr png_uint_32 kMaxSide = 8192;
} // namespace

bool ReadPngRgba(const unsigned char* pData, size_t cbData, std::vector<unsigned char>& vRgba, int& iWidth,
                 int& iHeight)
{
    if (!pData || cbData < 8 || png_sig_cmp(pData, 0, 8) != 0)
        return false;
    png_structp pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!pPng)
        return false;
    png_infop pInfo = png_create_info_struct(pPng);
    if (!pInfo) {
        png_destroy_read_struct(&pPng, nullptr, nullptr);
        return false;
    }
    // The decoded rows live outside the jump's reach so that no destructor is skipped.
    std::vector<unsigned char>* pRows = new std::vector<unsigned char>();
    std::vector<png_bytep>* pRowPointers = new std::vector<png_bytep>();
    // Starts at 0 although the signature was checked above, because libpng reads those 8 bytes
    // again itself.
    MemoryReader reader = {pData, cbData, 0};
    bool bOk = false;
    png_uint_32 uWidth = 0, uHeight = 0;
    // An error re-enters here with a nonzero value and skips the block; bOk is still false, as it
    // is set last.
    if (setjmp(png_jmpbuf(pPng)) == 0) {
        png_set_read_fn(pPng, &reader, ReadFromMemory);
        png_read_info(pPng, pInfo);
        uWidth = png_get_image_width(pPng, pInfo);
        uHeight = png_get_image_height(pPng, pInfo);
        if (uWidth > 0 && uHeight > 0 && uWidth <= kMaxSide && uHeight <= kMaxSide) {
            png_set_expand(pPng);
            png_set_strip_16(pPng);
            png_set_gray_to_rgb(pPng);
            png_set_add_alpha(pPng, 0xFF, PNG_FILLER_AFTER);
            png_set_interlace_handling(pPng);
            png_read_update_info(pPng, pInfo);
            // Holds only if the conversions gave four bytes per pixel, 400 for a width of 100; the
            // row pointers below rely on that stride.
            if (png_get_rowbytes(pPng, pInfo) == size_t(uWidth) * 4) {
                pRows->resize(size_t(uWidth) * uHeight * 4);
                pRowPointers->resize(uHeight);
                for (png_uint_32 y = 0; y < uHeight; ++y)
                    (*pRowPointers)[y] = pRows->data() + size_t(y) * uWidth * 4;
                png_read_image(pPng, pRowPointers->data());
                png_read_end(pPng, nullptr);
                bOk = true;
            }
        }
    }
    png_destroy_read_struct(&pPng, &pInfo, nullptr);
    if (bOk) {
        vRgba.swap(*pRows);
        iWidth = static_cast<int>(uWidth);
        iHeight = static_cast<int>(uHeight);
    }
    delete pRows;
    delete pRowPointers;
    return bOk;
}
