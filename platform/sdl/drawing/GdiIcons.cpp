// GdiIcons.cpp — icons and cursors from the embedded PNG resources: loading, resizing, releasing, their pixels.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/common/ResourceTable.h"
#include "platform/sdl/files/PngReader.h"
#include "platform/sdl/internal/GdiObjects.h"
#include "platform/sdl/internal/PlatformShared.h"
#include <windows.h>

namespace {

// Turns PNG resources or raw RGBA pixels into registered icon objects and answers the icon, cursor
// and image calls of the Windows API on them. A load finds the resource, decodes it and passes the
// pixels to NewIcon, which premultiplies them, resizes them if asked, and derives the
// straight-alpha surface and the blend image from the result. The icon enters the registry only
// after all of that has succeeded, and its handle is then looked up there by the later calls.
// Destroying it takes it out of the shared tables again before its surface is freed.
constexpr int STANDARD_ICON_SIDE = 32;
// Bounds both the requested and the decoded sides, so an icon holds at most 1024 x 1024 x 4 =
// 4,194,304 premultiplied terms.
constexpr int MAX_ICON_SIDE = 1024;

// Fills an icon's straight-alpha surface from its premultiplied pixels.
bool MakeSurface(GdiIcon& icon)
{
    icon.pSurface = SDL_CreateRGBSurfaceWithFormat(0, icon.iWidth, icon.iHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon.pSurface == nullptr)
        return false;
    const uint16_t* pSrc = icon.vPremultiplied.data();
    for (int y = 0; y < icon.iHeight; ++y) {
        uint32_t* pDst =
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon.pSurface->pixels) + y * icon.pSurface->pitch);
        for (int x = 0; x < icon.iWidth; ++x, pSrc += 4) {
            const uint32_t a = pSrc[3];
            uint32_t rgb[3] = {0, 0, 0};
            // A fully transparent pixel stays black, which also avoids dividing by zero. Otherwise
            // the division rounds to nearest: a term of 25600 at alpha 128 gives (25600 + 64) /
            // 128 = 200. The cap at 255 keeps a colour from spilling into the channel beside it.
            if (a != 0)
                for (int c = 0; c < 3; ++c)
                    rgb[c] = std::min<uint32_t>(255, (pSrc[c] + a / 2) / a);
            pDst[x] = (a << 24) | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        }
    }
    return true;
}

// An icon of the decoded picture, resized to cx x cy when that differs from its own size.
GdiIcon* NewIcon(const std::vector<unsigned char>& vRgba, int iWidth, int iHeight, int cx, int cy)
{
    // Never registered, this local icon only carries the pixels for sampling. Its destructor still
    // runs on return, where erasing an unknown pointer from the registry does nothing.
    GdiIcon source;
    source.iWidth = iWidth;
    source.iHeight = iHeight;
    source.vPremultiplied.resize(static_cast<size_t>(iWidth) * iHeight * 4);
    for (size_t i = 0; i < static_cast<size_t>(iWidth) * iHeight; ++i) {
        const uint16_t a = vRgba[i * 4 + 3];
        // The largest product, 255 x 255 = 65025, still fits 16 bits. Alpha itself is stored
        // unscaled, from 0 to 255.
        for (int c = 0; c < 3; ++c)
            source.vPremultiplied[i * 4 + c] = static_cast<uint16_t>(vRgba[i * 4 + c] * a);
        source.vPremultiplied[i * 4 + 3] = a;
    }
    GdiIcon* pIcon = new GdiIcon;
    pIcon->iWidth = cx;
    pIcon->iHeight = cy;
    if (cx == iWidth && cy == iHeight) {
        // Takes over the buffer without copying; source is empty from here on and is not read
        // again.
        pIcon->vPremultiplied.swap(source.vPremultiplied);
    } else {
        std::vector<GdiAxisStep> vX(cx), vY(cy);
        // Each step names two neighbouring source pixels and a weight in 1/256. Going from 64 to
        // 32, target pixel 0 lands at 0.5, so it mixes pixels 0 and 1 with weight 128.
        GdiIconAxis(iWidth, cx, 0, cx, vX.data());
        GdiIconAxis(iHeight, cy, 0, cy, vY.data());
        pIcon->vPremultiplied.resize(static_cast<size_t>(cx) * cy * 4);
        uint16_t* pOut = pIcon->vPremultiplied.data();
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x, pOut += 4) {
                uint32_t auSample[4];
                GdiSampleIcon(source, vX[x], vY[y], auSample);
                for (int c = 0; c < 4; ++c)
                    pOut[c] = static_cast<uint16_t>(auSample[c]);
            }
    }
    if (!MakeSurface(*pIcon)) {
        delete pIcon;
        return nullptr;
    }
    // Only a resize needs this, since rounding loses something there: a term of 100 at alpha 3
    // becomes the straight colour 33, and then 99. At the stored size the division gives back
    // exactly the colour that was multiplied.
    if (cx != iWidth || cy != iHeight) {
        // The premultiplied values are rebuilt from the straight ones, so that both views are the same picture.
        for (int y = 0; y < cy; ++y) {
            const uint32_t* pRow = reinterpret_cast<const uint32_t*>(
                static_cast<unsigned char*>(pIcon->pSurface->pixels) + y * pIcon->pSurface->pitch);
            for (int x = 0; x < cx; ++x) {
                uint16_t* p = pIcon->vPremultiplied.data() + (static_cast<size_t>(y) * cx + x) * 4;
                const uint32_t a = pRow[x] >> 24;
                p[0] = static_cast<uint16_t>(((pRow[x] >> 16) & 0xFF) * a);
                p[1] = static_cast<uint16_t>(((pRow[x] >> 8) & 0xFF) * a);
                p[2] = static_cast<uint16_t>((pRow[x] & 0xFF) * a);
                p[3] = static_cast<uint16_t>(a);
            }
        }
    }
    // What blending needs, worked out once: at its own size the stretch reads every pixel as it is.
    GdiStretchBlendImage(*pIcon, cx, cy, pIcon->image);
    // Registering last means no lookup can find a half-built icon.
    GdiRegister(pIcon);
    return pIcon;
}

