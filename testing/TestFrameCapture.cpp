// TestFrameCapture.cpp — a window's client pixels as its backing surface holds them (for the recorder), and what
// was presented, as RGBA rows read through the layer's probes.
#include <cstddef>
#include <vector>

#include "platform/sdl/PlatformProbes.h"
#include "testing/TestSeams.h"

namespace {

bool CaptureRgba(const PlatformPixels& pixels, std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    std::vector<unsigned char> vOut(static_cast<size_t>(pixels.iWidth) * static_cast<size_t>(pixels.iHeight) * 4);
    unsigned char* pOut = vOut.data();
    for (int y = 0; y < pixels.iHeight; ++y) {
        const unsigned char* pRow = pixels.pRows + static_cast<ptrdiff_t>(y) * pixels.iPitch;
        for (int x = 0; x < pixels.iWidth; ++x, pOut += 4) {
            // Little-endian 0x00RRGGBB: blue, green, red, then the spare byte, which means nothing: opaque.
            pOut[0] = pRow[4 * x + 2];
            pOut[1] = pRow[4 * x + 1];
            pOut[2] = pRow[4 * x];
            pOut[3] = 255;
        }
    }
    vRgba.swap(vOut);
    iWidth = pixels.iWidth;
    iHeight = pixels.iHeight;
    return true;
}

} // namespace

bool TestCaptureWindowRgba(HWND hWnd, std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    PlatformPixels pixels;
    return PlatformWindowPixels(hWnd, &pixels) && CaptureRgba(pixels, vRgba, iWidth, iHeight);
}

bool TestCapturePresentedRgba(std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight)
{
    PlatformPixels pixels;
    return PlatformPresentedPixels(&pixels) && CaptureRgba(pixels, vRgba, iWidth, iHeight);
}
