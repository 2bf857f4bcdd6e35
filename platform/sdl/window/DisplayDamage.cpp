// DisplayDamage.cpp — the nearest-neighbour scaling tables by which partial presents match whole ones.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/internal/WindowState.h"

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
