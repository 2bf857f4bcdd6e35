// FrameDiff.h — the frame-difference renderer: the drawing calls of a frame recorded, compared with the last
// frame's, and only the differences drawn, copied and presented.
//
// The scene redraws its whole 800 x 600 buffer every frame (a fill, then every picture, strand and ball), yet
// most of a frame repeats the last one. So a fill over a whole bitmap starts a list of ops; the copies, keyed
// copies and icons after it are only recorded. When something reads the bitmap (a copy out of it, GetPixel),
// the list is settled: compared with the last frame's list, and only the rectangles where the two differ are
// filled and drawn again. Every change of a surface's pixels is noted with its rectangle, so a copy into the
// window copies only what changed since the same copy last time, and the present uploads only the window's
// changed rectangles. Uniform tiles (the dissolve's squares) are blended together in one pass. The pixels are
// the same as drawing every call at once; GdiSetDamageTracking(false) does exactly that, for comparison.
//
// The GDI calls (GdiTransfers.cpp) and the bitmap and icon services call into this; it calls only the raster
// ops below it (GdiRunOp, GdiRunFill, GdiIconImage, GdiBlendRectUniform), and tells the window layer that a
// window's surface changed (PlatformWindowSurfaceChanged), which is how a change reaches the present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

struct SDL_Surface;
struct GdiBitmap;
struct GdiIcon;

// Serials name bitmaps, icons and windows' surfaces for good: an address can come back for a new object, a
// serial never does.
uint64_t GdiNextSerial();

// A short list of disjoint rectangles, none empty. When it would grow past GDI_REGION_MOST, the two rectangles
// whose bounding box adds the least area are merged, so it may cover more than was added, never less.
constexpr size_t GDI_REGION_MOST = 16;
struct GdiRegion {
    std::vector<RECT> vRects;
};
void GdiRegionAdd(GdiRegion& region, const RECT& rc);
int64_t GdiRegionArea(const GdiRegion& region);
inline bool GdiRectsOverlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
inline RECT GdiRectIntersection(const RECT& a, const RECT& b)
{
    return RECT{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
                a.bottom < b.bottom ? a.bottom : b.bottom};
}
inline bool GdiRectEmpty(const RECT& rc)
{
    return rc.left >= rc.right || rc.top >= rc.bottom;
}

// What is known about a surface's pixels over time. Every change of the pixels counts one more generation and
// notes the rectangle it touched, so that a copy or a present can ask what changed since a generation it saw.
// Notes are merged as they grow; a change over the whole surface forgets the ones before it.
struct GdiDamageNote {
    RECT rc;
    uint64_t uGeneration;
};
// A copy into a surface from a bitmap: cx x cy pixels from (xSource, ySource) of the source (known by its
// serial, at its generation uSourceGeneration) to (x, y), after which the target was at generation uGeneration.
struct GdiCopyRecord {
    int x = 0, y = 0, xSource = 0, ySource = 0, cx = 0, cy = 0;
    uint64_t uSource = 0; // 0: none
    uint64_t uSourceGeneration = 0;
    uint64_t uGeneration = 0;
};
struct GdiSurfaceTrack {
    uint64_t uSerial = GdiNextSerial();
    uint64_t uGeneration = 0;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<GdiDamageNote> vNotes; // oldest first
    uint64_t uKnownAfter = 0;          // every change after this generation is among the notes
    GdiCopyRecord lastCopy;            // the last copy into the surface
};
// One change of the pixels in rc (clipped to the surface): the next generation.
void GdiTrackChange(GdiSurfaceTrack& track, const RECT& rc);
// Adds to region what changed after generation uSince, moved by (dx, dy); false when that is no longer known.
bool GdiTrackChangesSince(const GdiSurfaceTrack& track, uint64_t uSince, GdiRegion& region, int dx = 0, int dy = 0);
// One change that nothing can tell the extent of: whatever asks next learns that everything may have changed.
void GdiTrackForget(GdiSurfaceTrack& track);

