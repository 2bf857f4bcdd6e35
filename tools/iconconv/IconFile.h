// IconFile.h — RGBA pictures as the bytes of a Windows .ico or .cur file: the directory and its 32-bit images.
#pragma once

#include <cstdint>
#include <vector>

// One image of an icon file: iWidth x iHeight pixels of rgba, top row first, straight alpha. Stored as a 32-bit
// DIB with its mask (the mask marks the fully transparent pixels), or as the PNG file vPng where that is set, as
// icons store their largest sizes.
struct IconImage {
    std::vector<uint8_t> rgba;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint8_t> vPng;
};

// An icon file of the given images, in their order; sides of 1 to 256 pixels. Empty for anything else.
std::vector<uint8_t> MakeIconFile(const std::vector<IconImage>& vImages);

// A cursor file of one image with its hot spot (iHotX, iHotY). Empty for a side outside 1 to 256.
std::vector<uint8_t> MakeCursorFile(const IconImage& image, int iHotX, int iHotY);
