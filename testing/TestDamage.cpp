// TestDamage.cpp — the damage-tracking switch for tests, over the drawing services' own, and fingerprints of
// what was drawn and presented.
#include "testing/TestDamage.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/internal/GdiObjects.h"
#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"

namespace {

// FNV-1a over the 64-bit words of each row, in four interleaved lanes so that the multiplications overlap;
// the colour bytes of every pixel count, the unused fourth byte does not.
// Optimised and left out of the address checks even in debug and sanitizer builds: it reads thousands of
// frames, and only reads.
__attribute__((optimize("O2"), no_sanitize_address)) uint64_t Fingerprint(SDL_Surface* pSurface)
{
    if (pSurface == nullptr || pSurface->format->BytesPerPixel != 4)
        return 0;
    if (SDL_MUSTLOCK(pSurface) && SDL_LockSurface(pSurface) != 0)
        return 0;
    const uint64_t kPrime = 1099511628211ull, kMask = 0x00FFFFFF00FFFFFFull;
    uint64_t auLanes[4] = {1469598103934665603ull, 1, 2, 3};
    for (int y = 0; y < pSurface->h; ++y) {
        const unsigned char* pRow = static_cast<const unsigned char*>(pSurface->pixels) + y * pSurface->pitch;
        int x = 0;
        for (; x + 8 <= pSurface->w; x += 8)
            for (int k = 0; k < 4; ++k) {
                uint64_t uWord;
                std::memcpy(&uWord, pRow + 4 * x + 8 * k, 8);
                auLanes[k] = (auLanes[k] ^ (uWord & kMask)) * kPrime;
            }
        for (; x < pSurface->w; ++x) {
            uint32_t uPixel;
            std::memcpy(&uPixel, pRow + 4 * x, 4);
            auLanes[0] = (auLanes[0] ^ (uPixel & 0x00FFFFFFu)) * kPrime;
        }
    }
    if (SDL_MUSTLOCK(pSurface))
        SDL_UnlockSurface(pSurface);
    return ((auLanes[0] * kPrime ^ auLanes[1]) * kPrime ^ auLanes[2]) * kPrime ^ auLanes[3];
}

} // namespace

bool TestSetDamageTracking(bool bOn)
{
    return GdiSetDamageTracking(bOn);
}

uint64_t TestWindowFingerprint(HWND hWnd)
{
    return Fingerprint(PlatformWindowSurface(hWnd));
}

uint64_t TestPresentedFingerprint()
{
    WindowRecord* pW = WindowMain();
    return pW != nullptr && pW->pSdlWindow != nullptr ? Fingerprint(DisplayPresentedSurface(*pW)) : 0;
}
