// PictureFit.cpp — fitting a packed RGB picture into a frame: the decoder's shrink, the place, the scaling.
#include "jpeg/PictureFit.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace {
// Pixels [*pFrom, *pTo) of iSource that the shrunk pixel i of iFit covers; never empty.
void Span(unsigned int i, unsigned int uiSource, unsigned int uiFit, unsigned int* pFrom, unsigned int* pTo)
{
    *pFrom = static_cast<unsigned int>(uint64_t(i) * uiSource / uiFit);
    *pTo = static_cast<unsigned int>(uint64_t(i + 1) * uiSource / uiFit);
    if (*pTo <= *pFrom)
        *pTo = *pFrom + 1;
}

// Shrinking (or keeping the size): each fitted pixel is the rounded mean of the source pixels it covers.
void Shrink(const unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight, unsigned char* pOut,
            size_t cbOutRow, unsigned int uiFitWidth, unsigned int uiFitHeight)
{
    std::vector<unsigned int> vFrom(uiFitWidth), vTo(uiFitWidth);
    for (unsigned int x = 0; x < uiFitWidth; ++x)
        Span(x, uiWidth, uiFitWidth, &vFrom[x], &vTo[x]);
    for (unsigned int y = 0; y < uiFitHeight; ++y) {
        unsigned int uiTop, uiBottom;
        Span(y, uiHeight, uiFitHeight, &uiTop, &uiBottom);
        unsigned char* pDest = pOut + y * cbOutRow;
        for (unsigned int x = 0; x < uiFitWidth; ++x, pDest += 3) {
            uint64_t aSum[3] = {0, 0, 0};
            for (unsigned int sy = uiTop; sy < uiBottom; ++sy) {
                const unsigned char* pSrc = pRgb + (size_t(sy) * uiWidth + vFrom[x]) * 3;
                for (unsigned int sx = vFrom[x]; sx < vTo[x]; ++sx, pSrc += 3) {
                    aSum[0] += pSrc[0];
                    aSum[1] += pSrc[1];
                    aSum[2] += pSrc[2];
                }
            }
            uint64_t uCount = uint64_t(uiBottom - uiTop) * (vTo[x] - vFrom[x]);
            for (int c = 0; c < 3; ++c)
                pDest[c] = static_cast<unsigned char>((aSum[c] + uCount / 2) / uCount);
        }
    }
}

// Where fitted pixel i of uiFit samples a picture of uiSource pixels, pixel centres aligned: the pixel to the
// left of (or on) that spot and the weight of the one after it, in 1/256.
void Sample(unsigned int i, unsigned int uiSource, unsigned int uiFit, unsigned int* pLeft, unsigned int* pWeight)
{
    int64_t iSpot = ((2 * int64_t(i) + 1) * uiSource * 256) / (2 * int64_t(uiFit)) - 128; // in 1/256 pixel
    if (iSpot < 0)
        iSpot = 0;
    int64_t iLast = (int64_t(uiSource) - 1) * 256;
    if (iSpot > iLast)
        iSpot = iLast;
    *pLeft = static_cast<unsigned int>(iSpot / 256);
    *pWeight = static_cast<unsigned int>(iSpot % 256);
}

// Enlarging: each fitted pixel interpolated between the four source pixels around the spot it shows.
void Enlarge(const unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight, unsigned char* pOut,
             size_t cbOutRow, unsigned int uiFitWidth, unsigned int uiFitHeight)
{
    std::vector<unsigned int> vLeft(uiFitWidth), vWeight(uiFitWidth);
    for (unsigned int x = 0; x < uiFitWidth; ++x)
        Sample(x, uiWidth, uiFitWidth, &vLeft[x], &vWeight[x]);
    for (unsigned int y = 0; y < uiFitHeight; ++y) {
        unsigned int uiTop, uiWeightY;
        Sample(y, uiHeight, uiFitHeight, &uiTop, &uiWeightY);
        unsigned int uiBelow = uiTop + 1 < uiHeight ? uiTop + 1 : uiTop;
        const unsigned char* pRow0 = pRgb + size_t(uiTop) * uiWidth * 3;
        const unsigned char* pRow1 = pRgb + size_t(uiBelow) * uiWidth * 3;
        unsigned char* pDest = pOut + y * cbOutRow;
        for (unsigned int x = 0; x < uiFitWidth; ++x, pDest += 3) {
            unsigned int x0 = vLeft[x], x1 = x0 + 1 < uiWidth ? x0 + 1 : x0, wx = vWeight[x];
            for (int c = 0; c < 3; ++c) {
                unsigned int uiTopMix = pRow0[x0 * 3 + c] * (256 - wx) + pRow0[x1 * 3 + c] * wx;
                unsigned int uiBottomMix = pRow1[x0 * 3 + c] * (256 - wx) + pRow1[x1 * 3 + c] * wx;
                unsigned int uiMix = uiTopMix * (256 - uiWeightY) + uiBottomMix * uiWeightY;
                pDest[c] = static_cast<unsigned char>((uiMix + 32768) >> 16);
            }
        }
    }
}
} // namespace

