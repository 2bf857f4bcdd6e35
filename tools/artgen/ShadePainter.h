// ShadePainter.h — the translucent black squares and the invisible cursor.
#pragma once

#include <cstdint>

#include "tools/artgen/Raster.h"

Picture PaintShade(int iSize, uint8_t uAlpha); // solid black, every pixel of exactly this alpha
Picture PaintEmptyCursor(int iSize);           // every pixel fully transparent
