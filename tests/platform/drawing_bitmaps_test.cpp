// drawing_bitmaps_test.cpp — memory contexts, selection, device-independent bitmaps and their refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <windows.h>

namespace {

BITMAPINFO Header(int cx, int cy, int iBitCount)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(iBitCount);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Copies a bitmap whole into a new memory context of the same size and reads it back there, as callers do.
std::vector<COLORREF> ReadBack(HBITMAP hBitmap, int cx, int cy)
{
    HDC hSource = CreateCompatibleDC(nullptr);
    HDC hTarget = CreateCompatibleDC(nullptr);
    // In the screen's format: a new memory context holds a 1 x 1 monochrome bitmap, and a bitmap made
    // compatible with it would be monochrome too.
    HDC hScreen = GetDC(nullptr);
    HBITMAP hCanvas = CreateCompatibleBitmap(hScreen, cx, cy);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOldSource = SelectObject(hSource, hBitmap);
    HGDIOBJ hOldTarget = SelectObject(hTarget, hCanvas);
    BitBlt(hTarget, 0, 0, cx, cy, hSource, 0, 0, SRCCOPY);
    std::vector<COLORREF> v;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            v.push_back(GetPixel(hTarget, x, y));
    SelectObject(hSource, hOldSource);
    SelectObject(hTarget, hOldTarget);
    DeleteObject(hCanvas);
    DeleteDC(hSource);
    DeleteDC(hTarget);
    return v;
}

// Writes picture row y, pixel x = RGB(10x + 1, 20y + 2, 30) into DIB memory in its stored order.
void WriteRows(unsigned char* pBits, int cx, int cy, int iBitCount, bool bBottomUp)
{
    const size_t cbStride = ((static_cast<size_t>(cx) * iBitCount + 31) / 32) * 4;
    for (int y = 0; y < cy; ++y) {
        unsigned char* pRow = pBits + (bBottomUp ? cy - 1 - y : y) * cbStride;
        for (int x = 0; x < cx; ++x) {
            unsigned char* p = pRow + x * (iBitCount / 8);
            p[0] = 30;                                     // blue
            p[1] = static_cast<unsigned char>(20 * y + 2); // green
            p[2] = static_cast<unsigned char>(10 * x + 1); // red
            if (iBitCount == 32)
                p[3] = 0xEE; // ignored
        }
    }
}

// Pixels drawn while a bitmap is selected stay in the bitmap, in colour.
TEST(MemoryContexts, DrawingGoesIntoTheSelectedBitmapInColour)
{
    HDC hDC = CreateCompatibleDC(nullptr);
    ASSERT_NE(hDC, nullptr);
    HBITMAP hA = CreateCompatibleBitmap(hDC, 3, 2);
    HBITMAP hB = CreateCompatibleBitmap(hDC, 5, 5);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    HGDIOBJ hDefault = SelectObject(hDC, hA);
    SetPixel(hDC, 2, 1, RGB(7, 8, 9));
    SelectObject(hDC, hB);
    SelectObject(hDC, hA);
    EXPECT_EQ(GetPixel(hDC, 2, 1), RGB(7, 8, 9));
    SelectObject(hDC, hDefault);
    DeleteObject(hA);
    DeleteObject(hB);
    DeleteDC(hDC);
}

TEST(MemoryContexts, StartWithOneByOneAndSelectObjectReturnsThePrevious)
{
    HDC hDC = CreateCompatibleDC(nullptr);
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(GetPixel(hDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hDC, 1, 0), CLR_INVALID);
    HBITMAP hA = CreateCompatibleBitmap(hDC, 3, 2);
    HBITMAP hB = CreateCompatibleBitmap(hDC, 5, 5);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    HGDIOBJ hDefault = SelectObject(hDC, hA);
    ASSERT_NE(hDefault, nullptr);
    EXPECT_EQ(GetPixel(hDC, 2, 1), RGB(0, 0, 0)); // new compatible bitmaps are black
    EXPECT_EQ(GetPixel(hDC, 3, 0), CLR_INVALID);  // and 3 x 2
    EXPECT_EQ(SelectObject(hDC, hB), hA);
    EXPECT_EQ(GetPixel(hDC, 4, 4), RGB(0, 0, 0));
    EXPECT_EQ(SelectObject(hDC, hA), hB);

    // A bitmap sits in one context at a time.
    HDC hOther = CreateCompatibleDC(hDC);
    EXPECT_EQ(SelectObject(hOther, hA), nullptr);
    EXPECT_NE(SelectObject(hOther, hB), nullptr);

    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ hOldBrush = SelectObject(hDC, hBrush);
    EXPECT_NE(hOldBrush, nullptr);
    EXPECT_EQ(SelectObject(hDC, hOldBrush), hBrush);
    DeleteObject(hBrush);

    EXPECT_EQ(SelectObject(hDC, hDefault), hA);
    DeleteDC(hOther); // hands hB back
    EXPECT_EQ(SelectObject(hDC, hB), hDefault);
    SelectObject(hDC, hDefault);
    EXPECT_TRUE(DeleteObject(hA));
    EXPECT_TRUE(DeleteObject(hB));
    EXPECT_FALSE(DeleteObject(hA)); // gone
    EXPECT_TRUE(DeleteDC(hDC));
    EXPECT_FALSE(DeleteDC(hDC));
    EXPECT_EQ(SelectObject(hDC, hB), nullptr);
}

// Deleting a bitmap that is still selected must not leave the context pointing at freed pixels.
TEST(MemoryContexts, DeletingASelectedBitmapWaitsForItsDeselection)
{
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 2, 2);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    SetPixel(hDC, 1, 1, RGB(40, 50, 60));
    EXPECT_TRUE(DeleteObject(hBitmap));
    EXPECT_EQ(GetPixel(hDC, 1, 1), RGB(40, 50, 60));
    HDC hOther = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(hOther, hBitmap), nullptr); // the handle is no longer valid
    SelectObject(hDC, hOld);                           // frees the pixels (the sanitizers check)
    DeleteDC(hOther);
    DeleteDC(hDC);

    // And deleting the context frees a bitmap whose deletion is waiting.
    hDC = CreateCompatibleDC(nullptr);
    hBitmap = CreateCompatibleBitmap(hDC, 2, 2);
    SelectObject(hDC, hBitmap);
    DeleteObject(hBitmap);
    EXPECT_TRUE(DeleteDC(hDC));
}

