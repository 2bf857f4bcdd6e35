// main.cpp — zerod-iconconv: turns an RGBA PNG picture into a .ico or .cur file with the same pixels and alpha.
// Usage: zerod-iconconv icon IN.png OUT.ico | zerod-iconconv cursor IN.png OUT.cur HOTX HOTY
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/iconconv/IconFile.h"

namespace {
// Returns the exit status for a wrong command line, 2, so that main can pass it straight on;
// failures while converting give 1.
int Usage()
{
    std::fprintf(stderr,
                 "usage: zerod-iconconv icon IN.png OUT.ico | zerod-iconconv cursor IN.png OUT.cur HOTX HOTY\n");
    return 2;
}

// Reads a PNG of any colour type as straight RGBA, top row first.
bool ReadPng(const char* szPath, std::vector<uint8_t>& rgba, int& iWidth, int& iHeight)
{
    png_image image;
    // libpng's simplified reader expects the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, szPath))
        return false;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it: four bytes
    // a pixel, so 32 x 32 takes 4096.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout MakeIconFile expects; no background
    // colour is needed since alpha is kept.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    iWidth = static_cast<int>(image.width);
    iHeight = static_cast<int>(image.height);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // argc counts the program's name too: a cursor needs five arguments after it, an icon three.
    bool bCursor = argc == 6 && std::strcmp(argv[1], "cursor") == 0;
    bool bIcon = argc == 4 && std::strcmp(argv[1], "icon") == 0;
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
    // The hot spot must be a pixel of the picture: at a width of 32, x may be 0 to 31.
    if (bCursor && (iHotX < 0 || iHotX >= iWidth || iHotY < 0 || iHotY >= iHeight)) {
        std::fprintf(stderr, "zerod-iconconv: hot spot (%d, %d) lies outside %s\n", iHotX, iHotY, argv[2]);
        return 1;
    }
    std::vector<uint8_t> vFile = MakeIconFile(rgba, iWidth, iHeight, bCursor, iHotX, iHotY);
    // ReadPng sized the buffer to match the sides, so an empty result means a side is over 256.
    if (vFile.empty()) {
        std::fprintf(stderr, "zerod-iconconv: %s is %d x %d; an icon's sides are 1 to 256\n", argv[2], iWidth, iHeight);
        return 1;
    }
    // Opened only once the conversion has succeeded, so unusable input leaves an existing output
    // file alone.
    std::FILE* pFile = std::fopen(argv[3], "wb");
    bool bWritten = pFile != nullptr && std::fwrite(vFile.data(), 1, vFile.size(), pFile) == vFile.size();
    // Buffered bytes may reach the disk only at closing, so a failure here counts as a failed
    // write.
    if (pFile != nullptr && std::fclose(pFile) != 0)
        bWritten = false;
    if (!bWritten) {
        std::fprintf(stderr, "zerod-iconconv: cannot write %s\n", argv[3]);
        // Keeps a half-written icon from being taken for a finished one.
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
