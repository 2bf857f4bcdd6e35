// drawing_compact_test.cpp — large pictures kept in their stored rows: opaque copies read those, other uses get a
// device-format surface only while they need it, made again to the same pixels and the same generation; drawing
// into one, or drawing that waits and reads one, keeps what was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

constexpr int kW = 640, kH = 480; // 1.2 MB in the device format: a large picture

// 24-bit bottom-up rows in which every pixel differs from its neighbours.
std::vector<unsigned char> Rows(BITMAPINFO* pInfo)
{
    *pInfo = BITMAPINFO{};
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = kW;
    pInfo->bmiHeader.biHeight = kH;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = 24;
    pInfo->bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> v(static_cast<size_t>(kW) * 3 * kH);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<unsigned char>(i * 13 + i / 1921);
    return v;
}

COLORREF Expected(const std::vector<unsigned char>& vRows, int x, int y)
{
    const unsigned char* p = &vRows[(static_cast<size_t>(kH - 1 - y) * kW + x) * 3];
    return RGB(p[2], p[1], p[0]);
}

struct Memory {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap;
    HGDIOBJ hOld;
    explicit Memory(HBITMAP h) : hBitmap(h), hOld(SelectObject(hDC, h)) {}
    ~Memory()
    {
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
    }
};

constexpr COLORREF kKey = RGB(255, 0, 255); // a key that the rows never hold (their red and blue differ)

// Copies the whole picture to the target, opaque or leaving out the key, and checks a spread of its pixels.
void ExpectDrawnAsRows(HBITMAP hPicture, const std::vector<unsigned char>& vRows, HDC hTarget, bool bKeyed = false)
{
    HDC hSource = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hSource, hPicture);
    if (bKeyed)
        ASSERT_TRUE(TransparentBlt(hTarget, 0, 0, kW, kH, hSource, 0, 0, kW, kH, kKey));
    else
        ASSERT_TRUE(BitBlt(hTarget, 0, 0, kW, kH, hSource, 0, 0, SRCCOPY));
    SelectObject(hSource, hOld);
    DeleteDC(hSource);
    for (int y : {0, 1, kH / 2, kH - 1})
        for (int x : {0, 1, 317, kW - 1})
            EXPECT_EQ(GetPixel(hTarget, x, y), Expected(vRows, x, y)) << x << "," << y;
}

// Two rounds: the first keeps what was asked for since the last one, the second releases it.
void ReleaseTwice()
{
    GdiReleaseIdlePictures();
    GdiReleaseIdlePictures();
}

} // namespace

TEST(CompactPictures, OpaqueCopiesReadTheStoredRowsAndOtherUsesMakeASurfaceForAWhile)
{
    BITMAPINFO info;
    std::vector<unsigned char> vRows = Rows(&info);
    for (size_t i = 0; i < vRows.size(); i += 3)
        if (vRows[i] == vRows[i + 2])
            vRows[i] ^= 1; // no pixel with red equal to blue, so none is the key
    HBITMAP hPicture = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
    ASSERT_NE(hPicture, nullptr);
    GdiBitmap* pPicture = GdiLookupBitmap(hPicture);
    ASSERT_NE(pPicture, nullptr);
    Memory target(CreateCompatibleBitmap(nullptr, kW, kH));

    ExpectDrawnAsRows(hPicture, vRows, target.hDC);
    EXPECT_EQ(pPicture->pSurface, nullptr) << "an opaque copy made the picture in the device format";
    EXPECT_EQ(GdiExpandedPictures(), 0);
    const uint64_t uGeneration = pPicture->track.uGeneration;

    // A keyed copy needs the surface: made, kept while asked for, released in the round after.
    PatBlt(target.hDC, 0, 0, kW, kH, BLACKNESS);
    ExpectDrawnAsRows(hPicture, vRows, target.hDC, true);
    EXPECT_EQ(GdiExpandedPictures(), 1);
    GdiReleaseIdlePictures();
    EXPECT_NE(pPicture->pSurface, nullptr);
    GdiReleaseIdlePictures();
    EXPECT_EQ(pPicture->pSurface, nullptr);
    EXPECT_EQ(GdiExpandedPictures(), 0);
    PatBlt(target.hDC, 0, 0, kW, kH, BLACKNESS);
    ExpectDrawnAsRows(hPicture, vRows, target.hDC, true);
    PatBlt(target.hDC, 0, 0, kW, kH, WHITENESS);
    ExpectDrawnAsRows(hPicture, vRows, target.hDC);
    // The same pixels all along: nothing that compares generations sees a change.
    EXPECT_EQ(pPicture->track.uGeneration, uGeneration);

    DeleteObject(target.hBitmap);
    DeleteObject(hPicture);
    EXPECT_EQ(GdiExpandedPictures(), 0);
}

