// TestFrameCapture.cpp — reads a window's client pixels back from its backing surface (for the recorder), and
// what was presented from its SDL window surface.
#include <SDL.h>

#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"
#include "testing/TestSeams.h"

namespace {
bool CaptureRgba(SDL_Surface* pSurface, std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    if (pSurface == nullptr || pSurface->w <= 0 || pSurface->h <= 0)
        return false;

    const int iW = pSurface->w, iH = pSurface->h;
    std::vector<unsigned char> vOut(static_cast<size_t>(iW) * static_cast<size_t>(iH) * 4);
    if (SDL_MUSTLOCK(pSurface) && SDL_LockSurface(pSurface) != 0)
        return false;
    int iResult = SDL_ConvertPixels(iW, iH, pSurface->format->format, pSurface->pixels, pSurface->pitch,
                                    SDL_PIXELFORMAT_RGBA32, vOut.data(), iW * 4);
    if (SDL_MUSTLOCK(pSurface))
        SDL_UnlockSurface(pSurface);
    if (iResult != 0)
        return false;
    // The backing surface has no alpha channel; its spare byte means nothing, so every pixel is opaque.
    for (size_t i = 3; i < vOut.size(); i += 4)
        vOut[i] = 255;

    vRgba.swap(vOut);
    iWidth = iW;
    iHeight = iH;
    return true;
}
} // namespace

bool TestCaptureWindowRgba(HWND hWnd, std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    return CaptureRgba(PlatformWindowSurface(hWnd), vRgba, iWidth, iHeight);
}

bool TestCapturePresentedRgba(std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    WindowRecord* pW = WindowMain();
    if (!pW || !pW->pSdlWindow)
        return false;
    return CaptureRgba(DisplayPresentedSurface(*pW), vRgba, iWidth, iHeight);
}
