// GdiObjects.h — the records behind device-context, bitmap, brush and icon handles, shared by the Gdi sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../WinTypes.h"

struct SDL_Surface;

// What a handle points to. Every live object is registered under its address, so a stale or foreign handle is
// recognised as such instead of being followed.
enum class GdiKind { Dc, Bitmap, Brush, Icon };

struct GdiObject {
    explicit GdiObject(GdiKind kind) : kind(kind) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
};

// A bitmap: a device-format surface (XRGB8888), or a device-independent bitmap whose pixel memory the caller
// writes in its own layout and which is turned into a device-format surface once, the first time it is used.
struct GdiDc;

struct GdiBitmap : GdiObject {
    GdiBitmap() : GdiObject(GdiKind::Bitmap) {}
    ~GdiBitmap() override;
    SDL_Surface* pSurface = nullptr;  // device format; for a DIB section made on first use
    int iWidth = 0;
    int iHeight = 0;
    // Device-independent pixel memory (DIB sections only).
    unsigned char* pBits = nullptr;
    size_t cbBits = 0;
    int iBitCount = 0;     // 24 or 32
    size_t cbStride = 0;   // bytes per stored row, a multiple of 4
    bool bBottomUp = true;
    // Selection: the memory context holding it, and a deletion that waits for it to be deselected.
    GdiDc* pSelectedInto = nullptr;
    bool bDeletePending = false;
    bool bStock = false;  // the shared 1 x 1 bitmap of new memory contexts: in any number of them, never freed
};

struct GdiBrush : GdiObject {
    GdiBrush() : GdiObject(GdiKind::Brush) {}
    COLORREF crColour = 0;
    bool bStock = false;  // never freed
};

struct GdiDc : GdiObject {
    GdiDc() : GdiObject(GdiKind::Dc) {}
    HWND hWnd = nullptr;             // a window's context (null for a memory context)
    bool bMemory = false;
    // The bitmap selected into a memory context, held by pointer: it stays valid while selected even when its
    // handle was deleted meanwhile.
    GdiBitmap* pBitmap = nullptr;
    HBRUSH hBrush = nullptr;
};

// An icon or cursor: straight-alpha ARGB8888 pixels for the window layer, and the same pixels premultiplied
// (16 bits a channel, channel x alpha) for drawing.
struct GdiIcon : GdiObject {
    GdiIcon() : GdiObject(GdiKind::Icon) {}
    ~GdiIcon() override;
    SDL_Surface* pSurface = nullptr;
    std::vector<uint16_t> vPremultiplied;  // per pixel: r x a, g x a, b x a, a
    int iWidth = 0;
    int iHeight = 0;
    bool bCursor = false;
    int iHotX = 0;
    int iHotY = 0;
};

// Icon sampling: where one target row or column reads the icon. Bilinear between i0 and i1, with weight w of i1
// out of 256; an unstretched axis reads whole pixels (w = 0), so it gives the stored values exactly.
struct GdiAxisStep {
    int i0;
    int i1;
    uint32_t w;
};
// Steps for the targets iFirst .. iFirst + iCount - 1 of an axis stretched from iSource to iTarget pixels.
void GdiIconAxis(int iSource, int iTarget, int iFirst, int iCount, GdiAxisStep* pSteps);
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
GdiObject* GdiLookup(const void* hHandle, GdiKind kind);  // null unless a live object of that kind
inline GdiDc* GdiLookupDc(HDC hDC) { return static_cast<GdiDc*>(GdiLookup(hDC, GdiKind::Dc)); }
inline GdiBitmap* GdiLookupBitmap(HBITMAP h) { return static_cast<GdiBitmap*>(GdiLookup(h, GdiKind::Bitmap)); }
inline GdiBrush* GdiLookupBrush(HBRUSH h) { return static_cast<GdiBrush*>(GdiLookup(h, GdiKind::Brush)); }
inline GdiIcon* GdiLookupIcon(HICON h) { return static_cast<GdiIcon*>(GdiLookup(h, GdiKind::Icon)); }

// A new device-format bitmap of cx x cy, black. Null for a size outside 1..GDI_MAX_SIDE or when memory runs out.
constexpr int GDI_MAX_SIDE = 16384;
GdiBitmap* GdiNewDeviceBitmap(int cx, int cy);

// The device-format surface of a bitmap, converting a DIB section's pixels the first time. Null if none.
SDL_Surface* GdiBitmapSurface(GdiBitmap* pBitmap);

// The 1 x 1 bitmap that every memory context holds before another is selected.
GdiBitmap* GdiStockBitmap();

// Releases a bitmap that is no longer selected anywhere and whose deletion was asked for.
void GdiFreeBitmapIfPending(GdiBitmap* pBitmap);

// The surface a context draws into: the window's backing surface or the selected bitmap's. Null if none.
SDL_Surface* GdiDcSurface(HDC hDC);

// Something was drawn into the context: a window's context tells the window layer to present it.
void GdiDcChanged(HDC hDC);

// Device-format pixel values and colours.
inline uint32_t GdiPixelFromColour(COLORREF cr)
{
    return (static_cast<uint32_t>(GetRValue(cr)) << 16) | (static_cast<uint32_t>(GetGValue(cr)) << 8) | GetBValue(cr);
}
inline COLORREF GdiColourFromPixel(uint32_t px)
{
    return RGB(static_cast<BYTE>(px >> 16), static_cast<BYTE>(px >> 8), static_cast<BYTE>(px));
}
