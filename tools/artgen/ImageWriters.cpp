// ImageWriters.cpp — the three file writers.
#include "tools/artgen/ImageWriters.h"

#include <cstdio>

#include "jpeg/jpegfile.h"
#include "tools/writers/PngWriter.h"

namespace {
// Turns a picture's top-down RGBA rows into what each format wants: PNG takes them unchanged, BMP
// is assembled in memory, and JPEG gets a copy without alpha. WriteBmp24 writes the very bytes
// EncodeBmp24 returns, so the two cannot drift apart. The Put helpers emit the low byte first on
// any host, as BMP headers require.
void Put16(std::vector<unsigned char>& v, unsigned u)
{
    v.push_back(static_cast<unsigned char>(u & 0xFF));
    v.push_back(static_cast<unsigned char>((u >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& v, unsigned u)
{
    Put16(v, u & 0xFFFF);
    Put16(v, u >> 16);
}
} // namespace

bool WriteIconPng(const std::string& sPath, const Picture& pic)
{
    return WritePngRgba(sPath.c_str(), pic.vRgba.data(), pic.iWidth, pic.iHeight);
}

std::vector<unsigned char> EncodeBmp24(const Picture& pic)
{
    // Rounds the row up to a multiple of 4: a width of 98 needs 294 bytes, and (294 + 3) & ~3
    // gives 296, so two padding bytes follow each row.
    unsigned uStride = (static_cast<unsigned>(pic.iWidth) * 3 + 3) & ~3u;
    unsigned uImage = uStride * static_cast<unsigned>(pic.iHeight);
    std::vector<unsigned char> v;
    v.reserve(54 + uImage);
    // File header: "BM", file size, two reserved words, offset of the pixels.
    v.push_back('B');
    v.push_back('M');
    Put32(v, 54 + uImage);
    Put32(v, 0);
    Put32(v, 54);
    // Info header: positive height means bottom-up rows.
    Put32(v, 40);
    Put32(v, static_cast<unsigned>(pic.iWidth));
    Put32(v, static_cast<unsigned>(pic.iHeight));
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0); // BI_RGB
    Put32(v, uImage);
    Put32(v, 2835); // 72 dots per inch, both ways
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    for (int y = pic.iHeight - 1; y >= 0; --y) {
        for (int x = 0; x < pic.iWidth; ++x) {
            const uint8_t* p = pic.At(x, y);
            // BMP stores blue, green, red, the reverse of the picture's order.
            v.push_back(p[2]);
            v.push_back(p[1]);
            v.push_back(p[0]);
        }
        for (unsigned u = static_cast<unsigned>(pic.iWidth) * 3; u < uStride; ++u)
            v.push_back(0);
    }
    return v;
}

bool WriteBmp24(const std::string& sPath, const Picture& pic)
{
    std::vector<unsigned char> v = EncodeBmp24(pic);
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (!pFile)
        return false;
    // The result is kept rather than returned at once, so the file is closed even after a short
    // write. Closing can fail too, when buffered bytes are flushed.
    bool bOk = std::fwrite(v.data(), 1, v.size(), pFile) == v.size();
    return std::fclose(pFile) == 0 && bOk;
}

bool WriteJpeg(const std::string& sPath, const Picture& pic, int iQuality)
{
    std::vector<unsigned char> vRgb;
    vRgb.reserve(static_cast<size_t>(pic.iWidth) * pic.iHeight * 3);
    for (int y = 0; y < pic.iHeight; ++y)
        for (int x = 0; x < pic.iWidth; ++x) {
            const uint8_t* p = pic.At(x, y);
            vRgb.insert(vRgb.end(), p, p + 3);
        }
    // The call receives a writable, null-terminated copy of the path instead of the const string's
    // own buffer.
    std::vector<char> vName(sPath.begin(), sPath.end());
    vName.push_back('\0');
    return JpegFile::RGBToJpegFile(vName.data(), vRgb.data(), static_cast<unsigned>(pic.iWidth),
                                   static_cast<unsigned>(pic.iHeight), 1, iQuality);
}
