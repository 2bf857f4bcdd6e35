// TileBatch.cpp — uniform tiles drawn one after another into a bitmap, blended together in one pass over
// the rows they cover, each pixel once, with the same result as one tile after another.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include "platform/sdl/drawing/framediff/TileBatch.h"
#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

// Tiles of one size and one blend that lie on one grid: the cells of the grid over the surface that hold one.
struct TileBatch {
    GdiBitmap* pTarget = nullptr; // null: nothing waits
    uint16_t auAdd[4] = {};
    uint16_t auMul[4] = {};
    int cx = 0, cy = 0; // a tile's size, the grid's step
    int xOrigin = 0;    // the grid's first column, in (-cx, 0]
    int yOrigin = 0;    // its first row, in (-cy, 0]
    int iColumns = 0, iRows = 0;
    std::vector<uint8_t> vCells; // row by row
};
TileBatch g_batch;

int FloorMod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

bool SameTerms(const TileBatch& batch, const GdiBlendImage& image)
{
    return std::memcmp(batch.auAdd, image.auAdd, sizeof batch.auAdd) == 0 &&
           std::memcmp(batch.auMul, image.auMul, sizeof batch.auMul) == 0;
}

bool OnGrid(const TileBatch& batch, GdiBitmap* pBitmap, const GdiOp& op, const GdiBlendImage& image)
{
    return batch.pTarget == pBitmap && batch.cx == op.cx && batch.cy == op.cy && SameTerms(batch, image) &&
           FloorMod(op.x - batch.xOrigin, batch.cx) == 0 && FloorMod(op.y - batch.yOrigin, batch.cy) == 0;
}

void Begin(GdiBitmap* pBitmap, const GdiOp& op, const GdiBlendImage& image)
{
    TileBatch& b = g_batch;
    b.pTarget = pBitmap;
    std::memcpy(b.auAdd, image.auAdd, sizeof b.auAdd);
    std::memcpy(b.auMul, image.auMul, sizeof b.auMul);
    b.cx = op.cx;
    b.cy = op.cy;
    const int xMod = FloorMod(op.x, op.cx), yMod = FloorMod(op.y, op.cy);
    b.xOrigin = xMod == 0 ? 0 : xMod - op.cx;
    b.yOrigin = yMod == 0 ? 0 : yMod - op.cy;
    b.iColumns = (pBitmap->pSurface->w - b.xOrigin + op.cx - 1) / op.cx;
    b.iRows = (pBitmap->pSurface->h - b.yOrigin + op.cy - 1) / op.cy;
    b.vCells.assign(static_cast<size_t>(b.iColumns) * b.iRows, 0);
}

} // namespace

bool GdiBatchTile(GdiBitmap* pBitmap, const GdiOp& op, const GdiBlendImage& image)
{
    if (op.cx <= 0 || op.cy <= 0)
        return false;
    if (!OnGrid(g_batch, pBitmap, op, image)) {
        GdiFlushTiles(nullptr);
        Begin(pBitmap, op, image);
    }
    // A tile that touches the surface lies in a cell of the grid (its left is above the grid's first column).
    const int iColumn = (op.x - g_batch.xOrigin) / g_batch.cx;
    const int iRow = (op.y - g_batch.yOrigin) / g_batch.cy;
    if (iColumn < 0 || iRow < 0 || iColumn >= g_batch.iColumns || iRow >= g_batch.iRows)
        return false;
    size_t iCell = static_cast<size_t>(iRow) * g_batch.iColumns + iColumn;
    if (g_batch.vCells[iCell] != 0) {
        // A second layer over the same cell: the first is blended before it.
        GdiFlushTiles(nullptr);
        Begin(pBitmap, op, image);
    }
    g_batch.vCells[iCell] = 1;
    return true;
}

void GdiFlushTiles(GdiBitmap* pBitmap)
{
    TileBatch& b = g_batch;
    if (b.pTarget == nullptr || (pBitmap != nullptr && pBitmap != b.pTarget))
        return;
    SDL_Surface* pSurface = b.pTarget->pSurface;
    b.pTarget = nullptr;
    for (int iRow = 0; iRow < b.iRows; ++iRow) {
        const int yTop = std::max(0, b.yOrigin + iRow * b.cy);
        const int yBottom = std::min(pSurface->h, b.yOrigin + (iRow + 1) * b.cy);
        const uint8_t* pCells = b.vCells.data() + static_cast<size_t>(iRow) * b.iColumns;
        for (int c = 0; c < b.iColumns;) {
            if (pCells[c] == 0) {
                ++c;
                continue;
            }
            // A run of neighbouring tiles is blended as one rectangle.
            int cEnd = c;
            while (cEnd < b.iColumns && pCells[cEnd] != 0)
                ++cEnd;
            const int xLeft = std::max(0, b.xOrigin + c * b.cx);
            const int xRight = std::min(pSurface->w, b.xOrigin + cEnd * b.cx);
            if (xLeft < xRight && yTop < yBottom) {
                uint32_t* pCorner = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pSurface->pixels) +
                                                                static_cast<ptrdiff_t>(yTop) * pSurface->pitch) +
                                    xLeft;
                GdiBlendRectUniform(pCorner, pSurface->pitch, xRight - xLeft, yBottom - yTop, b.auAdd, b.auMul);
            }
            c = cEnd;
        }
    }
}

void GdiDropTiles(GdiBitmap* pBitmap)
{
    if (g_batch.pTarget == pBitmap)
        g_batch.pTarget = nullptr;
}
