// resources_table_test.cpp — embedded resources: finding them, the packed bitmap form, and missing ones.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <windows.h>

namespace {

// Follows embedded resources along the Windows chain of finding, loading and locking, and checks
// the bytes at its end. The bitmap's colours encode each pixel's coordinates, so a flipped,
// shifted or channel-swapped picture shows as a wrong number. The same picture is read as raw
// bytes, copied into a DIB section and loaded as an image, and the colours have to agree. Lookups
// that cannot succeed must give null or zero at whichever step they are made.
constexpr WORD kTinyBitmap = 300; // 5 x 3: pixel (x, y) = red 30, green 20y + 2, blue 10x + 1
// Must exist under a type other than RT_BITMAP; otherwise the wrong-type check would only repeat
// the one for a missing id.
constexpr WORD kHalfIcon = 100;

TEST(Resources, ModuleHandleOfTheProgramIsNotNull)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

TEST(Resources, BitmapResourceIsAPackedDib)
{
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hResource = FindResourceA(hModule, MAKEINTRESOURCEA(kTinyBitmap), RT_BITMAP);
    ASSERT_NE(hResource, nullptr);
    HGLOBAL hData = LoadResource(hModule, hResource);
    ASSERT_NE(hData, nullptr);
    const unsigned char* pData = static_cast<const unsigned char*>(LockResource(hData));
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pData) % 4, 0u); // the header may be read in place
    BITMAPINFOHEADER header;
    std::memcpy(&header, pData, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 5);
    EXPECT_EQ(header.biHeight, 3);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(header.biSizeImage, 48u); // 3 rows of 15 bytes, padded to 16
    // Header and pixels are all there is: no file header in front, and no colour table between
    // them at 24 bits.
    EXPECT_EQ(SizeofResource(hModule, hResource), 40u + 48u);
    // The first stored row is the picture's bottom row, blue first.
    const unsigned char* pBottom = pData + 40;
    // Pixel (0, 2): blue 10 * 0 + 1 = 1, green 20 * 2 + 2 = 42, red 30.
    EXPECT_EQ(pBottom[0], 1);
    EXPECT_EQ(pBottom[1], 42);
    EXPECT_EQ(pBottom[2], 30);
    // Skips the header and the two lower rows, then four pixels of 3 bytes: 40 + 32 + 12 = 84.
    // Blue is 10 * 4 + 1 = 41.
    const unsigned char* pTopLast = pData + 40 + 2 * 16 + 4 * 3; // top row, x = 4
    EXPECT_EQ(pTopLast[0], 41);
    EXPECT_EQ(pTopLast[1], 2);
    EXPECT_EQ(pTopLast[2], 30);
    // pData is read again below, so the bytes have to outlive this call.
    FreeResource(hData);

    // Drawn the way pictures are made from it, it comes out upright.
    void* pBits = nullptr;
    HBITMAP hBitmap =
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(pData), DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    // CreateDIBSection takes only the format from the header and makes its own pixel memory, which
    // has to be filled here. Both sides share the header's row order and padding, so one copy is
    // enough.
    std::memcpy(pBits, pData + header.biSize, header.biSizeImage);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPixel(hDC, x, y), RGB(30, 20 * y + 2, 10 * x + 1)) << x << "," << y;
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

TEST(Resources, AnyInstanceFindsTheProgramsResources)
{
    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCEA(kTinyBitmap), RT_BITMAP), nullptr);
    EXPECT_NE(FindResourceA(reinterpret_cast<HMODULE>(0x1234), MAKEINTRESOURCEA(kTinyBitmap), RT_BITMAP), nullptr);
}

TEST(Resources, MissingResourcesGiveNull)
{
    HMODULE hModule = GetModuleHandleA(nullptr);
    EXPECT_EQ(FindResourceA(hModule, MAKEINTRESOURCEA(2999), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(hModule, MAKEINTRESOURCEA(kHalfIcon), RT_BITMAP), nullptr); // wrong type
    EXPECT_EQ(FindResourceA(hModule, "tiny", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(hModule, nullptr, RT_BITMAP), nullptr);
    EXPECT_EQ(LoadResource(hModule, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(hModule, nullptr), 0u);
    // The address of a local variable is a handle that FindResourceA never gave out; LoadResource
    // has to answer null for it.
    int iNotAResource = 0;
    EXPECT_EQ(LoadResource(hModule, reinterpret_cast<HRSRC>(&iNotAResource)), nullptr);
    EXPECT_EQ(LoadImageA(hModule, MAKEINTRESOURCEA(2999), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR), nullptr);
    EXPECT_EQ(LoadImageA(hModule, MAKEINTRESOURCEA(2999), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
}

TEST(Resources, BitmapLoadsAsAnImageToo)
{
    HBITMAP hBitmap =
        static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(kTinyBitmap), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(hBitmap, nullptr);
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    // Opposite corners: a picture mirrored in either direction would give other values of green or
    // blue.
    EXPECT_EQ(GetPixel(hDC, 4, 0), RGB(30, 2, 41));
    EXPECT_EQ(GetPixel(hDC, 0, 2), RGB(30, 42, 1));
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

} // namespace
