// GdiObjects.h — the records behind device-context, bitmap, brush and icon handles, shared by the Gdi sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

#include "platform/sdl/drawing/framediff/FrameDiff.h"

struct SDL_Surface;

// What a handle points to. Every live object is registered under its address, so a stale or foreign handle is
// recognised as such instead of being followed. Free marks a pooled context waiting to be used again.
enum class GdiKind { Dc, Bitmap, Brush, Icon, Free };
constexpr int GDI_KINDS = 5;

struct GdiObject {
    explicit GdiObject(GdiKind kind) : kind(kind) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
};

// A bitmap: a device-format surface (XRGB8888), or a device-independent bitmap whose pixel memory the caller
// writes in its own layout and which is turned into a device-format surface once, the first time it is used.
struct GdiDc;

// A run of pixels in a row: iBegin .. iEnd - 1.
struct GdiRun {
    int iBegin;
    int iEnd;
};

struct GdiBitmap : GdiObject {
    GdiBitmap() : GdiObject(GdiKind::Bitmap) {}
    ~GdiBitmap() override;
    SDL_Surface* pSurface = nullptr; // device format; for a DIB section made on first use
    int iWidth = 0;
    int iHeight = 0;
    // Device-independent pixel memory: a DIB section's, or a large picture's own copy of the rows it was made
    // from (CreateDIBitmap).
    unsigned char* pBits = nullptr;
    size_t cbBits = 0;
    int iBitCount = 0;   // 16 (5-5-5), 24 or 32
    size_t cbStride = 0; // bytes per stored row, a multiple of 4
    bool bBottomUp = true;
    // A large picture is kept in its stored rows (pStore, in the layout above): opaque copies read those, and a
    // device-format surface exists only while something else needs one (GdiReleaseIdlePictures). pStore is
    // pBits, or embedded data with the same bytes (GdiAdoptEmbeddedPixels). Once anything is drawn into it, the
    // surface is the picture for good.
    const unsigned char* pStore = nullptr;
    size_t cbStore = 0;
    bool bStoreEmbedded = false;
    uint64_t uStoreGeneration = 0; // the generation at which the surface holds exactly the stored rows
    uint64_t uLastUse = 0;         // the round of GdiReleaseIdlePictures in which it was last asked for
    // Selection: the memory context holding it, and a deletion that waits for it to be deselected.
    GdiDc* pSelectedInto = nullptr;
    bool bDeletePending = false;
    bool bStock = false; // the shared 1 x 1 bitmap of new memory contexts: in any number of them, never freed
    // Its serial, the generations of its pixels and what changed in each, and the last copy into it.
    GdiSurfaceTrack track;
    // The drawing since the last whole fill, for drawing again only what differs from the last frame.
    GdiDrawList list;
    // Per row, the run of pixels that are not the key colour uKeyRuns, as of generation uKeyRunsGeneration:
    // keyed transfers from the bitmap touch only these runs.
    std::vector<GdiRun> vKeyRuns;
    uint32_t uKeyRuns = 0;
    uint64_t uKeyRunsGeneration = UINT64_MAX;
};

struct GdiBrush : GdiObject {
    GdiBrush() : GdiObject(GdiKind::Brush) {}
    COLORREF crColour = 0;
    bool bStock = false; // never freed
};

struct GdiDc : GdiObject {
    GdiDc() : GdiObject(GdiKind::Dc) {}
    HWND hWnd = nullptr; // a window's context (null for a memory context)
    bool bMemory = false;
    // The bitmap selected into a memory context, held by pointer: it stays valid while selected even when its
    // handle was deleted meanwhile.
    GdiBitmap* pBitmap = nullptr;
    HBRUSH hBrush = nullptr;
};

// What blending a picture through its alpha needs, worked out once. A target pixel's channels, blue, green, red
// and the unused fourth byte, become (uAdd + target x uMul) / 255 (rounded down, at most 255) with the terms of
// its source pixel. A drawn pixel has uAdd = colour x alpha + 127 and uMul = 255 - alpha, and 0 and 0 for the
// fourth byte; a pixel that is left out has uAdd = 127 and uMul = 255, which gives back the target unchanged.
// Only the terms of each row's run are kept: every pixel outside it is left out.
struct GdiBlendImage {
    int iWidth = 0;
    int iHeight = 0;
    std::vector<GdiRun> vRows;     // per row, the run outside which every pixel is left out (in groups of 8)
    std::vector<size_t> vRowTerms; // per row, where the terms of its run start in vAdd and vMul
    std::vector<uint16_t> vAdd;    // per pixel of the runs, four terms: blue, green, red, fourth byte
    std::vector<uint16_t> vMul;
    // Every pixel has the same terms (and is drawn): those are auAdd and auMul, and no others are kept.
    bool bUniform = false;
    uint16_t auAdd[4] = {};
    uint16_t auMul[4] = {};
};

