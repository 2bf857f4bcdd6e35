// PngReader.h — reading PNG pictures as 8-bit RGBA with straight alpha (the icons and the cursor).
#pragma once

#include <cstddef>
#include <vector>

// Decodes a PNG held in memory into rows of RGBA bytes, top row first. False for anything that is not a
// readable PNG; the outputs are then left unchanged.
bool ReadPngRgba(const unsigned char* pData, size_t cbData, std::vector<unsigned char>& vRgba, int& iWidth,
                 int& iHeight);
