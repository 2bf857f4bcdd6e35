// GdiIconDrawing.cpp — drawing icons through their alpha, at their own size or stretched (bilinear).
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "WinGdi.h"
#include "internal/GdiObjects.h"

namespace {

// DrawIcon passes this for both sides, so an icon stored at another size is resampled to it.
constexpr int STANDARD_ICON_SIDE = 32;

// out = (src x a + dst x (255 - a) + 127) / 255 per channel, with src x a already in the sample.
inline uint32_t Blend(uint32_t uDst, const uint32_t auSample[4])
{
    // With a = 128, a source channel of 200 arrives as 25600; over a destination of 100 that gives
    // (25600 + 12700 + 127) / 255 = 150. The top byte of the result is zero.
    const uint32_t a = auSample[3];
    const uint32_t uInverse = 255 - a;
    uint32_t r = (auSample[0] + ((uDst >> 16) & 0xFF) * uInverse + 127) / 255;
    uint32_t g = (auSample[1] + ((uDst >> 8) & 0xFF) * uInverse + 127) / 255;
    uint32_t b = (auSample[2] + (uDst & 0xFF) * uInverse + 127) / 255;
    r = std::min<uint32_t>(r, 255);
    g = std::min<uint32_t>(g, 255);
    b = std::min<uint32_t>(b, 255);
    return (r << 16) | (g << 8) | b;
}

// Axis tables kept between calls, so that drawing allocates only when a larger icon than ever before comes.
std::vector<GdiAxisStep>& AxisTable(int iWhich, size_t cNeeded)
{
    static std::vector<GdiAxisStep> s_avTables[2];
    std::vector<GdiAxisStep>& vTable = s_avTables[iWhich];
    // Tables grow but never shrink, so entries past cNeeded may be left from an earlier call; the
    // caller must go by its own count. Columns and rows use separate tables because both are in
    // use at once.
    if (vTable.size() < cNeeded)
        vTable.resize(cNeeded);
    return vTable;
}

}  // namespace

// Each step names two neighbouring source pixels and the weight of the second in 1/256. iTarget
// must not be zero. For 32 pixels stretched to 64, target pixel 1 maps to 16384: i0 = 0, i1 = 1, w
// = 64.
void GdiIconAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps)
{
    // Target pixel centres mapped onto the source, in 1/65536 pixels: (2i + 1) x source / (2 x target) - 1/2.
    const int64_t iLast = static_cast<int64_t>(iSource - 1) << 16;
    for (int k = 0; k < iCount; ++k) {
        const int64_t i = iFirst + k;
        int64_t iPos = ((2 * i + 1) * iSource * 65536) / (2 * static_cast<int64_t>(iTarget)) - 32768;
        // Outer target pixels can map beyond the first or last source centre (pixel 0 above gives
        // -16384); clamping before the split keeps both indices inside the icon.
        iPos = std::max<int64_t>(0, std::min(iPos, iLast));
        GdiAxisStep& step = pSteps[k];
        step.i0 = static_cast<int>(iPos >> 16);
        step.i1 = std::min(step.i0 + 1, iSource - 1);
        step.w = static_cast<uint32_t>((iPos & 0xFFFF) >> 8);
    }
}

BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT uFlags)
{
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    SDL_Surface* pTarget = GdiDcSurface(hDC);
    // Zero sizes pass this check because they are replaced by the icon's own below.
    if (pIcon == nullptr || GdiLookupDc(hDC) == nullptr || (uFlags & DI_IMAGE) == 0 || cx < 0 || cy < 0)
        return FALSE;
    if (cx == 0)
        cx = pIcon->iWidth;
    if (cy == 0)
        cy = pIcon->iHeight;
    if (pTarget == nullptr)
        return TRUE;
    // The part of the cx x cy rectangle at (x, y) that lies on the surface, relative to that rectangle.
    const int64_t iLeft = std::max<int64_t>(0, -static_cast<int64_t>(x));
    const int64_t iTop = std::max<int64_t>(0, -static_cast<int64_t>(y));
    // 64-bit arithmetic keeps extreme positions from overflowing. With x = -10, cx = 32 and a wide
    // enough surface, columns 10 to 31 remain.
    const int64_t iRight = std::min<int64_t>(cx, static_cast<int64_t>(pTarget->w) - x);
    const int64_t iBottom = std::min<int64_t>(cy, static_cast<int64_t>(pTarget->h) - y);
    if (iLeft >= iRight || iTop >= iBottom)
        return TRUE;
    const int iCols = static_cast<int>(iRight - iLeft);
    const int iRows = static_cast<int>(iBottom - iTop);
    std::vector<GdiAxisStep>& vX = AxisTable(0, iCols);
    std::vector<GdiAxisStep>& vY = AxisTable(1, iRows);
    // Starting at iLeft while scaling by the full cx keeps a clipped icon aligned with its
    // unclipped picture.
    GdiIconAxis(pIcon->iWidth, cx, static_cast<int>(iLeft), iCols, vX.data());
    GdiIconAxis(pIcon->iHeight, cy, static_cast<int>(iTop), iRows, vY.data());
    const bool bUnstretched = cx == pIcon->iWidth && cy == pIcon->iHeight;
    for (int j = 0; j < iRows; ++j) {
        uint32_t* pDst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pTarget->pixels) +
                                                     (y + iTop + j) * static_cast<int64_t>(pTarget->pitch)) +
                         (x + iLeft);
        if (bUnstretched) {
            // At equal sizes each axis step has i0 = i and w = 0, so stored samples can be read
            // consecutively, four values per pixel.
            const uint16_t* pSrc = pIcon->vPremultiplied.data() +
                                   (static_cast<size_t>(vY[j].i0) * pIcon->iWidth + vX[0].i0) * 4;
            for (int i = 0; i < iCols; ++i, pSrc += 4) {
                const uint32_t a = pSrc[3];
                if (a == 0)
                    continue;
                const uint32_t auSample[4] = {pSrc[0], pSrc[1], pSrc[2], a};
                pDst[i] = Blend(pDst[i], auSample);
            }
        } else {
            for (int i = 0; i < iCols; ++i) {
                uint32_t auSample[4];
                GdiSampleIcon(*pIcon, vX[i], vY[j], auSample);
                if (auSample[3] == 0 && auSample[0] == 0 && auSample[1] == 0 && auSample[2] == 0)
                    continue;
                pDst[i] = Blend(pDst[i], auSample);
            }
        }
    }
    // Reached only when the clipped rectangle is not empty; the earlier returns report no change.
    GdiDcChanged(hDC);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    // The size is given explicitly, since zero would select the icon's own.
    return DrawIconEx(hDC, x, y, hIcon, STANDARD_ICON_SIDE, STANDARD_ICON_SIDE, 0, nullptr, DI_NORMAL);
}
