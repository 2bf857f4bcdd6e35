// GdiIconBlend.cpp — blending rows of pixels through precomputed terms, and the blend images that hold them.
#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#define GDI_X86 1
#endif

#include "platform/sdl/internal/GdiObjects.h"

namespace {

// x / 255 rounded down, exact for every x below 65536: x * 0x8081 / 2^23. The terms keep every sum
// (uAdd + target x uMul) below 65536, so 16-bit lanes hold it exactly.
constexpr uint32_t DIVIDE_255_FACTOR = 0x8081;
constexpr int DIVIDE_255_SHIFT = 23;
// Rows up to this many pixels are fetched ahead; longer ones are read in a stream that the processor foresees.
constexpr int SMALL_ROW = 64;

inline uint32_t BlendPixel(uint32_t uDst, const uint16_t* pAdd, const uint16_t* pMul)
{
    uint32_t uOut = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t uSum = pAdd[c] + ((uDst >> (8 * c)) & 0xFF) * pMul[c];
        const uint32_t uChannel = std::min<uint32_t>((uSum * DIVIDE_255_FACTOR) >> DIVIDE_255_SHIFT, 255);
        uOut |= uChannel << (8 * c);
    }
    return uOut;
}

bool IsLeftOut(const uint16_t* pAdd, const uint16_t* pMul)
{
    for (int c = 0; c < 4; ++c)
        if (pAdd[c] != 127 || pMul[c] != 255)
            return false;
    return true;
}

#if defined(GDI_X86)
// Four pixels: each channel widened to 16 bits, summed, divided by 255 and narrowed with saturation to 255.
inline __m128i BlendFour(__m128i vDst, __m128i vAddLow, __m128i vAddHigh, __m128i vMulLow, __m128i vMulHigh)
{
    const __m128i vZero = _mm_setzero_si128();
    const __m128i vFactor = _mm_set1_epi16(static_cast<short>(DIVIDE_255_FACTOR));
    const __m128i vSumLow = _mm_add_epi16(vAddLow, _mm_mullo_epi16(_mm_unpacklo_epi8(vDst, vZero), vMulLow));
    const __m128i vSumHigh = _mm_add_epi16(vAddHigh, _mm_mullo_epi16(_mm_unpackhi_epi8(vDst, vZero), vMulHigh));
    const __m128i vLow = _mm_srli_epi16(_mm_mulhi_epu16(vSumLow, vFactor), DIVIDE_255_SHIFT - 16);
    const __m128i vHigh = _mm_srli_epi16(_mm_mulhi_epu16(vSumHigh, vFactor), DIVIDE_255_SHIFT - 16);
    return _mm_packus_epi16(vLow, vHigh);
}

inline __m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// The same eight pixels at a time. The 256-bit unpacks and packs work within each 128-bit half, so they give
// the pixels back in their order; terms that differ per pixel are widened in pixel order and put back with a
// permute.
__attribute__((target("avx2"))) inline __m256i Sum8(__m256i vWide, __m256i vAdd, __m256i vMul)
{
    const __m256i vFactor = _mm256_set1_epi16(static_cast<short>(DIVIDE_255_FACTOR));
    const __m256i vSum = _mm256_add_epi16(vAdd, _mm256_mullo_epi16(vWide, vMul));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(vSum, vFactor), DIVIDE_255_SHIFT - 16);
}

__attribute__((target("avx2"))) int BlendRowWide(uint32_t* pDst, const uint16_t* pAdd, const uint16_t* pMul, int iCount)
{
    int i = 0;
    for (; i + 8 <= iCount; i += 8) {
        const __m256i vLow = _mm256_cvtepu8_epi16(Load(pDst + i));
        const __m256i vHigh = _mm256_cvtepu8_epi16(Load(pDst + i + 4));
        const uint16_t* pA = pAdd + 4 * i;
        const uint16_t* pM = pMul + 4 * i;
        const __m256i vOutLow = Sum8(vLow, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pA)),
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pM)));
        const __m256i vOutHigh = Sum8(vHigh, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pA + 16)),
                                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pM + 16)));
        const __m256i vOut = _mm256_permute4x64_epi64(_mm256_packus_epi16(vOutLow, vOutHigh), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pDst + i), vOut);
    }
    return i;
}

// A rectangle of iRows rows of iCount pixels, iPitch bytes apart, under one pixel's terms.
__attribute__((target("avx2"))) void BlendRectUniformWide(uint32_t* pDst, ptrdiff_t iPitch, int iCount, int iRows,
                                                          const uint16_t auAdd[4], const uint16_t auMul[4])
{
    const __m256i vAdd = _mm256_broadcastq_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(auAdd)));
    const __m256i vMul = _mm256_broadcastq_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(auMul)));
    const __m256i vZero = _mm256_setzero_si256();
    for (int j = 0; j < iRows; ++j) {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pDst) + j * iPitch);
        int i = 0;
        for (; i + 8 <= iCount; i += 8) {
            const __m256i vDst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pRow + i));
            const __m256i vLow = Sum8(_mm256_unpacklo_epi8(vDst, vZero), vAdd, vMul);
            const __m256i vHigh = Sum8(_mm256_unpackhi_epi8(vDst, vZero), vAdd, vMul);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pRow + i), _mm256_packus_epi16(vLow, vHigh));
        }
        for (; i < iCount; ++i)
            pRow[i] = BlendPixel(pRow[i], auAdd, auMul);
    }
}

bool& UseWide()
{
    static bool s_bWide = __builtin_cpu_supports("avx2");
    return s_bWide;
}
#endif

} // namespace

