// bitmap_resource_icon_test.cpp — Bitmap from bitmap resources and from icons, and icon sprites, drawn headless.
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "graphics/Sprite.h"
#include "tests/graphics/TestCanvas.h"
#include <windows.h>

namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);

// Test resources: a 40 x 40 icon of (200, 100, 50) at half alpha; a 5 x 3 bitmap whose pixel (x, y) is
// (30, 20y + 2, 10x + 1); a 3 x 2 bitmap whose biSizeImage announces 1000 bytes more than its rows.
constexpr WORD kHalfIcon = 100;
constexpr WORD kTinyBitmap = 300;
constexpr WORD kOversizedBitmap = 400;

HICON LoadHalfIcon()
{
    return static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHalfIcon), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b)
{
    if (rc.left == l && rc.top == t && rc.right == r && rc.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom
                                         << ") instead of (" << l << ", " << t << ", " << r << ", " << b << ")";
}

} // namespace

TEST(BitmapResource, ReadsThePackedBitmapUpright)
{
    TestCanvas canvas(8, 6, kBackground);
    Bitmap bitmap(canvas.Dc(), kTinyBitmap, GetModuleHandleA(nullptr));
    ASSERT_EQ(bitmap.GetWidth(), 5);
    ASSERT_EQ(bitmap.GetHeight(), 3);
    bitmap.Draw(canvas.Dc(), 1, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(canvas.Pixel(1 + x, 2 + y), RGB(30, static_cast<BYTE>(20 * y + 2), static_cast<BYTE>(10 * x + 1)))
                << x << ", " << y;
    EXPECT_EQ(canvas.CountNot(kBackground), 15);
}

TEST(BitmapResource, OversizedImageSizeCopiesNoMoreThanThePixelMemory)
{
    // Copying all 1024 announced bytes would run 1000 bytes past the 24-byte pixel memory (the address
    // sanitizer sees it); the rows themselves must still arrive.
    TestCanvas canvas(3, 2, kBackground);
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.Create(canvas.Dc(), kOversizedBitmap, GetModuleHandleA(nullptr)));
    bitmap.Draw(canvas.Dc(), 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.Pixel(x, y), RGB(static_cast<BYTE>(40 * x + 10), static_cast<BYTE>(50 * y + 20), 200))
                << x << ", " << y;
}

TEST(BitmapResource, MissingResourceGivesAnEmptyPicture)
{
    TestCanvas canvas(8, 8, kBackground);
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.Create(canvas.Dc(), 999u, GetModuleHandleA(nullptr)));
    // An icon's id is not a bitmap's.
    EXPECT_FALSE(bitmap.Create(canvas.Dc(), static_cast<unsigned>(kHalfIcon), GetModuleHandleA(nullptr)));
    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.GetHeight(), 0);
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
}

TEST(BitmapIcon, DrawnAtTheTruncatedScaledSize)
{
    struct Case {
        float fScaleX, fScaleY;
        int cx, cy;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 40, 40},  // unscaled
        {1.0f, 1.1f, 40, 44},  // 44
        {1.0f, 0.93f, 40, 37}, // 37.2
        {1.0f, 1.22f, 40, 48}, // 48.8
        {0.5f, 1.0f, 20, 40},  // across too
    };
    for (const Case& c : cases) {
        HICON hIcon = LoadHalfIcon();
        ASSERT_NE(hIcon, nullptr);
        Bitmap bitmap(40, 40, hIcon, nullptr); // owns the icon from here on
        TestCanvas canvas(80, 80, kBackground);
        bitmap.Draw(canvas.Dc(), 7, 9, FALSE, RGB(255, 0, 255), c.fScaleX, c.fScaleY);
        EXPECT_TRUE(RectIs(canvas.BoundsNot(kBackground), 7, 9, 7 + c.cx, 9 + c.cy)) << c.fScaleX << " x " << c.fScaleY;
        // Drawn through its alpha: neither the background nor the icon's own colour.
        COLORREF cr = canvas.Pixel(7 + c.cx / 2, 9 + c.cy / 2);
        EXPECT_GT(GetRValue(cr), 60);
        EXPECT_LT(GetRValue(cr), 160);
    }
}

TEST(BitmapIcon, PartAndKeyAreIgnoredSizeIsTheConstructors)
{
    HICON hIcon = LoadHalfIcon();
    ASSERT_NE(hIcon, nullptr);
    Bitmap bitmap(30, 20, hIcon, nullptr);
    EXPECT_EQ(bitmap.GetWidth(), 30);
    EXPECT_EQ(bitmap.GetHeight(), 20);
    TestCanvas canvas(60, 60, kBackground);
    bitmap.DrawPart(canvas.Dc(), 4, 5, 10, 10, 3, 3, TRUE, RGB(200, 100, 50));
    EXPECT_TRUE(RectIs(canvas.BoundsNot(kBackground), 4, 5, 34, 25));
}

TEST(SpriteDraw, IconSpriteDrawsTheIconAtItsOwnSize)
{
    HICON hIcon = LoadHalfIcon();
    ASSERT_NE(hIcon, nullptr);
    {
        RECT rcBounds = {0, 0, 800, 600};
        Sprite sprite(hIcon, 32, 32, rcBounds, BA_DIE);
        sprite.SetPosition(3, 4);
        TestCanvas canvas(60, 60, kBackground);
        sprite.Draw(canvas.Dc());
        EXPECT_TRUE(RectIs(canvas.BoundsNot(kBackground), 3, 4, 43, 44));
        canvas.Fill(kBackground);
        sprite.SetHidden(TRUE);
        sprite.Draw(canvas.Dc());
        EXPECT_EQ(canvas.CountNot(kBackground), 0);
    }
    // The sprite does not own its icon.
    EXPECT_TRUE(DestroyIcon(hIcon));
}