// Loads an icon or cursor resource at cx x cy (0 for a side: the stored size).
GdiIcon* LoadIconResource(LPCSTR szName, LPCSTR szType, int cx, int cy)
{
    // Resources are found by number only, so a name given as a string yields null.
    if (szName == nullptr || !IS_INTRESOURCE(szName) || cx < 0 || cy < 0 || cx > MAX_ICON_SIDE || cy > MAX_ICON_SIDE)
        return nullptr;
    const ResourceEntry* pEntry = ResourceFindEntry(static_cast<unsigned>(reinterpret_cast<uintptr_t>(szName)),
                                                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(szType)));
    if (pEntry == nullptr)
        return nullptr;
    std::vector<unsigned char> vRgba;
    int iWidth = 0, iHeight = 0;
    if (!ReadPngRgba(pEntry->pBegin, static_cast<size_t>(pEntry->pEnd - pEntry->pBegin), vRgba, iWidth, iHeight) ||
        iWidth > MAX_ICON_SIDE || iHeight > MAX_ICON_SIDE)
        return nullptr;
    // Each side falls back on its own, without keeping proportions: a 32 x 32 picture asked for at
    // 0 x 16 becomes 32 x 16.
    const int iTargetW = cx != 0 ? cx : iWidth;
    const int iTargetH = cy != 0 ? cy : iHeight;
    GdiIcon* pIcon = NewIcon(vRgba, iWidth, iHeight, iTargetW, iTargetH);
    if (pIcon != nullptr && szType == RT_CURSOR) {
        pIcon->bCursor = true;
        // The hot spot scales with the picture and rounds down: 5 in a width of 32 becomes 5 x 48
        // / 32 = 7 at width 48.
        pIcon->iHotX = pEntry->iHotX * iTargetW / iWidth;
        pIcon->iHotY = pEntry->iHotY * iTargetH / iHeight;
    }
    return pIcon;
}

// The handle is the address of the GdiObject base, the same pointer the registry uses as its key,
// hence the cast through that type. A null icon gives a null handle, so failed loads pass straight
// through.
HICON HandleOf(GdiIcon* pIcon)
{
    return reinterpret_cast<HICON>(static_cast<GdiObject*>(pIcon));
}

// A bitmap resource as a device-format bitmap.
HANDLE LoadBitmapResource(LPCSTR szName)
{
    HRSRC hResource = FindResourceA(nullptr, szName, RT_BITMAP);
    if (hResource == nullptr)
        return nullptr;
    const BITMAPINFO* pInfo = static_cast<const BITMAPINFO*>(LockResource(LoadResource(nullptr, hResource)));
    if (pInfo == nullptr)
        return nullptr;
    // The pixels are taken to start directly after the header, which fits bitmaps with no colour
    // table or masks in between.
    const unsigned char* pBits = reinterpret_cast<const unsigned char*>(pInfo) + pInfo->bmiHeader.biSize;
    return CreateDIBitmap(nullptr, &pInfo->bmiHeader, CBM_INIT, pBits, pInfo, DIB_RGB_COLORS);
}

} // namespace

