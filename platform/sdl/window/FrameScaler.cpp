// FrameScaler.cpp — two passes in fixed point: the source rows an output rectangle needs are filtered across
// into 16-bit rows, then those rows are filtered down into the output. Weights are 1/16384 units; the rows in
// between keep six bits below the 8-bit value, so the sharpened overshoot survives to the final clamp. The SSE2
// paths compute exactly what the plain loops do.
#include "platform/sdl/internal/FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const int kUnit = 16384;

// Catmull-Rom: passes through the source pixels (a 1:1 axis is copied exactly) and sharpens between them.
double Cubic(double x)
{
    x = std::fabs(x);
    if (x < 1.0)
        return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0)
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    return 0.0;
}

int Clamp(int i, int iLow, int iHigh)
{
    return i < iLow ? iLow : (i > iHigh ? iHigh : i);
}

int32_t PairOf(int16_t a, int16_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16));
}
} // namespace

void FrameScaler::Build(int iSource, int iOut, std::vector<Taps>* pTaps)
{
    pTaps->resize(static_cast<size_t>(iOut));
    for (int i = 0; i < iOut; ++i) {
        // The output pixel's centre in source coordinates, and its four neighbours there.
        double c = (i + 0.5) * iSource / iOut - 0.5, f = std::floor(c), t = c - f;
        int iFloor = static_cast<int>(f);
        double aW[4] = {Cubic(t + 1.0), Cubic(t), Cubic(1.0 - t), Cubic(2.0 - t)};
        int aI[4];
        int iSum = 0, iBig = 1;
        for (int k = 0; k < 4; ++k) {
            aI[k] = static_cast<int>(std::lround(aW[k] * kUnit));
            iSum += aI[k];
            iBig = aI[k] > aI[iBig] ? k : iBig;
        }
        aI[iBig] += kUnit - iSum; // the weights sum to one exactly: flat areas stay their colour
        // At the edges the neighbours outside repeat the edge pixel: their weights move onto the window inside.
        Taps& taps = (*pTaps)[static_cast<size_t>(i)];
        taps.iFirst = Clamp(iFloor - 1, 0, iSource - 4);
        int aFolded[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k)
            aFolded[Clamp(iFloor - 1 + k, 0, iSource - 1) - taps.iFirst] += aI[k];
        for (int k = 0; k < 4; ++k)
            taps.aWeight[k] = static_cast<int16_t>(aFolded[k]);
        taps.aPair[0] = PairOf(taps.aWeight[0], taps.aWeight[1]);
        taps.aPair[1] = PairOf(taps.aWeight[2], taps.aWeight[3]);
    }
}

bool FrameScaler::Prepare(int iSourceW, int iSourceH, int iOutW, int iOutH)
{
    m_iSourceW = m_iSourceH = 0;
    if (iSourceW < 4 || iSourceH < 4 || iOutW < iSourceW || iOutH < iSourceH ||
        (iOutW == iSourceW && iOutH == iSourceH))
        return false;
    Build(iSourceW, iOutW, &m_vTapX);
    Build(iSourceH, iOutH, &m_vTapY);
    m_iSourceW = iSourceW;
    m_iSourceH = iSourceH;
    return true;
}

void FrameScaler::Span(const std::vector<Taps>& vTaps, int iFrom, int iTo, int* pBegin, int* pEnd)
{
    // The windows move right (down) monotonically: those reaching into [iFrom, iTo) form one range.
    auto itBegin =
        std::lower_bound(vTaps.begin(), vTaps.end(), iFrom - 3, [](const Taps& t, int i) { return t.iFirst < i; });
    auto itEnd = std::lower_bound(vTaps.begin(), vTaps.end(), iTo, [](const Taps& t, int i) { return t.iFirst < i; });
    *pBegin = static_cast<int>(itBegin - vTaps.begin());
    *pEnd = static_cast<int>(itEnd - vTaps.begin());
}