// An icon drawn stretched to cx x cy, kept for the next time it is drawn at that size.
struct GdiScaledIcon {
    int cx = 0;
    int cy = 0;
    uint64_t uLastUse = 0;
    GdiBlendImage image;
};

// An icon or cursor: straight-alpha ARGB8888 pixels for the window layer, and the same pixels premultiplied
// (16 bits a channel, channel x alpha) for drawing.
struct GdiIcon : GdiObject {
    GdiIcon() : GdiObject(GdiKind::Icon) {}
    ~GdiIcon() override;
    uint64_t uSerial = GdiNextSerial();
    SDL_Surface* pSurface = nullptr;
    std::vector<uint16_t> vPremultiplied; // per pixel: r x a, g x a, b x a, a
    int iWidth = 0;
    int iHeight = 0;
    bool bCursor = false;
    int iHotX = 0;
    int iHotY = 0;
    GdiBlendImage image;                // at its own size
    std::vector<GdiScaledIcon> vScaled; // at the stretched sizes drawn lately
    uint64_t uScaledRound = 0;          // the round of GdiReleaseIdlePictures in which one was last drawn
};

// Makes an icon of iWidth x iHeight straight-alpha RGBA pixels (top row first) at its own size. Null when the
// size is outside 1..1024 or memory runs out. Freed by DestroyIcon.
HICON GdiCreateIconFromRgba(const unsigned char* pRgba, int iWidth, int iHeight);

// The blend terms of one premultiplied sample (r x a, g x a, b x a, a).
inline void GdiBlendTerms(const uint32_t auSample[4], uint16_t auAdd[4], uint16_t auMul[4])
{
    if (auSample[0] == 0 && auSample[1] == 0 && auSample[2] == 0 && auSample[3] == 0) {
        for (int c = 0; c < 4; ++c) {
            auAdd[c] = 127;
            auMul[c] = 255;
        }
        return;
    }
    const uint16_t uInverse = static_cast<uint16_t>(255 - auSample[3]);
    for (int c = 0; c < 3; ++c) {
        auAdd[c] = static_cast<uint16_t>(auSample[2 - c] + 127);
        auMul[c] = uInverse;
    }
    auAdd[3] = 0;
    auMul[3] = 0;
}

// Fills a blend image of iWidth x iHeight from the terms of all its pixels (row after row), allocating only
// when it grows.
void GdiFillBlendImage(GdiBlendImage& image, int iWidth, int iHeight, const uint16_t* pAdd, const uint16_t* pMul);
// Sizes the image for iWidth x iHeight pixels (allocating only when it grows), then fills it from the icon's
// premultiplied pixels stretched to that size.
void GdiStretchBlendImage(const GdiIcon& icon, int iWidth, int iHeight, GdiBlendImage& image);
// Blends iCount pixels of a row through their terms.
void GdiBlendRow(uint32_t* pDst, const uint16_t* pAdd, const uint16_t* pMul, int iCount);
// Asks for the first and last pixel of iRows rows of iCount pixels, iPitch bytes apart, to be fetched.
void GdiPrefetchRows(const uint32_t* pFirst, ptrdiff_t iPitch, int iCount, int iRows);
// Blends iRows rows of iCount pixels, iPitch bytes apart, all through the same terms.
void GdiBlendRectUniform(uint32_t* pDst, ptrdiff_t iPitch, int iCount, int iRows, const uint16_t auAdd[4],
                         const uint16_t auMul[4]);
// Rows are blended eight pixels at a time where the processor can (AVX2), else four. Tests turn the wide form
// off to check the narrow one too; gives the setting before.
bool GdiSetWideBlend(bool bWide);

