// ResourceAccess.cpp — FindResourceA, LoadResource and LockResource, then the PNG reader or the DIB layout.
#include "tests/resources/ResourceAccess.h"

#include <cstdlib>
#include <cstring>

#include "jpeg/jpegfile.h"
#include "platform/sdl/files/PngReader.h"
#include <windows.h>

// The bounds are checked first because At indexes vRgba without checks. An image that was not
// filled has zero width and height, so each position gives 0.
int IconImage::Alpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= iWidth || y >= iHeight)
        return 0;
    return At(x, y)[3];
}

// The stored bytes are a PNG picture, which ReadPngRgba decodes straight into the image. When the
// resource is missing, pImage is left untouched.
bool ReadIconResource(int iId, IconImage* pImage, bool bCursor)
{
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hResource = FindResourceA(hModule, MAKEINTRESOURCEA(iId), bCursor ? RT_CURSOR : RT_ICON);
    if (hResource == nullptr)
        return false;
    HGLOBAL hData = LoadResource(hModule, hResource);
    const unsigned char* pData = static_cast<const unsigned char*>(LockResource(hData));
    if (pData == nullptr)
        return false;
    DWORD cb = SizeofResource(hModule, hResource);
    bool bOk = ReadPngRgba(pData, cb, pImage->vRgba, pImage->iWidth, pImage->iHeight);
    FreeResource(hData);
    return bOk;
}

// Turns a 24-bit bitmap, stored as a 40-byte header and BGR rows from the bottom up, into packed
// RGB from the top down. A false return can leave the header and sizes filled without pixels, so
// check the result before calling At.
bool ReadBitmapResource(int iId, BitmapImage* pImage)
{
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hResource = FindResourceA(hModule, MAKEINTRESOURCEA(iId), RT_BITMAP);
    if (hResource == nullptr)
        return false;
    HGLOBAL hData = LoadResource(hModule, hResource);
    const unsigned char* pData = static_cast<const unsigned char*>(LockResource(hData));
    if (pData == nullptr)
        return false;
    pImage->uResourceSize = SizeofResource(hModule, hResource);
    std::memcpy(&pImage->header, pData, sizeof pImage->header);
    const BITMAPINFOHEADER& h = pImage->header;
    // A negative biHeight would mean rows stored top first; such bitmaps are refused, as the copy
    // below assumes the opposite order.
    bool bOk = h.biSize == 40 && h.biBitCount == 24 && h.biWidth > 0 && h.biHeight > 0 &&
               pImage->uResourceSize >= 40 + h.biSizeImage;
    if (bOk) {
        pImage->iWidth = h.biWidth;
        pImage->iHeight = h.biHeight;
        // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
        // stride of 16.
        size_t uStride = (static_cast<size_t>(h.biWidth) * 3 + 3) & ~static_cast<size_t>(3);
        // A header that leaves biSizeImage at 0 fails here.
        bOk = h.biSizeImage >= uStride * h.biHeight;
        if (bOk) {
            pImage->vRgb.resize(static_cast<size_t>(h.biWidth) * h.biHeight * 3);
            for (int y = 0; y < h.biHeight; ++y)
                for (int x = 0; x < h.biWidth; ++x) {
                    // Output row 0 comes from the last stored row; with a height of 10, y = 0
                    // reads row 9.
                    const unsigned char* p = pData + 40 + (h.biHeight - 1 - y) * uStride + x * 3;
                    unsigned char* q = &pImage->vRgb[(static_cast<size_t>(y) * h.biWidth + x) * 3];
                    q[0] = p[2];
                    q[1] = p[1];
                    q[2] = p[0];
                }
        }
    }
    FreeResource(hData);
    return bOk;
}

std::vector<unsigned char> ReadJpeg(const std::string& sPath, unsigned* puWidth, unsigned* puHeight)
{
    // JpegFileToRGB is given a writable, terminated copy of the name.
    std::vector<char> vName(sPath.begin(), sPath.end());
    vName.push_back('\0');
    *puWidth = *puHeight = 0;
    unsigned char* pRgb = JpegFile::JpegFileToRGB(vName.data(), puWidth, puHeight);
    if (pRgb == nullptr)
        return {};
    std::vector<unsigned char> v(pRgb, pRgb + static_cast<size_t>(*puWidth) * *puHeight * 3);
    // The decoder's buffer belongs to this function once returned, so it is released after the
    // copy.
    delete[] pRgb;
    return v;
}

std::string SourceDir()
{
    const char* sz = std::getenv("ZEROD_SOURCE_DIR");
    // A variable that is set but empty counts as not set.
    return sz && *sz ? sz : ZEROD_DEFAULT_SOURCE_DIR;
}
