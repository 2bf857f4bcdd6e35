// ResourceAccess.h — reading the embedded pictures the way the platform layer hands them out, for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

// An icon or cursor resource decoded to straight RGBA, rows top first.
struct IconImage {
    int iWidth = 0;
    int iHeight = 0;
    std::vector<unsigned char> vRgba;
    const unsigned char* At(int x, int y) const { return &vRgba[(static_cast<size_t>(y) * iWidth + x) * 4]; }
    int Alpha(int x, int y) const; // 0 outside the picture
};

// A bitmap resource: its header and its pixels as RGB, rows top first.
struct BitmapImage {
    BITMAPINFOHEADER header{};
    unsigned uResourceSize = 0;
    int iWidth = 0;
    int iHeight = 0;
    std::vector<unsigned char> vRgb;
    const unsigned char* At(int x, int y) const { return &vRgb[(static_cast<size_t>(y) * iWidth + x) * 3]; }
};

// False when the resource is missing or cannot be decoded.
bool ReadIconResource(int iId, IconImage* pImage, bool bCursor = false);
bool ReadBitmapResource(int iId, BitmapImage* pImage);

// Packed RGB rows of a JPEG file, top row first; empty when it cannot be read.
std::vector<unsigned char> ReadJpeg(const std::string& sPath, unsigned* puWidth, unsigned* puHeight);
// ZEROD_SOURCE_DIR, or the source folder the tests were built from when it is not set.
std::string SourceDir();
