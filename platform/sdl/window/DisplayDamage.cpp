// DisplayDamage.cpp — finding what changed between two frames, and the nearest-neighbour scaling tables.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/internal/WindowState.h"

namespace {
// Unchanged rows this many or fewer between two changed ones join one band: one upload instead of two.
constexpr int kJoinGap = 4;
// More bands than this are uploaded as the one rectangle around them all.
constexpr size_t kMostBands = 16;
} // namespace

void DisplayFindChanges(const unsigned char* pNew, int iNewPitch, const unsigned char* pOld, int iOldPitch, int iW,
                        int iH, std::vector<SDL_Rect>* pChanged)
{
    pChanged->clear();
    if (iW <= 0 || iH <= 0)
        return;
    const size_t uRowBytes = static_cast<size_t>(iW) * 4;
    bool bOpen = false;
    int iTop = 0, iLastRow = 0, iLeft = 0, iRight = 0;
    for (int y = 0; y < iH; ++y) {
        const unsigned char* pA = pNew + static_cast<ptrdiff_t>(y) * iNewPitch;
        const unsigned char* pB = pOld + static_cast<ptrdiff_t>(y) * iOldPitch;
        if (std::memcmp(pA, pB, uRowBytes) == 0)
            continue;
        const Uint32* pA32 = reinterpret_cast<const Uint32*>(pA);
        const Uint32* pB32 = reinterpret_cast<const Uint32*>(pB);
        int l = 0, r = iW;
        while (pA32[l] == pB32[l])
            ++l;
        while (pA32[r - 1] == pB32[r - 1])
            --r;
        if (bOpen && y - iLastRow - 1 <= kJoinGap) {
            iLeft = std::min(iLeft, l);
            iRight = std::max(iRight, r);
        } else {
            if (bOpen)
                pChanged->push_back({iLeft, iTop, iRight - iLeft, iLastRow + 1 - iTop});
            bOpen = true;
            iTop = y;
            iLeft = l;
            iRight = r;
        }
        iLastRow = y;
    }
    if (bOpen)
        pChanged->push_back({iLeft, iTop, iRight - iLeft, iLastRow + 1 - iTop});
    if (pChanged->size() > kMostBands) {
        SDL_Rect rcAll = pChanged->front();
        for (const SDL_Rect& rc : *pChanged)
            SDL_UnionRect(&rcAll, &rc, &rcAll);
        pChanged->assign(1, rcAll);
    }
}

// The same sampling as SDL's own nearest-neighbour stretch: 16.16 fixed point, each destination pixel takes the
// source pixel under its middle. Partial presents must match the whole-frame scaling exactly.
void DisplayNearestTable(int iSrc, int iDst, std::vector<int>* pTable)
{
    pTable->resize(static_cast<size_t>(std::max(0, iDst)));
    if (iSrc <= 0 || iDst <= 0)
        return;
    Uint32 uStep = (static_cast<Uint32>(iSrc) << 16) / static_cast<Uint32>(iDst);
    Uint32 uPos = uStep / 2;
    for (int i = 0; i < iDst; ++i) {
        (*pTable)[static_cast<size_t>(i)] = std::min(iSrc - 1, static_cast<int>(uPos >> 16));
        uPos += uStep;
    }
}