// The caller supplies iWidth x iHeight x 4 bytes in R, G, B, A order with straight alpha and no
// padding between rows. They are copied, so the buffer may be released after the call.
HICON GdiCreateIconFromRgba(const unsigned char* pRgba, int iWidth, int iHeight)
{
    if (pRgba == nullptr || iWidth < 1 || iHeight < 1 || iWidth > MAX_ICON_SIDE || iHeight > MAX_ICON_SIDE)
        return nullptr;
    const std::vector<unsigned char> vRgba(pRgba, pRgba + static_cast<size_t>(iWidth) * iHeight * 4);
    return HandleOf(NewIcon(vRgba, iWidth, iHeight, iWidth, iHeight));
}

GdiIcon::~GdiIcon()
{
    // The list of icons with stretched sizes holds plain pointers that GdiReleaseIdleIconSizes
    // follows, so this icon has to leave it before its memory goes.
    GdiForgetIconSizes(this);
    GdiIconGoes(this);
    GdiUnregister(this);
    if (pSurface != nullptr)
        SDL_FreeSurface(pSurface);
}

// The module handle and the load flags are ignored. A side of 0 means the stored size.
HANDLE LoadImageA(HINSTANCE, LPCSTR szName, UINT uType, int cx, int cy, UINT)
{
    switch (uType) {
    case IMAGE_ICON:
        return HandleOf(LoadIconResource(szName, RT_ICON, cx, cy));
    case IMAGE_CURSOR:
        return HandleOf(LoadIconResource(szName, RT_CURSOR, cx, cy));
    case IMAGE_BITMAP:
        return LoadBitmapResource(szName);
    default:
        return nullptr;
    }
}

HICON LoadIconA(HINSTANCE, LPCSTR szName)
{
    return HandleOf(LoadIconResource(szName, RT_ICON, STANDARD_ICON_SIDE, STANDARD_ICON_SIDE));
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR szName)
{
    // Cursors keep their stored size, so their hot spot stays as the resource gives it.
    return HandleOf(LoadIconResource(szName, RT_CURSOR, 0, 0));
}

BOOL DestroyIcon(HICON hIcon)
{
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    if (pIcon == nullptr)
        return FALSE;
    delete pIcon;
    return TRUE;
}

// On success the caller owns both new bitmaps and releases them with DeleteObject.
BOOL GetIconInfo(HICON hIcon, ICONINFO* pInfo)
{
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    if (pIcon == nullptr || pInfo == nullptr)
        return FALSE;
    // The colour bitmap holds the icon's colours; with every pixel's alpha in the colours, the mask is all black.
    GdiBitmap* pMask = GdiNewDeviceBitmap(pIcon->iWidth, pIcon->iHeight);
    GdiBitmap* pColour = GdiNewDeviceBitmap(pIcon->iWidth, pIcon->iHeight);
    // The conversion runs only if both bitmaps exist; a failure at any of the three steps deletes
    // whatever was made, and deleting null is harmless.
    if (pMask == nullptr || pColour == nullptr ||
        SDL_ConvertPixels(pIcon->iWidth, pIcon->iHeight, SDL_PIXELFORMAT_ARGB8888, pIcon->pSurface->pixels,
                          pIcon->pSurface->pitch, SDL_PIXELFORMAT_XRGB8888, pColour->pSurface->pixels,
                          pColour->pSurface->pitch) != 0) {
        delete pMask;
        delete pColour;
        return FALSE;
    }
    pInfo->fIcon = pIcon->bCursor ? FALSE : TRUE;
    // A plain icon reports its centre as the hot spot, (16, 16) for 32 x 32.
    pInfo->xHotspot = static_cast<DWORD>(pIcon->bCursor ? pIcon->iHotX : pIcon->iWidth / 2);
    pInfo->yHotspot = static_cast<DWORD>(pIcon->bCursor ? pIcon->iHotY : pIcon->iHeight / 2);
    pInfo->hbmMask = reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(pMask));
    pInfo->hbmColor = reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(pColour));
    return TRUE;
}

// The surface still belongs to the icon: callers must not free it, nor use it after the icon is
// destroyed.
SDL_Surface* PlatformIconSurface(HICON hIcon)
{
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    return pIcon != nullptr ? pIcon->pSurface : nullptr;
}

// Either output pointer may be null, and an unknown handle reports (0, 0).
void PlatformCursorHotSpot(HCURSOR hCursor, int* pX, int* pY)
{
    GdiIcon* pIcon = GdiLookupIcon(hCursor);
    if (pX != nullptr)
        *pX = pIcon != nullptr ? pIcon->iHotX : 0;
    if (pY != nullptr)
        *pY = pIcon != nullptr ? pIcon->iHotY : 0;
}
