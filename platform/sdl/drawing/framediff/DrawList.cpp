// DrawList.cpp — where each drawing op goes: into a bitmap's list, where it waits until the pixels are needed
// and then only what differs from the last frame's drawing is drawn again; or drawn at once, a copy copying only
// what changed since the last one. Also the switch that turns all of it off.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include "platform/sdl/drawing/framediff/TileBatch.h"
#include "platform/sdl/internal/GdiObjects.h"
#include "platform/sdl/internal/PlatformShared.h"
#include <windows.h>

namespace {

bool g_bTracking = true;
// A frame draws a few hundred ops at most; a list that grows past this is given up.
constexpr size_t MOST_OPS = 512;
// How far the comparison of two frames' ops looks ahead for an op drawn in one and not the other.
constexpr size_t LOOK_AHEAD = 8;
// When the rectangles to draw again cover more than this share of the surface (in tenths), all is drawn.
constexpr int64_t MOST_REDRAWN_TENTHS = 6;

// Bitmaps whose list waits to be drawn.
std::vector<GdiBitmap*> g_vWaiting;

RECT Whole(const GdiBitmap* pBitmap)
{
    return RECT{0, 0, pBitmap->pSurface->w, pBitmap->pSurface->h};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Unwait(GdiBitmap* pBitmap)
{
    g_vWaiting.erase(std::remove(g_vWaiting.begin(), g_vWaiting.end(), pBitmap), g_vWaiting.end());
}

bool Reads(const GdiBitmap* pWaiting, uint64_t uSerial)
{
    for (const GdiOp& op : pWaiting->list.vOps)
        if (op.uSource == uSerial)
            return true;
    return false;
}

// Draws every waiting list (other than pExcept's) that reads the source uSerial.
void SettleReaders(uint64_t uSerial, const GdiBitmap* pExcept)
{
    for (size_t i = 0; i < g_vWaiting.size();) {
        GdiBitmap* pWaiting = g_vWaiting[i];
        if (pWaiting != pExcept && Reads(pWaiting, uSerial)) {
            GdiSettle(pWaiting); // leaves the list
            i = 0;
        } else {
            ++i;
        }
    }
}

// An op drawn at once into a bitmap: a uniform tile may wait to be blended with others.
void RunNow(GdiBitmap* pBitmap, const GdiOp& op)
{
    if (op.kind == GdiOpKind::Icon && g_bTracking) {
        const GdiBlendImage* pImage = GdiIconImage(*op.pIcon, op.cx, op.cy);
        if (pImage != nullptr && pImage->bUniform && GdiBatchTile(pBitmap, op, *pImage))
            return;
    }
    GdiFlushTiles(pBitmap);
    GdiRunOp(pBitmap->pSurface, op, op.rcDest);
}

// Adds to the region every op of one list that the other has not: a common subsequence of the two is found by
// walking both and looking a few ops ahead for the next match. Pixels outside the region meet the same ops in
// the same order in both, so they are the same.
void Differences(const std::vector<GdiOp>& vOld, const std::vector<GdiOp>& vNew, GdiRegion& region)
{
    size_t i = 0, j = 0;
    while (i < vOld.size() && j < vNew.size()) {
        if (GdiSameOp(vOld[i], vNew[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t kOld = 0, kNew = 0; // how far ahead the other op comes again
        for (size_t k = 1; k <= LOOK_AHEAD && (kOld == 0 || kNew == 0); ++k) {
            if (kOld == 0 && i + k < vOld.size() && GdiSameOp(vOld[i + k], vNew[j]))
                kOld = k;
            if (kNew == 0 && j + k < vNew.size() && GdiSameOp(vOld[i], vNew[j + k]))
                kNew = k;
        }
        if (kOld != 0 && (kNew == 0 || kOld <= kNew)) {
            for (; kOld > 0; --kOld)
                GdiRegionAdd(region, vOld[i++].rcDest);
        } else if (kNew != 0) {
            for (; kNew > 0; --kNew)
                GdiRegionAdd(region, vNew[j++].rcDest);
        } else {
            GdiRegionAdd(region, vOld[i++].rcDest);
            GdiRegionAdd(region, vNew[j++].rcDest);
        }
    }
    for (; i < vOld.size(); ++i)
        GdiRegionAdd(region, vOld[i].rcDest);
    for (; j < vNew.size(); ++j)
        GdiRegionAdd(region, vNew[j].rcDest);
}

// A whole fill: the list begins anew. What the pixels hold now becomes the last frame's list, if they are
// described.
void StartList(GdiBitmap* pBitmap, uint32_t uBase)
{
    GdiFlushTiles(pBitmap);
    GdiDrawList& list = pBitmap->list;
    if (list.state == GdiListState::Drawn) {
        list.vLast.swap(list.vOps);
        list.uLastBase = list.uBase;
        list.bLastValid = true;
    } else if (list.state == GdiListState::None) {
        list.bLastValid = false;
    } // Fresh: nothing was drawn, the pixels still hold the last list
    list.vOps.clear();
    list.uBase = uBase;
    list.state = GdiListState::Fresh;
    if (std::find(g_vWaiting.begin(), g_vWaiting.end(), pBitmap) == g_vWaiting.end())
        g_vWaiting.push_back(pBitmap);
}

void GiveUpList(GdiBitmap* pBitmap)
{
    GdiSettle(pBitmap);
    GdiDrawList& list = pBitmap->list;
    list.state = GdiListState::None;
    list.vOps.clear();
    list.vLast.clear();
    list.bLastValid = false;
}

// A copy drawn at once: into a target that holds the same copy from before, only what changed since in the
// source or in the target is copied again.
void CopyNow(const GdiTarget& target, const GdiOp& op)
{
    GdiSurfaceTrack& track = *target.pTrack;
    const GdiSurfaceTrack& source = op.pBitmap->track;
    GdiCopyRecord& last = track.lastCopy;
    const int cx = op.rcDest.right - op.rcDest.left, cy = op.rcDest.bottom - op.rcDest.top;
    const bool bSameCopy = last.uSource == source.uSerial && last.x == op.rcDest.left && last.y == op.rcDest.top &&
                           last.xSource == op.xSource && last.ySource == op.ySource && last.cx == cx && last.cy == cy;
    GdiRegion region;
    if (g_bTracking && bSameCopy &&
        GdiTrackChangesSince(source, last.uSourceGeneration, region, op.rcDest.left - op.xSource,
                             op.rcDest.top - op.ySource) &&
        GdiTrackChangesSince(track, last.uGeneration, region)) {
        for (const RECT& rcChanged : region.vRects) {
            const RECT rc = GdiRectIntersection(rcChanged, op.rcDest);
            if (GdiRectEmpty(rc))
                continue;
            GdiRunOp(target.pSurface, op, rc);
            GdiChanged(target, rc);
        }
    } else {
        GdiRunOp(target.pSurface, op, op.rcDest);
        GdiChanged(target, op.rcDest);
    }
    last = GdiCopyRecord{op.rcDest.left, op.rcDest.top, op.xSource, op.ySource, cx, cy};
    last.uSource = source.uSerial;
    last.uSourceGeneration = source.uGeneration;
    last.uGeneration = track.uGeneration;
}

} // namespace

void GdiDraw(const GdiTarget& target, const GdiOp& op)
{
    GdiBitmap* pBitmap = target.pBitmap;
    if (pBitmap == nullptr || !g_bTracking) {
        // Windows never wait: the window layer presents their surfaces directly.
        if (pBitmap != nullptr && pBitmap->list.state != GdiListState::None)
            GiveUpList(pBitmap);
        if (op.kind == GdiOpKind::Copy) {
            CopyNow(target, op);
            return;
        }
        GdiRunOp(target.pSurface, op, op.rcDest);
        GdiChanged(target, op.rcDest);
        return;
    }
    if (!g_vWaiting.empty())
        SettleReaders(pBitmap->track.uSerial, pBitmap);
    GdiDrawList& list = pBitmap->list;
    if (op.kind == GdiOpKind::Fill && SameRect(op.rcDest, Whole(pBitmap))) {
        StartList(pBitmap, op.uValue);
        return;
    }
    if (list.state == GdiListState::Fresh && list.vOps.size() < MOST_OPS) {
        list.vOps.push_back(op);
        return;
    }
    if (list.state != GdiListState::None)
        GiveUpList(pBitmap);
    if (op.kind == GdiOpKind::Copy) {
        GdiFlushTiles(pBitmap);
        CopyNow(target, op);
        return;
    }
    RunNow(pBitmap, op);
    GdiTrackChange(pBitmap->track, op.rcDest);
}

void GdiSettle(GdiBitmap* pBitmap)
{
    GdiDrawList& list = pBitmap->list;
    if (list.state == GdiListState::Fresh) {
        Unwait(pBitmap);
        SDL_Surface* pSurface = pBitmap->pSurface;
        const RECT rcWhole = Whole(pBitmap);
        GdiRegion region;
        bool bAll = !list.bLastValid || list.uLastBase != list.uBase;
        if (!bAll) {
            Differences(list.vLast, list.vOps, region);
            bAll =
                GdiRegionArea(region) * 10 > MOST_REDRAWN_TENTHS * static_cast<int64_t>(rcWhole.right) * rcWhole.bottom;
        }
        if (bAll) {
            GdiRunFill(pSurface, rcWhole, list.uBase);
            for (const GdiOp& op : list.vOps)
                RunNow(pBitmap, op);
            GdiTrackChange(pBitmap->track, rcWhole);
        } else {
            // Only the rectangles where the frames differ: the fill there, then every op over them, clipped.
            for (const RECT& rc : region.vRects) {
                GdiRunFill(pSurface, rc, list.uBase);
                for (const GdiOp& op : list.vOps)
                    if (GdiRectsOverlap(op.rcDest, rc))
                        GdiRunOp(pSurface, op, rc);
                GdiTrackChange(pBitmap->track, rc);
            }
        }
        list.state = GdiListState::Drawn;
        list.vLast.clear();
        list.bLastValid = false;
    }
    GdiFlushTiles(pBitmap);
}

void GdiBeforeDirectChange(const GdiTarget& target)
{
    if (target.pBitmap == nullptr)
        return;
    if (!g_vWaiting.empty())
        SettleReaders(target.pBitmap->track.uSerial, target.pBitmap);
    GiveUpList(target.pBitmap);
}

void GdiChanged(const GdiTarget& target, const RECT& rc)
{
    GdiTrackChange(*target.pTrack, rc);
    if (target.hWnd != nullptr)
        PlatformWindowSurfaceChanged(target.hWnd);
}

void GdiBitmapGoes(GdiBitmap* pBitmap)
{
    Unwait(pBitmap);
    GdiDropTiles(pBitmap);
    pBitmap->list = GdiDrawList{};
    if (!g_vWaiting.empty())
        SettleReaders(pBitmap->track.uSerial, nullptr);
}

bool GdiSettleReadersOf(GdiBitmap* pBitmap)
{
    if (pBitmap->list.state != GdiListState::None)
        return false;
    if (!g_vWaiting.empty())
        SettleReaders(pBitmap->track.uSerial, pBitmap);
    return true;
}

void GdiIconGoes(GdiIcon* pIcon)
{
    if (!g_vWaiting.empty())
        SettleReaders(pIcon->uSerial, nullptr);
}

bool GdiSetDamageTracking(bool bOn)
{
    const bool bBefore = g_bTracking;
    if (!bOn)
        while (!g_vWaiting.empty())
            GdiSettle(g_vWaiting.back());
    GdiFlushTiles(nullptr);
    g_bTracking = bOn;
    return bBefore;
}

bool GdiDamageTracking()
{
    return g_bTracking;
}