bool GdiSetWideBlend(bool bWide)
{
#if defined(GDI_X86)
    const bool bBefore = UseWide();
    UseWide() = bWide && __builtin_cpu_supports("avx2");
    return bBefore;
#else
    (void)bWide;
    return false;
#endif
}

void GdiBlendRow(uint32_t* pDst, const uint16_t* pAdd, const uint16_t* pMul, int iCount)
{
    int i = 0;
#if defined(GDI_X86)
    if (UseWide())
        i = BlendRowWide(pDst, pAdd, pMul, iCount);
    for (; i + 4 <= iCount; i += 4) {
        const uint16_t* pA = pAdd + 4 * i;
        const uint16_t* pM = pMul + 4 * i;
        Store(pDst + i, BlendFour(Load(pDst + i), Load(pA), Load(pA + 8), Load(pM), Load(pM + 8)));
    }
#endif
    for (; i < iCount; ++i)
        pDst[i] = BlendPixel(pDst[i], pAdd + 4 * i, pMul + 4 * i);
}

void GdiPrefetchRows(const uint32_t* pFirst, ptrdiff_t iPitch, int iCount, int iRows)
{
    // The rows of a small rectangle lie far apart: asking for all of them first lets their loads overlap.
    for (int j = 0; j < iRows; ++j) {
        const unsigned char* pRow = reinterpret_cast<const unsigned char*>(pFirst) + j * iPitch;
        __builtin_prefetch(pRow);
        __builtin_prefetch(pRow + 4 * (iCount - 1));
    }
}

void GdiBlendRectUniform(uint32_t* pDst, ptrdiff_t iPitch, int iCount, int iRows, const uint16_t auAdd[4],
                         const uint16_t auMul[4])
{
    if (iCount <= SMALL_ROW)
        GdiPrefetchRows(pDst, iPitch, iCount, iRows);
#if defined(GDI_X86)
    if (UseWide()) {
        BlendRectUniformWide(pDst, iPitch, iCount, iRows, auAdd, auMul);
        return;
    }
    const __m128i vAdd = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(auAdd)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(auAdd)));
    const __m128i vMul = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(auMul)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(auMul)));
#endif
    for (int j = 0; j < iRows; ++j) {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pDst) + j * iPitch);
        int i = 0;
#if defined(GDI_X86)
        for (; i + 4 <= iCount; i += 4)
            Store(pRow + i, BlendFour(Load(pRow + i), vAdd, vAdd, vMul, vMul));
#endif
        for (; i < iCount; ++i)
            pRow[i] = BlendPixel(pRow[i], auAdd, auMul);
    }
}

void GdiFillBlendImage(GdiBlendImage& image, int iWidth, int iHeight, const uint16_t* pAdd, const uint16_t* pMul)
{
    image.iWidth = iWidth;
    image.iHeight = iHeight;
    image.vRows.resize(static_cast<size_t>(iHeight));
    image.vRowTerms.resize(static_cast<size_t>(iHeight));
    // Uniform: every pixel drawn, with the first pixel's terms.
    bool bUniform = iWidth > 0 && iHeight > 0 && !IsLeftOut(pAdd, pMul);
    size_t cTerms = 0;
    for (int y = 0; y < iHeight; ++y) {
        const uint16_t* pRowAdd = pAdd + static_cast<size_t>(y) * iWidth * 4;
        const uint16_t* pRowMul = pMul + static_cast<size_t>(y) * iWidth * 4;
        int iBegin = 0, iEnd = iWidth;
        while (iBegin < iEnd && IsLeftOut(pRowAdd + 4 * iBegin, pRowMul + 4 * iBegin))
            ++iBegin;
        while (iEnd > iBegin && IsLeftOut(pRowAdd + 4 * (iEnd - 1), pRowMul + 4 * (iEnd - 1)))
            --iEnd;
        // Runs widened with left-out pixels (which give the target back) to whole groups of eight, as far as the
        // row allows, so that short runs are blended without a pixel-by-pixel tail.
        if (iEnd > iBegin) {
            const int cWidened = std::min(iWidth, (iEnd - iBegin + 7) / 8 * 8);
            iEnd = std::min(iWidth, iBegin + cWidened);
            iBegin = iEnd - cWidened;
        }
        image.vRows[y] = GdiRun{iBegin, iEnd};
        image.vRowTerms[y] = cTerms;
        cTerms += static_cast<size_t>(iEnd - iBegin) * 4;
        for (int i = 0; bUniform && i < 4 * iWidth; ++i)
            bUniform = pRowAdd[i] == pAdd[i % 4] && pRowMul[i] == pMul[i % 4];
    }
    image.bUniform = bUniform;
    for (int c = 0; c < 4; ++c) {
        image.auAdd[c] = bUniform ? pAdd[c] : 0;
        image.auMul[c] = bUniform ? pMul[c] : 0;
    }
    if (bUniform)
        cTerms = 0;
    image.vAdd.resize(cTerms);
    image.vMul.resize(cTerms);
    if (bUniform)
        return;
    for (int y = 0; y < iHeight; ++y) {
        const size_t iFrom = (static_cast<size_t>(y) * iWidth + image.vRows[y].iBegin) * 4;
        const size_t cRow = static_cast<size_t>(image.vRows[y].iEnd - image.vRows[y].iBegin) * 4;
        std::copy(pAdd + iFrom, pAdd + iFrom + cRow, image.vAdd.begin() + static_cast<ptrdiff_t>(image.vRowTerms[y]));
        std::copy(pMul + iFrom, pMul + iFrom + cRow, image.vMul.begin() + static_cast<ptrdiff_t>(image.vRowTerms[y]));
    }
}