TEST(DibSections, RowsWrittenInTheirStoredOrderComeOutUpright)
{
    struct Layout {
        int iBitCount;
        bool bBottomUp;
    };
    for (Layout layout : {Layout{24, true}, Layout{24, false}, Layout{32, true}, Layout{32, false}}) {
        const int cx = 5, cy = 3; // 5 x 3 bytes is 15: each 24-bit row is padded to 16
        BITMAPINFO info = Header(cx, layout.bBottomUp ? cy : -cy, layout.iBitCount);
        void* pBits = nullptr;
        HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(hBitmap, nullptr);
        ASSERT_NE(pBits, nullptr);
        WriteRows(static_cast<unsigned char*>(pBits), cx, cy, layout.iBitCount, layout.bBottomUp);
        std::vector<COLORREF> v = ReadBack(hBitmap, cx, cy);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                EXPECT_EQ(v[y * cx + x], RGB(10 * x + 1, 20 * y + 2, 30))
                    << layout.iBitCount << " bits, " << (layout.bBottomUp ? "bottom-up" : "top-down") << " at " << x
                    << "," << y;
        DeleteObject(hBitmap);
    }
}

// 16-bit pixels are little-endian 5-5-5 words, blue lowest, the top bit unused; each 5-bit channel spans the
// whole 0..255 range. Three pixels take 6 bytes, so each row carries 2 bytes of padding.
TEST(DibSections, SixteenBitRowsAreFiveFiveFive)
{
    const int cx = 3, cy = 2;
    const uint16_t auWords[cy][cx] = {{0x7C00, 0x03E0, 0x001F}, {0xFFFF, 0x4210, 0x8421}};
    const COLORREF acrExpected[cy][cx] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                          {RGB(255, 255, 255), RGB(132, 132, 132), RGB(8, 8, 8)}};
    for (bool bBottomUp : {true, false}) {
        std::vector<unsigned char> vRows(8 * cy, 0xCC); // padding bytes set, to show they are skipped
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                unsigned char* p = vRows.data() + (bBottomUp ? cy - 1 - y : y) * 8 + x * 2;
                p[0] = static_cast<unsigned char>(auWords[y][x]);
                p[1] = static_cast<unsigned char>(auWords[y][x] >> 8);
            }
        BITMAPINFO info = Header(cx, bBottomUp ? cy : -cy, 16);

        // Both ways in: a DIB section written by the caller, and a device bitmap filled from the rows.
        void* pBits = nullptr;
        HBITMAP hSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(hSection, nullptr);
        ASSERT_NE(pBits, nullptr);
        std::memcpy(pBits, vRows.data(), vRows.size());
        HBITMAP hDevice = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
        ASSERT_NE(hDevice, nullptr);
        for (HBITMAP hBitmap : {hSection, hDevice}) {
            std::vector<COLORREF> v = ReadBack(hBitmap, cx, cy);
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    EXPECT_EQ(v[y * cx + x], acrExpected[y][x])
                        << (hBitmap == hSection ? "section, " : "device, ") << (bBottomUp ? "bottom-up" : "top-down")
                        << " at " << x << "," << y;
            DeleteObject(hBitmap);
        }
    }
}

