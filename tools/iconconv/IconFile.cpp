// IconFile.cpp — writes the .ico / .cur layout: the directory, one entry, and a 32-bit DIB with its AND mask.
#include "tools/iconconv/IconFile.h"

#include <cstddef>

namespace {
void PutWord(std::vector<uint8_t>& v, uint32_t w)
{
    v.push_back(static_cast<uint8_t>(w & 0xFF));
    v.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
}

void PutDword(std::vector<uint8_t>& v, uint32_t d)
{
    PutWord(v, d & 0xFFFF);
    PutWord(v, d >> 16);
}

constexpr uint32_t kDirectoryBytes = 6 + 16; // the directory and its one entry
constexpr uint32_t kHeaderBytes = 40;        // BITMAPINFOHEADER
} // namespace

std::vector<uint8_t> MakeIconFile(const std::vector<uint8_t>& rgba, int iWidth, int iHeight, bool bCursor, int iHotX,
                                  int iHotY)
{
    if (iWidth < 1 || iWidth > 256 || iHeight < 1 || iHeight > 256 ||
        rgba.size() != static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4)
        return {};

    // The mask has one bit a pixel, its rows padded to 4 bytes, like every DIB row.
    uint32_t uiMaskRow = ((static_cast<uint32_t>(iWidth) + 31) / 32) * 4;
    uint32_t uiColourBytes = static_cast<uint32_t>(iWidth) * static_cast<uint32_t>(iHeight) * 4;
    uint32_t uiMaskBytes = uiMaskRow * static_cast<uint32_t>(iHeight);
    uint32_t uiImageBytes = kHeaderBytes + uiColourBytes + uiMaskBytes;

    std::vector<uint8_t> v;
    v.reserve(kDirectoryBytes + uiImageBytes);
    PutWord(v, 0);
    PutWord(v, bCursor ? 2 : 1); // 1 icon, 2 cursor
    PutWord(v, 1);               // one image

    // A side of 256 is written as 0.
    v.push_back(static_cast<uint8_t>(iWidth & 0xFF));
    v.push_back(static_cast<uint8_t>(iHeight & 0xFF));
    v.push_back(0); // no palette
    v.push_back(0);
    PutWord(v, bCursor ? static_cast<uint32_t>(iHotX) : 1);  // planes, or the hot spot's x
    PutWord(v, bCursor ? static_cast<uint32_t>(iHotY) : 32); // bits a pixel, or the hot spot's y
    PutDword(v, uiImageBytes);
    PutDword(v, kDirectoryBytes);

    // The image's header counts the colour rows and the mask rows together: twice the height.
    PutDword(v, kHeaderBytes);
    PutDword(v, static_cast<uint32_t>(iWidth));
    PutDword(v, static_cast<uint32_t>(iHeight) * 2);
    PutWord(v, 1);
    PutWord(v, 32);
    PutDword(v, 0); // BI_RGB
    PutDword(v, uiColourBytes + uiMaskBytes);
    PutDword(v, 0);
    PutDword(v, 0);
    PutDword(v, 0);
    PutDword(v, 0);

    // Colour rows bottom-up, blue, green, red, alpha; straight alpha, as icon resources hold it.
    for (int y = iHeight - 1; y >= 0; --y) {
        const uint8_t* p = &rgba[static_cast<size_t>(y) * static_cast<size_t>(iWidth) * 4];
        for (int x = 0; x < iWidth; ++x, p += 4) {
            v.push_back(p[2]);
            v.push_back(p[1]);
            v.push_back(p[0]);
            v.push_back(p[3]);
        }
    }
    // Mask rows bottom-up: a set bit leaves the screen as it is (alpha 0), most significant bit first.
    for (int y = iHeight - 1; y >= 0; --y) {
        std::vector<uint8_t> vRow(uiMaskRow, 0);
        for (int x = 0; x < iWidth; ++x)
            if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(iWidth) + static_cast<size_t>(x)) * 4 + 3] == 0)
                vRow[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), vRow.begin(), vRow.end());
    }
    return v;
}