TEST(CompactPictures, PictureDrawnIntoKeepsItsDrawing)
{
    BITMAPINFO info;
    const std::vector<unsigned char> vRows = Rows(&info);
    HBITMAP hPicture = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
    ASSERT_NE(hPicture, nullptr);
    {
        Memory picture(hPicture);
        HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
        RECT rc = {10, 10, 20, 20};
        FillRect(picture.hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }
    ReleaseTwice();
    ReleaseTwice();
    EXPECT_EQ(GdiExpandedPictures(), 0) << "no longer a stored picture";
    EXPECT_NE(GdiLookupBitmap(hPicture)->pSurface, nullptr);

    Memory target(CreateCompatibleBitmap(nullptr, kW, kH));
    HDC hSource = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hSource, hPicture);
    BitBlt(target.hDC, 0, 0, kW, kH, hSource, 0, 0, SRCCOPY);
    SelectObject(hSource, hOld);
    DeleteDC(hSource);
    EXPECT_EQ(GetPixel(target.hDC, 15, 15), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(target.hDC, 25, 15), Expected(vRows, 25, 15));
    DeleteObject(target.hBitmap);
    DeleteObject(hPicture);
}

TEST(CompactPictures, CopyWithinTheSamePictureMovesItsPixels)
{
    BITMAPINFO info;
    const std::vector<unsigned char> vRows = Rows(&info);
    HBITMAP hPicture = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
    ASSERT_NE(hPicture, nullptr);
    {
        Memory picture(hPicture);
        ASSERT_TRUE(BitBlt(picture.hDC, 100, 50, 20, 10, picture.hDC, 0, 0, SRCCOPY));
        EXPECT_EQ(GetPixel(picture.hDC, 100, 50), Expected(vRows, 0, 0));
        EXPECT_EQ(GetPixel(picture.hDC, 119, 59), Expected(vRows, 19, 9));
        EXPECT_EQ(GetPixel(picture.hDC, 120, 59), Expected(vRows, 120, 59));
    }
    DeleteObject(hPicture);
}

TEST(CompactPictures, DrawingThatWaitsIsDoneBeforeThePictureGoes)
{
    ASSERT_TRUE(GdiDamageTracking());
    BITMAPINFO info;
    const std::vector<unsigned char> vRows = Rows(&info);
    HBITMAP hPicture = CreateDIBitmap(nullptr, &info.bmiHeader, CBM_INIT, vRows.data(), &info, DIB_RGB_COLORS);
    ASSERT_NE(hPicture, nullptr);
    Memory target(CreateCompatibleBitmap(nullptr, kW, kH));
    HDC hSource = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hSource, hPicture);
    // A frame: the whole target cleared, then the picture copied over part of it; both wait in the target.
    PatBlt(target.hDC, 0, 0, kW, kH, BLACKNESS);
    TransparentBlt(target.hDC, 8, 4, 100, 50, hSource, 3, 2, 100, 50, kKey);
    SelectObject(hSource, hOld);
    DeleteDC(hSource);
    ASSERT_EQ(GdiLookupBitmap(target.hBitmap)->list.state, GdiListState::Fresh);
    ASSERT_NE(GdiLookupBitmap(hPicture)->pSurface, nullptr);

    ReleaseTwice();
    EXPECT_EQ(GdiLookupBitmap(hPicture)->pSurface, nullptr);
    EXPECT_EQ(GetPixel(target.hDC, 8, 4), Expected(vRows, 3, 2));
    EXPECT_EQ(GetPixel(target.hDC, 107, 53), Expected(vRows, 102, 51));
    EXPECT_EQ(GetPixel(target.hDC, 108, 53), RGB(0, 0, 0));
    DeleteObject(target.hBitmap);
    DeleteObject(hPicture);
}

// An icon drawn stretched keeps that size for the next time, until it has not been drawn so for a while (a ball
// of a colour scheme that is over); drawn again, it comes out the same.
TEST(CompactPictures, StretchedIconSizesAreGivenUpWhenIdle)
{
    std::vector<unsigned char> vRgba(40 * 40 * 4);
    for (size_t i = 0; i < vRgba.size(); ++i)
        vRgba[i] = static_cast<unsigned char>(i * 7 + i / 160);
    HICON hIcon = GdiCreateIconFromRgba(vRgba.data(), 40, 40);
    ASSERT_NE(hIcon, nullptr);
    GdiIcon* pIcon = GdiLookupIcon(hIcon);
    Memory target(CreateCompatibleBitmap(nullptr, 64, 64));
    auto fnDraw = [&] {
        PatBlt(target.hDC, 0, 0, 63, 64, BLACKNESS); // not the whole target: drawn at once, not compared
        EXPECT_TRUE(DrawIconEx(target.hDC, 3, 2, hIcon, 40, 46, 0, nullptr, DI_NORMAL));
        std::vector<COLORREF> v;
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3)
                v.push_back(GetPixel(target.hDC, x, y));
        return v;
    };
    const std::vector<COLORREF> vFirst = fnDraw();
    EXPECT_EQ(pIcon->vScaled.size(), 1u);
    for (uint64_t i = 0; i < GDI_IDLE_ICON_ROUNDS; ++i)
        GdiReleaseIdlePictures();
    EXPECT_EQ(pIcon->vScaled.size(), 1u) << "given up while still in use";
    GdiReleaseIdlePictures();
    GdiReleaseIdlePictures();
    EXPECT_TRUE(pIcon->vScaled.empty());
    EXPECT_EQ(fnDraw(), vFirst);
    EXPECT_EQ(pIcon->vScaled.size(), 1u);
    DestroyIcon(hIcon);
    DeleteObject(target.hBitmap);
}