// One drawing call into a surface, as it is kept for comparing a frame's drawing with the last frame's.
enum class GdiOpKind : uint8_t { Fill, Copy, KeyedCopy, Icon };
struct GdiOp {
    GdiOpKind kind = GdiOpKind::Fill;
    RECT rcDest = {0, 0, 0, 0};       // the pixels it touches, inside the target
    int xSource = 0, ySource = 0;     // copies: the source pixel for rcDest's top left
    uint32_t uValue = 0;              // the fill's pixel, or the key of a keyed copy
    int x = 0, y = 0, cx = 0, cy = 0; // icons: where the whole icon is placed, and its drawn size
    uint64_t uSource = 0;             // the source's serial (bitmap or icon)
    uint64_t uSourceGeneration = 0;   // a bitmap source's generation
    GdiBitmap* pBitmap = nullptr;     // the source, alive while the op waits to be drawn
    GdiIcon* pIcon = nullptr;
};
// Same kind, place, size, value and source at the same generation: the two draw the same pixels.
bool GdiSameOp(const GdiOp& a, const GdiOp& b);

// What a bitmap's pixels are made of since its last fill over the whole surface: that fill's pixel, then the
// ops in order. Ops wait (are not drawn) until something reads the pixels or changes them otherwise; then only
// the rectangles where this frame's ops differ from the last frame's are drawn again.
enum class GdiListState : uint8_t {
    None,  // the pixels are not described: every op is drawn at once
    Fresh, // a whole fill began the list and nothing of it is drawn: the pixels still hold the last list
    Drawn, // the pixels hold the fill and every op of the list; any op but a whole fill gives the list up
};
struct GdiDrawList {
    GdiListState state = GdiListState::None;
    uint32_t uBase = 0;
    std::vector<GdiOp> vOps;
    bool bLastValid = false; // Fresh: the pixels hold uLastBase, then vLast, everywhere
    uint32_t uLastBase = 0;
    std::vector<GdiOp> vLast;
};

// Where a drawing call draws: the selected bitmap of a memory context, or a window's backing surface, with
// what is known about the surface's pixels.
struct GdiTarget {
    SDL_Surface* pSurface = nullptr;
    GdiBitmap* pBitmap = nullptr; // memory contexts
    HWND hWnd = nullptr;          // window contexts
    GdiSurfaceTrack* pTrack = nullptr;
};

// Drawing one op into a target: into a bitmap's list while one is kept (it waits there), gathered with other
// tiles of the same kind, or at once. Ops that a source or the target itself would no longer allow are drawn at
// once.
void GdiDraw(const GdiTarget& target, const GdiOp& op);
// A change that no op describes is about to be made to the target: what waits is drawn first, the bitmap's list
// is given up, and drawing that waits elsewhere and reads the bitmap is done.
void GdiBeforeDirectChange(const GdiTarget& target);
// The target's pixels changed in rc: one generation more; a window is told to present.
void GdiChanged(const GdiTarget& target, const RECT& rc);
// Everything that waits to be drawn into the bitmap is drawn.
void GdiSettle(GdiBitmap* pBitmap);
// The bitmap is going away: nothing waits in it any more, and what waits elsewhere and reads it is drawn now.
void GdiBitmapGoes(GdiBitmap* pBitmap);
// What waits elsewhere and reads the bitmap is drawn now. False when the bitmap is itself a target that waits
// (its list or tiles are under way).
bool GdiSettleReadersOf(GdiBitmap* pBitmap);
// The icon is going away: what waits anywhere and reads it is drawn now.
void GdiIconGoes(GdiIcon* pIcon);
// Damage tracking on (the default) or off, when every op is drawn at once, every copy and present is whole;
// gives the setting before. Turning it off draws everything that waits.
bool GdiSetDamageTracking(bool bOn);
bool GdiDamageTracking();

// What a window's backing surface has been through. Made anew when the window's surface is another one.
GdiSurfaceTrack* GdiWindowTrack(HWND hWnd, SDL_Surface* pSurface);

// The window's change notes, which the present takes: the rectangles of the window's backing surface pSurface
// that changed since the last call, so that a present uploads only those. False when that is not known (the
// first call for a surface, or the renderer is off): then everything may have changed. Either way the next
// call counts from now.
bool PlatformTakeWindowDamage(HWND hWnd, SDL_Surface* pSurface, std::vector<RECT>* pRects);
// The window is gone: what was known of its surface is forgotten.
void PlatformForgetWindowDamage(HWND hWnd);