void PictureFitPlace(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBoxWidth, unsigned int uiBoxHeight,
                     unsigned int* puiLeft, unsigned int* puiTop, unsigned int* puiFitWidth, unsigned int* puiFitHeight)
{
    *puiLeft = *puiTop = *puiFitWidth = *puiFitHeight = 0;
    if (uiWidth == 0 || uiHeight == 0 || uiBoxWidth == 0 || uiBoxHeight == 0)
        return;
    uint64_t uFitWidth, uFitHeight;
    if (uint64_t(uiWidth) * uiBoxHeight >= uint64_t(uiHeight) * uiBoxWidth) {
        uFitWidth = uiBoxWidth; // as wide as the box, or wider in its proportions
        uFitHeight = (uint64_t(uiHeight) * uiBoxWidth + uiWidth / 2) / uiWidth;
    } else {
        uFitHeight = uiBoxHeight;
        uFitWidth = (uint64_t(uiWidth) * uiBoxHeight + uiHeight / 2) / uiHeight;
    }
    uFitWidth = uFitWidth < 1 ? 1 : (uFitWidth > uiBoxWidth ? uiBoxWidth : uFitWidth);
    uFitHeight = uFitHeight < 1 ? 1 : (uFitHeight > uiBoxHeight ? uiBoxHeight : uFitHeight);
    *puiFitWidth = static_cast<unsigned int>(uFitWidth);
    *puiFitHeight = static_cast<unsigned int>(uFitHeight);
    *puiLeft = (uiBoxWidth - *puiFitWidth) / 2;
    *puiTop = (uiBoxHeight - *puiFitHeight) / 2;
}

unsigned int PictureFitDecodeEighths(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBoxWidth,
                                     unsigned int uiBoxHeight)
{
    unsigned int uiLeft, uiTop, uiFitWidth, uiFitHeight;
    PictureFitPlace(uiWidth, uiHeight, uiBoxWidth, uiBoxHeight, &uiLeft, &uiTop, &uiFitWidth, &uiFitHeight);
    // The decoder's size at n eighths is the size times n / 8, rounded up.
    for (unsigned int n = 1; n < 8; ++n)
        if ((uint64_t(uiWidth) * n + 7) / 8 >= uiFitWidth && (uint64_t(uiHeight) * n + 7) / 8 >= uiFitHeight)
            return n;
    return 8;
}

unsigned char* PictureFitRGB(const unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiBoxWidth, unsigned int uiBoxHeight)
{
    if (uiBoxWidth == 0 || uiBoxHeight == 0 || uint64_t(uiBoxWidth) * uiBoxHeight > SIZE_MAX / 3)
        return nullptr;
    const size_t cbRow = size_t(uiBoxWidth) * 3;
    unsigned char* pOut = new (std::nothrow) unsigned char[cbRow * uiBoxHeight](); // black
    if (pOut == nullptr || pRgb == nullptr)
        return pOut;
    unsigned int uiLeft, uiTop, uiFitWidth, uiFitHeight;
    PictureFitPlace(uiWidth, uiHeight, uiBoxWidth, uiBoxHeight, &uiLeft, &uiTop, &uiFitWidth, &uiFitHeight);
    if (uiFitWidth == 0 || uiFitHeight == 0)
        return pOut;
    unsigned char* pFit = pOut + size_t(uiTop) * cbRow + size_t(uiLeft) * 3;
    if (uiFitWidth <= uiWidth)
        Shrink(pRgb, uiWidth, uiHeight, pFit, cbRow, uiFitWidth, uiFitHeight);
    else
        Enlarge(pRgb, uiWidth, uiHeight, pFit, cbRow, uiFitWidth, uiFitHeight);
    return pOut;
}
