// ImageWriters.h — writing pictures as icon PNGs, 24-bit BMP files and JPEG files, byte-identical every run.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Raster.h"

// The picture's RGBA as a PNG with straight alpha.
bool WriteIconPng(const std::string& sPath, const Picture& pic);
// The picture's RGB (alpha ignored) as a bottom-up 24-bit BMP: 14-byte file header, 40-byte info header, no
// colour table, rows padded to 4 bytes.
bool WriteBmp24(const std::string& sPath, const Picture& pic);
// The same file as bytes.
std::vector<unsigned char> EncodeBmp24(const Picture& pic);
// The picture's RGB as a colour JPEG of the given quality.
bool WriteJpeg(const std::string& sPath, const Picture& pic, int iQuality);
