// Damage.cpp — regions of changed pixels, what each surface knows of the changes to its pixels, and when two
// ops draw the same.
#include <algorithm>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include <windows.h>

namespace {

// Notes kept per surface before the oldest two are merged.
constexpr size_t MOST_NOTES = 32;

int64_t Area(const RECT& rc)
{
    return static_cast<int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
}

RECT Bounds(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Within(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

uint64_t GdiNextSerial()
{
    static uint64_t s_uSerials = 0;
    return ++s_uSerials;
}

void GdiRegionAdd(GdiRegion& region, const RECT& rcAdded)
{
    if (GdiRectEmpty(rcAdded))
        return;
    std::vector<RECT>& v = region.vRects;
    // Whatever the new rectangle overlaps joins it, until it overlaps nothing: the rectangles stay disjoint.
    RECT rc = rcAdded;
    for (size_t i = 0; i < v.size();) {
        if (Within(rc, v[i]))
            return;
        if (GdiRectsOverlap(rc, v[i])) {
            rc = Bounds(rc, v[i]);
            v[i] = v.back();
            v.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    v.push_back(rc);
    while (v.size() > GDI_REGION_MOST) {
        // The pair whose bounding box covers the least more than the two do.
        size_t iBest = 0, jBest = 1;
        int64_t iBestGrowth = INT64_MAX;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                const int64_t iGrowth = Area(Bounds(v[i], v[j])) - Area(v[i]) - Area(v[j]);
                if (iGrowth < iBestGrowth) {
                    iBestGrowth = iGrowth;
                    iBest = i;
                    jBest = j;
                }
            }
        const RECT rcMerged = Bounds(v[iBest], v[jBest]);
        v.erase(v.begin() + static_cast<ptrdiff_t>(jBest));
        v.erase(v.begin() + static_cast<ptrdiff_t>(iBest));
        GdiRegionAdd(region, rcMerged);
    }
}

int64_t GdiRegionArea(const GdiRegion& region)
{
    int64_t iArea = 0;
    for (const RECT& rc : region.vRects)
        iArea += Area(rc);
    return iArea;
}

void GdiTrackChange(GdiSurfaceTrack& track, const RECT& rcChanged)
{
    const RECT rc = GdiRectIntersection(rcChanged, RECT{0, 0, track.iWidth, track.iHeight});
    if (GdiRectEmpty(rc))
        return;
    ++track.uGeneration;
    if (Area(rc) == static_cast<int64_t>(track.iWidth) * track.iHeight)
        track.vNotes.clear();
    // A change over the whole of the last one's rectangle takes its place: whoever saw neither gets this one.
    while (!track.vNotes.empty() && Within(track.vNotes.back().rc, rc))
        track.vNotes.pop_back();
    if (track.vNotes.size() >= MOST_NOTES) {
        // The two oldest become one, as new as the newer: whoever saw neither gets both, and more.
        track.vNotes[1].rc = Bounds(track.vNotes[0].rc, track.vNotes[1].rc);
        track.vNotes.erase(track.vNotes.begin());
    }
    track.vNotes.push_back(GdiDamageNote{rc, track.uGeneration});
}

bool GdiTrackChangesSince(const GdiSurfaceTrack& track, uint64_t uSince, GdiRegion& region, int dx, int dy)
{
    if (uSince < track.uKnownAfter || uSince > track.uGeneration)
        return false;
    for (auto it = track.vNotes.rbegin(); it != track.vNotes.rend() && it->uGeneration > uSince; ++it)
        GdiRegionAdd(region, RECT{it->rc.left + dx, it->rc.top + dy, it->rc.right + dx, it->rc.bottom + dy});
    return true;
}

void GdiTrackForget(GdiSurfaceTrack& track)
{
    ++track.uGeneration;
    track.uKnownAfter = track.uGeneration;
    track.vNotes.clear();
}

bool GdiSameOp(const GdiOp& a, const GdiOp& b)
{
    return a.kind == b.kind && a.rcDest.left == b.rcDest.left && a.rcDest.top == b.rcDest.top &&
           a.rcDest.right == b.rcDest.right && a.rcDest.bottom == b.rcDest.bottom && a.xSource == b.xSource &&
           a.ySource == b.ySource && a.uValue == b.uValue && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy &&
           a.uSource == b.uSource && a.uSourceGeneration == b.uSourceGeneration;
}
