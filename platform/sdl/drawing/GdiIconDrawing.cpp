// GdiIconDrawing.cpp — the raster op that draws an icon through its alpha, at its own size or stretched
// (bilinear), and the stretched sizes each icon keeps.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// Stretched sizes kept per icon, and the largest kept: a ball breathes through a dozen heights.
constexpr size_t MAX_SCALED_SIZES = 16;
constexpr int64_t MAX_SCALED_PIXELS = 128 * 128;

// Axis tables and row terms kept between calls, so that drawing allocates only when a larger icon than ever
// before comes.
std::vector<GdiAxisStep>& AxisTable(int iWhich, size_t cNeeded)
{
    static std::vector<GdiAxisStep> s_avTables[2];
    std::vector<GdiAxisStep>& vTable = s_avTables[iWhich];
    if (vTable.size() < cNeeded)
        vTable.resize(cNeeded);
    return vTable;
}

std::vector<uint16_t>& RowTerms(int iWhich, size_t cNeeded)
{
    static std::vector<uint16_t> s_avTerms[2];
    std::vector<uint16_t>& vTerms = s_avTerms[iWhich];
    if (vTerms.size() < cNeeded)
        vTerms.resize(cNeeded);
    return vTerms;
}

// Icons that keep stretched sizes.
std::vector<GdiIcon*> g_vStretched;

// The icon's blend image at cx x cy, made the first time that size is drawn and kept among the icon's recent
// sizes. Null for a size too large to keep.
const GdiBlendImage* ScaledImage(GdiIcon& icon, int cx, int cy)
{
    static uint64_t s_uUses = 0;
    if (static_cast<int64_t>(cx) * cy > MAX_SCALED_PIXELS)
        return nullptr;
    ++s_uUses;
    if (icon.vScaled.empty())
        g_vStretched.push_back(&icon);
    icon.uScaledRound = GdiRound();
    for (GdiScaledIcon& scaled : icon.vScaled)
        if (scaled.cx == cx && scaled.cy == cy) {
            scaled.uLastUse = s_uUses;
            return &scaled.image;
        }
    GdiScaledIcon* pScaled = nullptr;
    if (icon.vScaled.size() < MAX_SCALED_SIZES) {
        icon.vScaled.reserve(MAX_SCALED_SIZES);
        icon.vScaled.emplace_back();
        pScaled = &icon.vScaled.back();
    } else {
        pScaled =
            &*std::min_element(icon.vScaled.begin(), icon.vScaled.end(),
                               [](const GdiScaledIcon& a, const GdiScaledIcon& b) { return a.uLastUse < b.uLastUse; });
    }
    pScaled->cx = cx;
    pScaled->cy = cy;
    pScaled->uLastUse = s_uUses;
    GdiStretchBlendImage(icon, cx, cy, pScaled->image);
    return &pScaled->image;
}

} // namespace

void GdiReleaseIdleIconSizes(uint64_t uRound)
{
    for (size_t i = 0; i < g_vStretched.size();) {
        GdiIcon* pIcon = g_vStretched[i];
        if (uRound - pIcon->uScaledRound <= GDI_IDLE_ICON_ROUNDS) {
            ++i;
            continue;
        }
        std::vector<GdiScaledIcon>().swap(pIcon->vScaled);
        g_vStretched.erase(g_vStretched.begin() + static_cast<ptrdiff_t>(i));
    }
}

void GdiForgetIconSizes(GdiIcon* pIcon)
{
    g_vStretched.erase(std::remove(g_vStretched.begin(), g_vStretched.end(), pIcon), g_vStretched.end());
}

namespace {

// Blends the part iLeft .. iLeft + iCols - 1, iTop .. iTop + iRows - 1 of an image placed at (x, y).
void DrawImage(SDL_Surface* pTarget, const GdiBlendImage& image, int x, int y, int iLeft, int iTop, int iCols,
               int iRows)
{
    uint32_t* pCorner = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pTarget->pixels) +
                                                    (static_cast<int64_t>(y) + iTop) * pTarget->pitch) +
                        (static_cast<int64_t>(x) + iLeft);
    if (image.bUniform) {
        GdiBlendRectUniform(pCorner, pTarget->pitch, iCols, iRows, image.auAdd, image.auMul);
        return;
    }
    // Two passes: the first asks for the target's runs (rows far apart, whose loads can then overlap), the
    // second blends them.
    for (int iPass = 0; iPass < 2; ++iPass)
        for (int j = iTop; j < iTop + iRows; ++j) {
            const GdiRun& run = image.vRows[j];
            const int iBegin = std::max(run.iBegin, iLeft);
            const int iEnd = std::min(run.iEnd, iLeft + iCols);
            if (iBegin >= iEnd)
                continue;
            uint32_t* pDst = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pCorner) +
                                                         static_cast<int64_t>(j - iTop) * pTarget->pitch) +
                             (iBegin - iLeft);
            if (iPass == 0) {
                GdiPrefetchRows(pDst, pTarget->pitch, iEnd - iBegin, 1);
                continue;
            }
            const size_t iFirst = image.vRowTerms[j] + static_cast<size_t>(iBegin - run.iBegin) * 4;
            GdiBlendRow(pDst, image.vAdd.data() + iFirst, image.vMul.data() + iFirst, iEnd - iBegin);
        }
}

