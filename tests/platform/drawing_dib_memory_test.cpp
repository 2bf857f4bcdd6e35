// drawing_dib_memory_test.cpp — a DIB section's own pixel memory after its first draw: given back to the system,
// the pointer still safe to touch, the picture kept in the device format.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include <windows.h>

namespace {
// Pages of [p, p + cb) resident in memory.
size_t ResidentPages(const void* p, size_t cb)
{
    const size_t cbPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> v((cb + cbPage - 1) / cbPage);
    if (mincore(const_cast<void*>(p), cb, v.data()) != 0)
        return SIZE_MAX;
    size_t n = 0;
    for (unsigned char c : v)
        n += c & 1;
    return n;
}
} // namespace

TEST(DibSections, PixelMemoryIsGivenBackAfterTheFirstDrawAndThePictureStays)
{
    const int cx = 256, cy = 64; // 48 KiB of 24-bit rows: several pages
    const size_t cbImage = static_cast<size_t>(cx) * 3 * cy;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    unsigned char* pBits = static_cast<unsigned char*>(pvBits);
    for (size_t i = 0; i < cbImage; ++i)
        pBits[i] = static_cast<unsigned char>(i * 7 + 1);
    ASSERT_GT(ResidentPages(pBits, cbImage), 0u);

    HDC hSource = CreateCompatibleDC(nullptr);
    HDC hTarget = CreateCompatibleDC(nullptr);
    HBITMAP hTargetBitmap = CreateCompatibleBitmap(nullptr, cx, cy);
    HGDIOBJ hOldSource = SelectObject(hSource, hBitmap);
    HGDIOBJ hOldTarget = SelectObject(hTarget, hTargetBitmap);
    ASSERT_TRUE(BitBlt(hTarget, 0, 0, cx, cy, hSource, 0, 0, SRCCOPY));

    // Converted: the memory's pages are gone, and reading them is safe and gives zeros.
    EXPECT_EQ(ResidentPages(pBits, cbImage), 0u);
    const std::vector<unsigned char> vZeros(cbImage, 0);
    EXPECT_EQ(std::memcmp(pBits, vZeros.data(), cbImage), 0);
    // Writing is safe too, and not seen: the picture drawn from now on is the converted one.
    std::memset(pBits, 0xFF, cbImage);
    ASSERT_TRUE(BitBlt(hTarget, 0, 0, cx, cy, hSource, 0, 0, SRCCOPY));
    for (int y : {0, cy - 1}) {
        for (int x : {0, 1, cx - 1}) {
            const size_t i = (static_cast<size_t>(cy - 1 - y) * cx + x) * 3; // bottom-up rows, B G R
            const unsigned char b = static_cast<unsigned char>(i * 7 + 1), g = static_cast<unsigned char>(i * 7 + 8),
                                r = static_cast<unsigned char>(i * 7 + 15);
            EXPECT_EQ(GetPixel(hTarget, x, y), RGB(r, g, b)) << x << "," << y;
        }
    }
    SelectObject(hSource, hOldSource);
    SelectObject(hTarget, hOldTarget);
    DeleteDC(hSource);
    DeleteDC(hTarget);
    DeleteObject(hBitmap);
    DeleteObject(hTargetBitmap);
}