TEST(DibSections, RefusesWhatItCannotHold)
{
    struct Refused {
        const char* szWhy;
        LONG cx, cy;
        int iBitCount;
        DWORD dwCompression;
        bool bSize; // a size no bitmap may have, in any format
    };
    const Refused aCases[] = {
        {"zero width", 0, 4, 24, BI_RGB, true},
        {"zero height", 4, 0, 24, BI_RGB, true},
        {"negative width", -4, 4, 24, BI_RGB, true},
        {"8 bits", 4, 4, 8, BI_RGB, false},
        {"compressed", 4, 4, 24, 1, false},
        {"too wide", 16385, 1, 24, BI_RGB, true},
        {"too tall", 1, -16385, 24, BI_RGB, true},
        {"lowest height", 1, INT32_MIN, 24, BI_RGB, true},
        {"huge", 0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB, true},
    };
    for (const Refused& c : aCases) {
        BITMAPINFO info = Header(c.cx, c.cy, c.iBitCount);
        info.bmiHeader.biCompression = c.dwCompression;
        void* pBits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr) << c.szWhy;
        EXPECT_EQ(pBits, nullptr) << c.szWhy;
        // A device-format bitmap takes only its size from the header; its pixels' format matters with CBM_INIT.
        std::vector<unsigned char> vPixels(64);
        EXPECT_EQ(CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vPixels.data(), &info, DIB_RGB_COLORS), nullptr)
            << c.szWhy;
        if (c.bSize) {
            EXPECT_EQ(CreateDIBitmap(nullptr, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS), nullptr)
                << c.szWhy;
        }
    }
    BITMAPINFO info = Header(4, 4, 24);
    info.bmiHeader.biSize = 12; // an older, shorter header
    void* pBits = nullptr;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &pBits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, -1), nullptr);
}

// Callers copy biSizeImage bytes into the memory; a header claiming more than its rows gets room for all of it.
TEST(DibSections, HeaderClaimingMoreThanItsRowsCannotOverrunTheMemory)
{
    BITMAPINFO info = Header(2, 2, 24);
    info.bmiHeader.biSizeImage = 4096;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    std::memset(pBits, 0x5A, info.bmiHeader.biSizeImage); // the sanitizers catch an overrun
    std::vector<COLORREF> v = ReadBack(hBitmap, 2, 2);
    EXPECT_EQ(v[0], RGB(0x5A, 0x5A, 0x5A));
    DeleteObject(hBitmap);
}

TEST(DibBitmaps, CreateDIBitmapFillsFromPaddedBottomUpRows)
{
    const int cx = 5, cy = 3;
    BITMAPINFO info = Header(cx, cy, 24);
    std::vector<unsigned char> vRows(16 * cy, 0xCC); // padding bytes set, to show they are skipped
    WriteRows(vRows.data(), cx, cy, 24, true);
    HBITMAP hBitmap = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
    ASSERT_NE(hBitmap, nullptr);
    std::vector<COLORREF> v = ReadBack(hBitmap, cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            EXPECT_EQ(v[y * cx + x], RGB(10 * x + 1, 20 * y + 2, 30)) << x << "," << y;
    DeleteObject(hBitmap);

    // Pixels in a layout of another size than the bitmap's are refused, not read past their end.
    BITMAPINFO small = Header(2, 2, 24);
    EXPECT_EQ(CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &small, DIB_RGB_COLORS), nullptr);
}

TEST(Rectangles, HelpersKeepRightAndBottomOutside)
{
    RECT rc;
    SetRect(&rc, 10, 20, 30, 40);
    OffsetRect(&rc, -5, 5);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 25);
    EXPECT_EQ(rc.right, 25);
    EXPECT_EQ(rc.bottom, 45);
    InflateRect(&rc, -2, 3);
    EXPECT_EQ(rc.left, 7);
    EXPECT_EQ(rc.top, 22);
    EXPECT_EQ(rc.right, 23);
    EXPECT_EQ(rc.bottom, 48);
    EXPECT_TRUE(PtInRect(&rc, POINT{7, 22}));
    EXPECT_FALSE(PtInRect(&rc, POINT{23, 30}));
    EXPECT_FALSE(PtInRect(&rc, POINT{10, 48}));
    RECT rcCopy;
    CopyRect(&rcCopy, &rc);
    EXPECT_EQ(std::memcmp(&rc, &rcCopy, sizeof rc), 0);

    RECT rcA = {0, 0, 10, 10}, rcB = {5, 8, 20, 20}, rcOut;
    EXPECT_TRUE(IntersectRect(&rcOut, &rcA, &rcB));
    EXPECT_EQ(rcOut.left, 5);
    EXPECT_EQ(rcOut.top, 8);
    EXPECT_EQ(rcOut.right, 10);
    EXPECT_EQ(rcOut.bottom, 10);
    RECT rcTouching = {10, 0, 20, 10}; // shares only an edge
    EXPECT_FALSE(IntersectRect(&rcOut, &rcA, &rcTouching));
    EXPECT_TRUE(IsRectEmpty(&rcOut));
    EXPECT_EQ(rcOut.right, 0);
    SetRectEmpty(&rc);
    EXPECT_TRUE(IsRectEmpty(&rc));
    RECT rcInverted = {5, 5, 1, 9};
    EXPECT_TRUE(IsRectEmpty(&rcInverted));
}

} // namespace
