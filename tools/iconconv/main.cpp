// main.cpp — zerod-iconconv: turns an RGBA PNG picture into a .ico or .cur file with the same pixels and alpha,
// the icon at its own size or at each of the sides given (256 stored as a PNG, as Windows stores its largest):
// the picture of SIDE:FILE.png where one is named, else IN.png, which must then be SIDE x SIDE.
// Usage: zerod-iconconv icon IN.png OUT.ico [SIDE[:FILE.png]...] | zerod-iconconv cursor IN.png OUT.cur HOTX HOTY
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/iconconv/IconFile.h"

namespace {
int Usage()
{
    std::fprintf(stderr, "usage: zerod-iconconv icon IN.png OUT.ico [SIDE[:FILE.png]...] | "
                         "zerod-iconconv cursor IN.png OUT.cur HOTX HOTY\n");
    return 2;
}

// Reads a PNG of any colour type as straight RGBA, top row first.
bool ReadPng(const char* szPath, std::vector<uint8_t>& rgba, int& iWidth, int& iHeight)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, szPath))
        return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    iWidth = static_cast<int>(image.width);
    iHeight = static_cast<int>(image.height);
    return true;
}

// The picture as a PNG file's bytes; empty when it cannot be written.
std::vector<uint8_t> PngBytes(const IconImage& icon)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon.iWidth);
    image.height = static_cast<png_uint_32>(icon.iHeight);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t uSize = 0;
    if (!png_image_write_to_memory(&image, nullptr, &uSize, 0, icon.rgba.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> v(uSize);
    if (!png_image_write_to_memory(&image, v.data(), &uSize, 0, icon.rgba.data(), 0, nullptr))
        return {};
    v.resize(uSize);
    return v;
}

// One image of the icon from its argument, SIDE or SIDE:FILE.png; false with a message on standard error.
bool SizedImage(const char* szArgument, const char* szPicture, const std::vector<uint8_t>& rgba, int iWidth,
                int iHeight, IconImage* pImage)
{
    char* pEnd = nullptr;
    long lSide = std::strtol(szArgument, &pEnd, 10);
    if (pEnd == szArgument || (*pEnd != '\0' && *pEnd != ':') || lSide < 1 || lSide > 256) {
        std::fprintf(stderr, "zerod-iconconv: \"%s\" is no side from 1 to 256\n", szArgument);
        return false;
    }
    int iSide = static_cast<int>(lSide);
    pImage->iWidth = pImage->iHeight = iSide;
    const char* szFile = *pEnd == ':' ? pEnd + 1 : szPicture;
    int iFileWidth = iWidth, iFileHeight = iHeight;
    if (*pEnd == ':' && !ReadPng(szFile, pImage->rgba, iFileWidth, iFileHeight))
        iFileWidth = 0;
    else if (*pEnd != ':')
        pImage->rgba = rgba;
    if (iFileWidth != iSide || iFileHeight != iSide) {
        std::fprintf(stderr, "zerod-iconconv: %s is no readable %d x %d PNG picture\n", szFile, iSide, iSide);
        return false;
    }
    if (iSide == 256 && (pImage->vPng = PngBytes(*pImage)).empty()) {
        std::fprintf(stderr, "zerod-iconconv: cannot make the 256-pixel image of %s\n", szArgument);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    bool bCursor = argc == 6 && std::strcmp(argv[1], "cursor") == 0;
    bool bIcon = argc >= 4 && std::strcmp(argv[1], "icon") == 0;
    if (!bCursor && !bIcon)
        return Usage();

    std::vector<uint8_t> rgba;
    int iWidth = 0, iHeight = 0;
    if (!ReadPng(argv[2], rgba, iWidth, iHeight)) {
        std::fprintf(stderr, "zerod-iconconv: %s is not a readable PNG picture\n", argv[2]);
        return 1;
    }
    int iHotX = bCursor ? std::atoi(argv[4]) : 0;
    int iHotY = bCursor ? std::atoi(argv[5]) : 0;
    if (bCursor && (iHotX < 0 || iHotX >= iWidth || iHotY < 0 || iHotY >= iHeight)) {
        std::fprintf(stderr, "zerod-iconconv: hot spot (%d, %d) lies outside %s\n", iHotX, iHotY, argv[2]);
        return 1;
    }
    std::vector<uint8_t> vFile;
    IconImage picture{rgba, iWidth, iHeight, {}};
    if (bCursor) {
        vFile = MakeCursorFile(picture, iHotX, iHotY);
    } else if (argc == 4) {
        vFile = MakeIconFile({picture});
    } else {
        std::vector<IconImage> vImages;
        for (int i = 4; i < argc; ++i) {
            IconImage image;
            if (!SizedImage(argv[i], argv[2], rgba, iWidth, iHeight, &image))
                return 1;
            vImages.push_back(std::move(image));
        }
        vFile = MakeIconFile(vImages);
    }
    if (vFile.empty()) {
        std::fprintf(stderr, "zerod-iconconv: %s is %d x %d; an icon's sides are 1 to 256\n", argv[2], iWidth, iHeight);
        return 1;
    }
    std::FILE* pFile = std::fopen(argv[3], "wb");
    bool bWritten = pFile != nullptr && std::fwrite(vFile.data(), 1, vFile.size(), pFile) == vFile.size();
    if (pFile != nullptr && std::fclose(pFile) != 0)
        bWritten = false;
    if (!bWritten) {
        std::fprintf(stderr, "zerod-iconconv: cannot write %s\n", argv[3]);
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
