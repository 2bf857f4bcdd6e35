// ShadePainter.cpp — written byte by byte, so the alphas are exact rather than rounded from floats.
#include "tools/artgen/ShadePainter.h"

Picture PaintShade(int iSize, uint8_t uAlpha)
{
    Picture pic;
    pic.iWidth = pic.iHeight = iSize;
    pic.vRgba.assign(static_cast<size_t>(iSize) * iSize * 4, 0);
    for (size_t i = 3; i < pic.vRgba.size(); i += 4)
        pic.vRgba[i] = uAlpha;
    return pic;
}

Picture PaintEmptyCursor(int iSize)
{
    return PaintShade(iSize, 0);
}
