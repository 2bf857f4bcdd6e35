// IconFile.cpp — writes the .ico / .cur layout: the directory, one entry an image, and each image as a 32-bit DIB
// with its AND mask or as a PNG file.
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

constexpr uint32_t kHeaderBytes = 40; // BITMAPINFOHEADER
constexpr uint32_t kEntryBytes = 16;

bool Fits(const IconImage& image)
{
    return image.iWidth >= 1 && image.iWidth <= 256 && image.iHeight >= 1 && image.iHeight <= 256 &&
           image.rgba.size() == static_cast<size_t>(image.iWidth) * static_cast<size_t>(image.iHeight) * 4;
}

// The image as the file stores it: its PNG, or a DIB whose header counts the colour rows and the mask rows
// together (twice the height), colour rows bottom-up with straight alpha, then the mask rows bottom-up.
std::vector<uint8_t> StoredImage(const IconImage& image)
{
    if (!image.vPng.empty())
        return image.vPng;
    int iWidth = image.iWidth, iHeight = image.iHeight;
    // The mask has one bit a pixel, its rows padded to 4 bytes, like every DIB row.
    uint32_t uiMaskRow = ((static_cast<uint32_t>(iWidth) + 31) / 32) * 4;
    uint32_t uiColourBytes = static_cast<uint32_t>(iWidth) * static_cast<uint32_t>(iHeight) * 4;
    uint32_t uiMaskBytes = uiMaskRow * static_cast<uint32_t>(iHeight);

    std::vector<uint8_t> v;
    v.reserve(kHeaderBytes + uiColourBytes + uiMaskBytes);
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

    // Blue, green, red, alpha; straight alpha, as icon resources hold it.
    for (int y = iHeight - 1; y >= 0; --y) {
        const uint8_t* p = &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(iWidth) * 4];
        for (int x = 0; x < iWidth; ++x, p += 4) {
            v.push_back(p[2]);
            v.push_back(p[1]);
            v.push_back(p[0]);
            v.push_back(p[3]);
        }
    }
    // A set bit leaves the screen as it is (alpha 0), most significant bit first.
    for (int y = iHeight - 1; y >= 0; --y) {
        std::vector<uint8_t> vRow(uiMaskRow, 0);
        for (int x = 0; x < iWidth; ++x)
            if (image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(iWidth) + static_cast<size_t>(x)) * 4 + 3] ==
                0)
                vRow[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        v.insert(v.end(), vRow.begin(), vRow.end());
    }
    return v;
}

// The file: the directory (type 1 icon, 2 cursor), an entry an image, then the images. An entry holds planes
// and depth for an icon, the hot spot for a cursor.
std::vector<uint8_t> MakeFile(const std::vector<IconImage>& vImages, bool bCursor, int iHotX, int iHotY)
{
    if (vImages.empty() || vImages.size() > 0xFFFF)
        return {};
    std::vector<std::vector<uint8_t>> vStored;
    for (const IconImage& image : vImages) {
        if (!Fits(image))
            return {};
        vStored.push_back(StoredImage(image));
    }
    std::vector<uint8_t> v;
    PutWord(v, 0);
    PutWord(v, bCursor ? 2 : 1);
    PutWord(v, static_cast<uint32_t>(vImages.size()));
    uint32_t uiOffset = 6 + kEntryBytes * static_cast<uint32_t>(vImages.size());
    for (size_t i = 0; i < vImages.size(); ++i) {
        // A side of 256 is written as 0.
        v.push_back(static_cast<uint8_t>(vImages[i].iWidth & 0xFF));
        v.push_back(static_cast<uint8_t>(vImages[i].iHeight & 0xFF));
        v.push_back(0); // no palette
        v.push_back(0);
        PutWord(v, bCursor ? static_cast<uint32_t>(iHotX) : 1);
        PutWord(v, bCursor ? static_cast<uint32_t>(iHotY) : 32);
        PutDword(v, static_cast<uint32_t>(vStored[i].size()));
        PutDword(v, uiOffset);
        uiOffset += static_cast<uint32_t>(vStored[i].size());
    }
    for (const std::vector<uint8_t>& vImage : vStored)
        v.insert(v.end(), vImage.begin(), vImage.end());
    return v;
}
} // namespace

std::vector<uint8_t> MakeIconFile(const std::vector<IconImage>& vImages)
{
    return MakeFile(vImages, false, 0, 0);
}

std::vector<uint8_t> MakeCursorFile(const IconImage& image, int iHotX, int iHotY)
{
    return MakeFile({image}, true, iHotX, iHotY);
}