namespace {
using Taps = FrameScaler::Taps;

// One source row filtered across into output columns [0, iW) of pTaps, 1/64 units; from column iFrom on.
void AcrossRow(const uint8_t* pRow, const Taps* pTaps, int iFrom, int iW, int16_t* pDest)
{
    for (int i = iFrom; i < iW; ++i) {
        const Taps& taps = pTaps[i];
        const uint8_t* p = pRow + static_cast<std::ptrdiff_t>(taps.iFirst) * 4;
#if defined(__SSE2__)
        const __m128i vBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i v01 = _mm_unpacklo_epi8(vBytes, _mm_setzero_si128());
        const __m128i v23 = _mm_unpackhi_epi8(vBytes, _mm_setzero_si128());
        const __m128i vSum = _mm_add_epi32(
            _mm_madd_epi16(_mm_unpacklo_epi16(v01, _mm_srli_si128(v01, 8)), _mm_set1_epi32(taps.aPair[0])),
            _mm_madd_epi16(_mm_unpacklo_epi16(v23, _mm_srli_si128(v23, 8)), _mm_set1_epi32(taps.aPair[1])));
        const __m128i vOut = _mm_srai_epi32(_mm_add_epi32(vSum, _mm_set1_epi32(128)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pDest + i * 4), _mm_packs_epi32(vOut, vOut));
#else
        for (int ch = 0; ch < 4; ++ch) {
            int32_t s = 0;
            for (int k = 0; k < 4; ++k)
                s += p[k * 4 + ch] * taps.aWeight[k];
            pDest[i * 4 + ch] = static_cast<int16_t>(Clamp((s + 128) >> 8, -32768, 32767));
        }
#endif
    }
}

// One output row from four filtered rows, values [iFrom, uCount) (four to a pixel).
void DownRow(const int16_t* const* pR, const Taps& taps, size_t uFrom, size_t uCount, uint8_t* pDest)
{
    size_t k = uFrom;
#if defined(__SSE2__)
    const __m128i vW01 = _mm_set1_epi32(taps.aPair[0]), vW23 = _mm_set1_epi32(taps.aPair[1]);
    const __m128i vRound = _mm_set1_epi32(1 << 19);
    for (; k + 8 <= uCount; k += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pR[0] + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pR[1] + k));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pR[2] + k));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pR[3] + k));
        __m128i vLo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), vW01),
                                    _mm_madd_epi16(_mm_unpacklo_epi16(c, d), vW23));
        __m128i vHi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), vW01),
                                    _mm_madd_epi16(_mm_unpackhi_epi16(c, d), vW23));
        vLo = _mm_srai_epi32(_mm_add_epi32(vLo, vRound), 20);
        vHi = _mm_srai_epi32(_mm_add_epi32(vHi, vRound), 20);
        const __m128i v16 = _mm_packs_epi32(vLo, vHi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pDest + k), _mm_packus_epi16(v16, v16));
    }
#endif
    for (; k < uCount; ++k) {
        int32_t s = 0;
        for (int t = 0; t < 4; ++t)
            s += pR[t][k] * taps.aWeight[t];
        pDest[k] = static_cast<uint8_t>(Clamp((s + (1 << 19)) >> 20, 0, 255));
    }
}

// The same two passes eight lanes wide where the processor can (AVX2): each 128-bit half does what the SSE2
// path does, two output pixels across or four down at a time. They give the column (value) at which they
// stopped; the rest is left to the paths above.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int AcrossRowWide(const uint8_t* pRow, const Taps* pTaps, int iW, int16_t* pDest)
{
    const __m256i vZero = _mm256_setzero_si256(), vRound = _mm256_set1_epi32(128);
    int i = 0;
    for (; i + 2 <= iW; i += 2) {
        const Taps& t0 = pTaps[i];
        const Taps& t1 = pTaps[i + 1];
        const __m128i v0 =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pRow + static_cast<std::ptrdiff_t>(t0.iFirst) * 4));
        const __m128i v1 =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pRow + static_cast<std::ptrdiff_t>(t1.iFirst) * 4));
        const __m256i vBytes = _mm256_inserti128_si256(_mm256_castsi128_si256(v0), v1, 1);
        const __m256i v01 = _mm256_unpacklo_epi8(vBytes, vZero), v23 = _mm256_unpackhi_epi8(vBytes, vZero);
        const __m256i vW01 = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_set1_epi32(t0.aPair[0])),
                                                     _mm_set1_epi32(t1.aPair[0]), 1);
        const __m256i vW23 = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_set1_epi32(t0.aPair[1])),
                                                     _mm_set1_epi32(t1.aPair[1]), 1);
        const __m256i vSum =
            _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(v01, _mm256_srli_si256(v01, 8)), vW01),
                             _mm256_madd_epi16(_mm256_unpacklo_epi16(v23, _mm256_srli_si256(v23, 8)), vW23));
        const __m256i vOut = _mm256_srai_epi32(_mm256_add_epi32(vSum, vRound), 8);
        const __m256i vPacked = _mm256_permute4x64_epi64(_mm256_packs_epi32(vOut, vOut), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + i * 4), _mm256_castsi256_si128(vPacked));
    }
    return i;
}

