// IconFile.h — one RGBA picture as the bytes of a Windows .ico or .cur file with a single 32-bit image.
#pragma once

#include <cstdint>
#include <vector>

// rgba: iWidth x iHeight pixels, top row first, straight alpha. The image keeps the alpha; its mask marks the
// fully transparent pixels. A cursor carries its hot spot (iHotX, iHotY) where an icon has planes and depth.
// Sides of 1 to 256 pixels; an empty result for anything else.
std::vector<uint8_t> MakeIconFile(const std::vector<uint8_t>& rgba, int iWidth, int iHeight, bool bCursor, int iHotX,
                                  int iHotY);
