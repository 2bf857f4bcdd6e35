// TestDamage.cpp — the switch of the frame-difference renderer for tests, and fingerprints of what was drawn and
// presented, read through the layer's probes.
#include "testing/TestDamage.h"

#include <cstddef>
#include <cstring>

#include "platform/sdl/PlatformProbes.h"

namespace {

// FNV-1a over the 64-bit words of each row, in four interleaved lanes so that the multiplications overlap;
// the colour bytes of every pixel count, the unused fourth byte does not.
// Optimised and left out of the address checks even in debug and sanitizer builds: it reads thousands of
// frames, and only reads.
__attribute__((optimize("O2"), no_sanitize_address)) uint64_t Fingerprint(const PlatformPixels& pixels)
{
    const uint64_t kPrime = 1099511628211ull, kMask = 0x00FFFFFF00FFFFFFull;
    uint64_t auLanes[4] = {1469598103934665603ull, 1, 2, 3};
    for (int y = 0; y < pixels.iHeight; ++y) {
        const unsigned char* pRow = pixels.pRows + static_cast<ptrdiff_t>(y) * pixels.iPitch;
        int x = 0;
        for (; x + 8 <= pixels.iWidth; x += 8)
            for (int k = 0; k < 4; ++k) {
                uint64_t uWord;
                std::memcpy(&uWord, pRow + 4 * x + 8 * k, 8);
                auLanes[k] = (auLanes[k] ^ (uWord & kMask)) * kPrime;
            }
        for (; x < pixels.iWidth; ++x) {
            uint32_t uPixel;
            std::memcpy(&uPixel, pRow + 4 * x, 4);
            auLanes[0] = (auLanes[0] ^ (uPixel & 0x00FFFFFFu)) * kPrime;
        }
    }
    return ((auLanes[0] * kPrime ^ auLanes[1]) * kPrime ^ auLanes[2]) * kPrime ^ auLanes[3];
}

} // namespace

bool TestSetDamageTracking(bool bOn)
{
    return PlatformSetFrameDiff(bOn);
}

uint64_t TestWindowFingerprint(HWND hWnd)
{
    PlatformPixels pixels;
    return PlatformWindowPixels(hWnd, &pixels) ? Fingerprint(pixels) : 0;
}

uint64_t TestPresentedFingerprint()
{
    PlatformPixels pixels;
    return PlatformPresentedPixels(&pixels) ? Fingerprint(pixels) : 0;
}