__attribute__((target("avx2"))) size_t DownRowWide(const int16_t* const* pR, const Taps& taps, size_t uCount,
                                                   uint8_t* pDest)
{
    const __m256i vW01 = _mm256_set1_epi32(taps.aPair[0]), vW23 = _mm256_set1_epi32(taps.aPair[1]);
    const __m256i vRound = _mm256_set1_epi32(1 << 19);
    size_t k = 0;
    for (; k + 16 <= uCount; k += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pR[0] + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pR[1] + k));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pR[2] + k));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pR[3] + k));
        __m256i vLo = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), vW01),
                                       _mm256_madd_epi16(_mm256_unpacklo_epi16(c, d), vW23));
        __m256i vHi = _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), vW01),
                                       _mm256_madd_epi16(_mm256_unpackhi_epi16(c, d), vW23));
        vLo = _mm256_srai_epi32(_mm256_add_epi32(vLo, vRound), 20);
        vHi = _mm256_srai_epi32(_mm256_add_epi32(vHi, vRound), 20);
        const __m256i v16 = _mm256_packs_epi32(vLo, vHi);
        const __m256i v8 = _mm256_permute4x64_epi64(_mm256_packus_epi16(v16, v16), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pDest + k), _mm256_castsi256_si128(v8));
    }
    return k;
}

bool Wide()
{
    static const bool s_bWide = __builtin_cpu_supports("avx2");
    return s_bWide;
}
#else
int AcrossRowWide(const uint8_t*, const Taps*, int, int16_t*)
{
    return 0;
}
size_t DownRowWide(const int16_t* const*, const Taps&, size_t, uint8_t*)
{
    return 0;
}
bool Wide()
{
    return false;
}
#endif
} // namespace

void FrameScaler::Scale(const uint32_t* pSource, int iSourcePitch, int iX0, int iX1, int iY0, int iY1, uint32_t* pOut,
                        int iOutPitch)
{
    if (!Active() || iX0 >= iX1 || iY0 >= iY1)
        return;
    const int iW = iX1 - iX0;
    const int iRow0 = m_vTapY[static_cast<size_t>(iY0)].iFirst;
    const int iRows = m_vTapY[static_cast<size_t>(iY1 - 1)].iFirst + 4 - iRow0;
    const size_t uStride = static_cast<size_t>(iW) * 4;
    if (m_vRows.size() < uStride * iRows)
        m_vRows.resize(uStride * iRows);

    // Across: each source row the rectangle needs, at the rectangle's output columns.
    const Taps* pTapsX = &m_vTapX[static_cast<size_t>(iX0)];
    const bool bWide = Wide();
    for (int r = 0; r < iRows; ++r) {
        const uint8_t* pRow =
            reinterpret_cast<const uint8_t*>(pSource + static_cast<std::ptrdiff_t>(iRow0 + r) * iSourcePitch);
        int16_t* pDest = &m_vRows[uStride * r];
        AcrossRow(pRow, pTapsX, bWide ? AcrossRowWide(pRow, pTapsX, iW, pDest) : 0, iW, pDest);
    }

    // Down: each output row from the four filtered rows under it.
    for (int j = iY0; j < iY1; ++j) {
        const Taps& taps = m_vTapY[static_cast<size_t>(j)];
        const int16_t* pR[4];
        for (int k = 0; k < 4; ++k)
            pR[k] = &m_vRows[uStride * (taps.iFirst - iRow0 + k)];
        uint8_t* pDest = reinterpret_cast<uint8_t*>(pOut + static_cast<std::ptrdiff_t>(j - iY0) * iOutPitch);
        DownRow(pR, taps, bWide ? DownRowWide(pR, taps, uStride, pDest) : 0, uStride, pDest);
    }
}