// Icon sampling: where one target row or column reads the icon. Bilinear between i0 and i1, with weight w of i1
// out of 256; an unstretched axis reads whole pixels (w = 0), so it gives the stored values exactly.
struct GdiAxisStep {
    int i0;
    int i1;
    uint32_t w;
};
// Steps for the targets iFirst .. iFirst + iCount - 1 of an axis stretched from iSource to iTarget pixels.
// Bilinear: what an icon loaded at another size than it is stored at is resampled with.
void GdiIconAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps);
// The same, each target reading the one source pixel under its centre (w = 0): how DrawIconEx stretches, as
// AlphaBlend does, whose stretching drops or repeats whole pixels (COLORONCOLOR, whatever the stretch mode).
void GdiIconNearestAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps);
// A premultiplied sample (r x a, g x a, b x a, a), rounded.
inline void GdiSampleIcon(const GdiIcon& icon, const GdiAxisStep& sx, const GdiAxisStep& sy, uint32_t auOut[4])
{
    const uint16_t* pRow0 = icon.vPremultiplied.data() + static_cast<size_t>(sy.i0) * icon.iWidth * 4;
    const uint16_t* pRow1 = icon.vPremultiplied.data() + static_cast<size_t>(sy.i1) * icon.iWidth * 4;
    const uint16_t* p00 = pRow0 + sx.i0 * 4;
    const uint16_t* p01 = pRow0 + sx.i1 * 4;
    const uint16_t* p10 = pRow1 + sx.i0 * 4;
    const uint16_t* p11 = pRow1 + sx.i1 * 4;
    for (int c = 0; c < 4; ++c) {
        const uint32_t uTop = p00[c] * (256 - sx.w) + p01[c] * sx.w;
        const uint32_t uBottom = p10[c] * (256 - sx.w) + p11[c] * sx.w;
        auOut[c] = (uTop * (256 - sy.w) + uBottom * sy.w + 32768) >> 16;
    }
}

// The registry of live objects.
void GdiRegister(GdiObject* pObject);
void GdiUnregister(GdiObject* pObject);
GdiObject* GdiLookup(const void* hHandle, GdiKind kind); // null unless a live object of that kind
inline GdiDc* GdiLookupDc(HDC hDC)
{
    return static_cast<GdiDc*>(GdiLookup(hDC, GdiKind::Dc));
}
inline GdiBitmap* GdiLookupBitmap(HBITMAP h)
{
    return static_cast<GdiBitmap*>(GdiLookup(h, GdiKind::Bitmap));
}
inline GdiBrush* GdiLookupBrush(HBRUSH h)
{
    return static_cast<GdiBrush*>(GdiLookup(h, GdiKind::Brush));
}
inline GdiIcon* GdiLookupIcon(HICON h)
{
    return static_cast<GdiIcon*>(GdiLookup(h, GdiKind::Icon));
}

// Contexts come from a pool and go back to it, so that the contexts made and deleted every frame cost no
// allocation. A context back in the pool is no longer registered: its handle is refused like any stale one.
GdiDc* GdiNewDc();
void GdiFreeDc(GdiDc* pDc);

// A device-independent layout that this layer reads: uncompressed 16-bit (5-5-5), 24- or 32-bit rows, padded to
// 4 bytes, stored bottom-up or top-down (GdiDibRows.cpp).
struct GdiDibLayout {
    int iWidth = 0;
    int iHeight = 0; // rows, always positive
    bool bBottomUp = true;
    int iBitCount = 0;
    size_t cbStride = 0;
    size_t cbImage = 0;
};
// The layout a header describes; false for one this layer does not read or a side outside 1..GDI_MAX_SIDE.
bool GdiReadDibLayout(const BITMAPINFOHEADER* pHeader, GdiDibLayout& layout);
// The layout of a bitmap's stored rows.
GdiDibLayout GdiDibLayoutOf(const GdiBitmap* pBitmap);
// Writes rows stored in a layout into a device-format surface of the same size, upright.
void GdiConvertDibRows(const unsigned char* pBits, const GdiDibLayout& layout, SDL_Surface* pSurface);

// A new device-format bitmap of cx x cy, black. Null for a size outside 1..GDI_MAX_SIDE or when memory runs out.
constexpr int GDI_MAX_SIDE = 16384;
GdiBitmap* GdiNewDeviceBitmap(int cx, int cy);

// The device-format surface of a bitmap, converting a DIB section's pixels the first time (and a large
// picture's stored rows whenever its surface was released). Null if none.
SDL_Surface* GdiBitmapSurface(GdiBitmap* pBitmap);