// A stretched icon too large to keep: each visible row is sampled and blended on its own.
void DrawStretched(SDL_Surface* pTarget, const GdiIcon& icon, int x, int y, int cx, int cy, int iLeft, int iTop,
                   int iCols, int iRows)
{
    std::vector<GdiAxisStep>& vX = AxisTable(0, iCols);
    std::vector<GdiAxisStep>& vY = AxisTable(1, iRows);
    GdiIconNearestAxis(icon.iWidth, cx, iLeft, iCols, vX.data());
    GdiIconNearestAxis(icon.iHeight, cy, iTop, iRows, vY.data());
    uint16_t* pAdd = RowTerms(0, static_cast<size_t>(iCols) * 4).data();
    uint16_t* pMul = RowTerms(1, static_cast<size_t>(iCols) * 4).data();
    for (int j = 0; j < iRows; ++j) {
        for (int i = 0; i < iCols; ++i) {
            uint32_t auSample[4];
            GdiSampleIcon(icon, vX[i], vY[j], auSample);
            GdiBlendTerms(auSample, pAdd + 4 * i, pMul + 4 * i);
        }
        uint32_t* pDst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pTarget->pixels) +
                                                     (static_cast<int64_t>(y) + iTop + j) * pTarget->pitch) +
                         (static_cast<int64_t>(x) + iLeft);
        GdiBlendRow(pDst, pAdd, pMul, iCols);
    }
}

} // namespace

void GdiStretchBlendImage(const GdiIcon& icon, int iWidth, int iHeight, GdiBlendImage& image)
{
    const size_t cTerms = static_cast<size_t>(iWidth) * iHeight * 4;
    uint16_t* pAdd = RowTerms(0, cTerms).data();
    uint16_t* pMul = RowTerms(1, cTerms).data();
    std::vector<GdiAxisStep>& vX = AxisTable(0, iWidth);
    std::vector<GdiAxisStep>& vY = AxisTable(1, iHeight);
    GdiIconNearestAxis(icon.iWidth, iWidth, 0, iWidth, vX.data());
    GdiIconNearestAxis(icon.iHeight, iHeight, 0, iHeight, vY.data());
    for (int j = 0; j < iHeight; ++j)
        for (int i = 0; i < iWidth; ++i) {
            uint32_t auSample[4];
            GdiSampleIcon(icon, vX[i], vY[j], auSample);
            const size_t iAt = (static_cast<size_t>(j) * iWidth + i) * 4;
            GdiBlendTerms(auSample, pAdd + iAt, pMul + iAt);
        }
    GdiFillBlendImage(image, iWidth, iHeight, pAdd, pMul);
    // Only icons loaded large need this much; their one-time working memory is not kept.
    if (cTerms > static_cast<size_t>(MAX_SCALED_PIXELS) * 4)
        for (int k = 0; k < 2; ++k)
            std::vector<uint16_t>().swap(RowTerms(k, 0));
}

void GdiIconAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps)
{
    // Target pixel centres mapped onto the source, in 1/65536 pixels: (2i + 1) x source / (2 x target) - 1/2.
    const int64_t iLast = static_cast<int64_t>(iSource - 1) << 16;
    for (int k = 0; k < iCount; ++k) {
        const int64_t i = iFirst + k;
        int64_t iPos = ((2 * i + 1) * iSource * 65536) / (2 * static_cast<int64_t>(iTarget)) - 32768;
        iPos = std::max<int64_t>(0, std::min(iPos, iLast));
        GdiAxisStep& step = pSteps[k];
        step.i0 = static_cast<int>(iPos >> 16);
        step.i1 = std::min(step.i0 + 1, iSource - 1);
        step.w = static_cast<uint32_t>((iPos & 0xFFFF) >> 8);
    }
}

void GdiIconNearestAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps)
{
    // The source pixel that holds the target pixel's centre: (2i + 1) x source / (2 x target), rounded down.
    for (int k = 0; k < iCount; ++k) {
        const int64_t i = iFirst + k;
        const int64_t iPixel = ((2 * i + 1) * iSource) / (2 * static_cast<int64_t>(iTarget));
        GdiAxisStep& step = pSteps[k];
        step.i0 = step.i1 = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(iPixel, iSource - 1)));
        step.w = 0;
    }
}

const GdiBlendImage* GdiIconImage(GdiIcon& icon, int cx, int cy)
{
    return cx == icon.iWidth && cy == icon.iHeight ? &icon.image : ScaledImage(icon, cx, cy);
}

void GdiRunIcon(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip)
{
    const RECT rc = GdiRectIntersection(op.rcDest, rcClip);
    if (GdiRectEmpty(rc))
        return;
    // The part of the cx x cy rectangle at (x, y) to draw, relative to that rectangle.
    const int iLeft = rc.left - op.x, iTop = rc.top - op.y;
    const int iCols = rc.right - rc.left, iRows = rc.bottom - rc.top;
    if (const GdiBlendImage* pImage = GdiIconImage(*op.pIcon, op.cx, op.cy))
        DrawImage(pSurface, *pImage, op.x, op.y, iLeft, iTop, iCols, iRows);
    else
        DrawStretched(pSurface, *op.pIcon, op.x, op.y, op.cx, op.cy, iLeft, iTop, iCols, iRows);
}
