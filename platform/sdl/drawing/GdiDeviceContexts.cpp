// GdiDeviceContexts.cpp — window and memory device contexts: making, releasing, and the surface each draws into.
#include <SDL.h>

#include <cstring>

#include "platform/sdl/drawing/framediff/FrameDiff.h"
#include "platform/sdl/internal/GdiObjects.h"
#include "platform/sdl/internal/PlatformShared.h"
#include <windows.h>

namespace {

// A window's context looks its surface up on every use: the window layer replaces it when the client resizes.
HDC NewWindowDc(HWND hWnd)
{
    if (hWnd != nullptr && !IsWindow(hWnd))
        return nullptr;
    GdiDc* pDc = GdiNewDc();
    pDc->hWnd = hWnd;
    return reinterpret_cast<HDC>(static_cast<GdiObject*>(pDc));
}

BOOL FreeWindowDc(HDC hDC)
{
    GdiDc* pDc = GdiLookupDc(hDC);
    if (pDc == nullptr || pDc->bMemory)
        return FALSE;
    GdiFreeDc(pDc);
    return TRUE;
}

} // namespace

// GetDC(nullptr) gives a context of the screen that serves as a reference for compatible objects and draws nothing.
HDC GetDC(HWND hWnd)
{
    return NewWindowDc(hWnd);
}

int ReleaseDC(HWND, HDC hDC)
{
    return FreeWindowDc(hDC) ? 1 : 0;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pPaint)
{
    if (hWnd == nullptr || pPaint == nullptr)
        return nullptr;
    HDC hDC = NewWindowDc(hWnd);
    if (hDC == nullptr)
        return nullptr;
    std::memset(pPaint, 0, sizeof *pPaint);
    pPaint->hdc = hDC;
    if (SDL_Surface* pSurface = PlatformWindowSurface(hWnd)) {
        pPaint->rcPaint.right = pSurface->w;
        pPaint->rcPaint.bottom = pSurface->h;
    }
    return hDC;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* pPaint)
{
    if (pPaint == nullptr)
        return FALSE;
    FreeWindowDc(pPaint->hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC hDC)
{
    // Every context here has the same device format, so any reference (or none) gives the same kind of context.
    if (hDC != nullptr && GdiLookupDc(hDC) == nullptr)
        return nullptr;
    GdiBitmap* pStock = GdiStockBitmap();
    if (pStock == nullptr)
        return nullptr;
    GdiDc* pDc = GdiNewDc();
    pDc->bMemory = true;
    pDc->pBitmap = pStock;
    return reinterpret_cast<HDC>(static_cast<GdiObject*>(pDc));
}

BOOL DeleteDC(HDC hDC)
{
    GdiDc* pDc = GdiLookupDc(hDC);
    if (pDc == nullptr || !pDc->bMemory)
        return FALSE;
    // The selected bitmap goes back to its owner, or away if its deletion was waiting for this.
    if (pDc->pBitmap != nullptr && !pDc->pBitmap->bStock) {
        pDc->pBitmap->pSelectedInto = nullptr;
        GdiFreeBitmapIfPending(pDc->pBitmap);
    }
    GdiFreeDc(pDc);
    return TRUE;
}

bool GdiTargetOf(HDC hDC, GdiTarget* pTarget)
{
    GdiDc* pDc = GdiLookupDc(hDC);
    if (pDc == nullptr)
        return false;
    if (pDc->bMemory) {
        SDL_Surface* pSurface = GdiBitmapSurface(pDc->pBitmap);
        if (pSurface == nullptr)
            return false;
        *pTarget = GdiTarget{pSurface, pDc->pBitmap, nullptr, &pDc->pBitmap->track};
        return true;
    }
    SDL_Surface* pSurface = pDc->hWnd != nullptr ? PlatformWindowSurface(pDc->hWnd) : nullptr;
    if (pSurface == nullptr)
        return false;
    *pTarget = GdiTarget{pSurface, nullptr, pDc->hWnd, GdiWindowTrack(pDc->hWnd, pSurface)};
    return true;
}

SDL_Surface* GdiDcSurface(HDC hDC)
{
    GdiTarget target;
    if (!GdiTargetOf(hDC, &target))
        return nullptr;
    if (target.pBitmap != nullptr)
        GdiSettle(target.pBitmap);
    return target.pSurface;
}
