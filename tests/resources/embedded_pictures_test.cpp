// embedded_pictures_test.cpp — a full-screen picture made the way the saver makes it from its bitmap resource:
// once the resource is released, neither the picture's own memory nor the embedded bytes stay in memory, and it
// draws as the resource's pixels, read from the embedded bytes, whose pages go back after each copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include "tests/resources/ResourceAccess.h"
#include <windows.h>

namespace {

// Pages wholly inside [p, p + cb) that are mapped into the process (for a file's pages, not merely cached).
size_t ResidentPages(const void* p, size_t cb)
{
    const uintptr_t uPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t uBegin = (reinterpret_cast<uintptr_t>(p) + uPage - 1) & ~(uPage - 1);
    const uintptr_t uEnd = (reinterpret_cast<uintptr_t>(p) + cb) & ~(uPage - 1);
    std::vector<uint64_t> v((uEnd - uBegin) / uPage);
    FILE* pFile = std::fopen("/proc/self/pagemap", "rb");
    if (pFile == nullptr)
        return SIZE_MAX;
    const bool bRead = std::fseek(pFile, static_cast<long>(uBegin / uPage * 8), SEEK_SET) == 0 &&
                       std::fread(v.data(), 8, v.size(), pFile) == v.size();
    std::fclose(pFile);
    if (!bRead)
        return SIZE_MAX;
    size_t n = 0;
    for (uint64_t u : v)
        n += (u >> 63) & 1; // present
    return n;
}

void ExpectDrawnAsResource(HBITMAP hPicture, const BitmapImage& image, HDC hTarget)
{
    HDC hSource = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hSource, hPicture);
    ASSERT_TRUE(BitBlt(hTarget, 0, 0, image.iWidth, image.iHeight, hSource, 0, 0, SRCCOPY));
    SelectObject(hSource, hOld);
    DeleteDC(hSource);
    int iWrong = 0;
    for (int y = 0; y < image.iHeight; ++y)
        for (int x = 0; x < image.iWidth; ++x) {
            const unsigned char* p = image.At(x, y);
            iWrong += GetPixel(hTarget, x, y) != RGB(p[0], p[1], p[2]);
        }
    EXPECT_EQ(iWrong, 0);
}

} // namespace

TEST(EmbeddedPictures, ReleasedResourceLeavesNoCopyAndThePictureDrawsAlike)
{
    BitmapImage image;
    ASSERT_TRUE(ReadBitmapResource(2000, &image));
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hResource = FindResourceA(hModule, MAKEINTRESOURCEA(2000), RT_BITMAP);
    ASSERT_NE(hResource, nullptr);
    HGLOBAL hData = LoadResource(hModule, hResource);
    const unsigned char* pData = static_cast<const unsigned char*>(LockResource(hData));
    ASSERT_NE(pData, nullptr);

    // As the picture class makes it: a DIB section from the header, the pixels copied in, the resource freed.
    BITMAPINFO info = {};
    std::memcpy(&info.bmiHeader, pData, sizeof(BITMAPINFOHEADER));
    void* pvBits = nullptr;
    HBITMAP hPicture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hPicture, nullptr);
    const size_t cbImage = info.bmiHeader.biSizeImage;
    const unsigned char* pPixels = pData + info.bmiHeader.biSize;
    std::memcpy(pvBits, pPixels, cbImage);
    ASSERT_GT(ResidentPages(pvBits, cbImage), 0u);
    FreeResource(hData);
    EXPECT_EQ(ResidentPages(pvBits, cbImage), 0u) << "the picture's own copy of the rows stays";
    EXPECT_EQ(ResidentPages(pPixels, cbImage), 0u) << "the embedded bytes stay in memory";

    HDC hTarget = CreateCompatibleDC(nullptr);
    HBITMAP hTargetBitmap = CreateCompatibleBitmap(nullptr, image.iWidth, image.iHeight);
    HGDIOBJ hOldTarget = SelectObject(hTarget, hTargetBitmap);
    ExpectDrawnAsResource(hPicture, image, hTarget);
    EXPECT_EQ(GdiLookupBitmap(hPicture)->pSurface, nullptr) << "copied from the embedded rows themselves";
    EXPECT_EQ(ResidentPages(pPixels, cbImage), 0u) << "read again from the program file, not given back";

    PatBlt(hTarget, 0, 0, image.iWidth, image.iHeight, WHITENESS);
    ExpectDrawnAsResource(hPicture, image, hTarget);

    SelectObject(hTarget, hOldTarget);
    DeleteDC(hTarget);
    DeleteObject(hTargetBitmap);
    DeleteObject(hPicture);
}
