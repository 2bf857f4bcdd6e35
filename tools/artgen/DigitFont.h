// DigitFont.h — a 3 x 5 pixel font of the ten digits, for labelling contact sheets.
#pragma once

#include <string>

#include "tools/artgen/Raster.h"

// Writes the digits of sText at (x, y), each font pixel iScale x iScale; other characters leave a gap.
void DrawDigits(Raster& r, int x, int y, const std::string& sText, int iScale, const Rgba& c);
int DigitsWidth(const std::string& sText, int iScale);