// Large pictures (at least GDI_COMPACT_BYTES in the device format) whose pixels nobody has drawn into keep
// only their stored rows: the surface of each one that was not asked for since the last call is released.
// Called where no drawing call is under way (after a present); drawing that waits and reads one is done first.
constexpr size_t GDI_COMPACT_BYTES = 1u << 20;
// The bitmap, if it is a large picture that has no surface now and is read from its stored rows: opaque copies
// from it read those (GdiReadStoredRow), everything else asks for its surface.
GdiBitmap* GdiStoredPicture(GdiBitmap* pBitmap);
// cx device-format pixels of row y from x on, read from the stored rows.
void GdiReadStoredRow(GdiBitmap* pBitmap, int x, int y, int cx, uint32_t* pDst);
// A copy has read what it needed: embedded rows give their pages back at once (each part of a picture is read
// once as it is revealed, and then only where a frame differs).
void GdiStoredRowsRead(GdiBitmap* pBitmap);
void GdiReleaseIdlePictures();
// How many large pictures hold a device-format surface now.
int GdiExpandedPictures();
// The round of GdiReleaseIdlePictures now, and the next one (GdiObjects.cpp).
uint64_t GdiRound();
void GdiNextRound();
// Icons whose stretched sizes were not drawn for GDI_IDLE_ICON_ROUNDS rounds give them up (a ball of a colour
// scheme that is over), and get them again when drawn so (GdiIconDrawing.cpp).
constexpr uint64_t GDI_IDLE_ICON_ROUNDS = 600;
void GdiReleaseIdleIconSizes(uint64_t uRound);
void GdiForgetIconSizes(GdiIcon* pIcon);

// Embedded data is being released: a large DIB section whose rows are these very bytes (filled from them and
// not drawn into) gives back its own memory and makes its surface from the embedded bytes instead. Those
// bytes' pages are dropped after each use: read again from the program file when needed.
void GdiAdoptEmbeddedPixels(const unsigned char* pPixels, size_t cbPixels);
// Gives the pages wholly inside [p, p + cb) of read-only embedded data back to the system.
void GdiDropEmbeddedPages(const unsigned char* p, size_t cb);
// A read of a page wholly inside [p, p + cb) brings in that page alone, not the ones around it.
void GdiReadEmbeddedPagesAlone(const unsigned char* p, size_t cb);

// The 1 x 1 bitmap that every memory context holds before another is selected.
GdiBitmap* GdiStockBitmap();

// Releases a bitmap that is no longer selected anywhere and whose deletion was asked for.
void GdiFreeBitmapIfPending(GdiBitmap* pBitmap);

// The target of a context as it stands, with any drawing that waits in it left waiting. False when it draws
// nowhere.
bool GdiTargetOf(HDC hDC, GdiTarget* pTarget);

// The surface a context draws into, with every drawing that waits in it done: for reading its pixels. Null if
// none.
SDL_Surface* GdiDcSurface(HDC hDC);

// The raster ops under the drawing calls and the renderer: the op's pixels inside rcClip, drawn into pSurface
// now (GdiRaster.cpp, GdiIconDrawing.cpp).
void GdiRunOp(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip);
void GdiRunFill(SDL_Surface* pSurface, const RECT& rc, uint32_t uPixel);
void GdiRunCopy(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip);
void GdiRunIcon(SDL_Surface* pSurface, const GdiOp& op, const RECT& rcClip);
// A transfer's rectangle after clipping: cx x cy pixels from (xSource, ySource) to (x, y).
struct GdiSpan {
    int x, y, xSource, ySource, cx, cy;
};
// The span's rows copied between two device-format surfaces; keyed: every source pixel but the key colour.
void GdiCopyRows(SDL_Surface* pDst, SDL_Surface* pSrc, const GdiSpan& span);
void GdiKeyedCopyRows(SDL_Surface* pDst, SDL_Surface* pSrc, const GdiSpan& span, uint32_t uKey);
// The blend image of an icon drawn at cx x cy: its own, or a kept stretched one. Null when too large to keep.
const GdiBlendImage* GdiIconImage(GdiIcon& icon, int cx, int cy);

// Device-format pixel values and colours.
inline uint32_t GdiPixelFromColour(COLORREF cr)
{
    return (static_cast<uint32_t>(GetRValue(cr)) << 16) | (static_cast<uint32_t>(GetGValue(cr)) << 8) | GetBValue(cr);
}
inline COLORREF GdiColourFromPixel(uint32_t px)
{
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}
