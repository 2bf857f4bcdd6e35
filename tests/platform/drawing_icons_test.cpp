// drawing_icons_test.cpp — icons from the test resources: sizes, alpha blending, stretching and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/Canvas.h"
#include <windows.h>

namespace {

// The test resources (tests/platform/resources/manifest).
constexpr WORD kHalfIcon = 100; // 40 x 40, every pixel (200, 100, 50) at alpha 128
constexpr WORD kRampIcon = 101; // 16 x 16, (16x, 16y, 255 - 8x) at alpha (16x + y) mod 256
constexpr WORD kCursor = 200;   // 32 x 32, transparent, hot spot (5, 7)
constexpr COLORREF kBackground = RGB(10, 220, 90);

BYTE Blend(int iSource, int iAlpha, int iBackground)
{
    return static_cast<BYTE>((iSource * iAlpha + iBackground * (255 - iAlpha) + 127) / 255);
}

// The half icon over kBackground.
const COLORREF kHalfOverBackground = RGB(Blend(200, 128, 10), Blend(100, 128, 220), Blend(50, 128, 90));

// A canvas of kBackground.
struct IconCanvas : Canvas {
    IconCanvas(int cx, int cy) : Canvas(cx, cy) { Fill(kBackground); }
    // Checks that exactly the pixels of rc hold crInside and all others are untouched.
    ::testing::AssertionResult Holds(RECT rc, COLORREF crInside) const
    {
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                const bool bInside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
                const COLORREF crWant = bInside ? crInside : kBackground;
                const COLORREF crHave = GetPixel(hDC, x, y);
                if (crHave != crWant)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is " << std::hex << crHave << ", not " << crWant;
            }
        return ::testing::AssertionSuccess();
    }
};

HICON LoadOwnSize(WORD wId)
{
    return static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

TEST(Icons, HalfTransparentPixelsBlendOverTheBackground)
{
    HICON hIcon = LoadOwnSize(kHalfIcon);
    ASSERT_NE(hIcon, nullptr);
    IconCanvas canvas(60, 50);
    ASSERT_TRUE(DrawIconEx(canvas.hDC, 7, 3, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(canvas.Holds(RECT{7, 3, 47, 43}, kHalfOverBackground)); // its stored 40 x 40
    EXPECT_TRUE(DestroyIcon(hIcon));
}

TEST(Icons, EveryAlphaLevelBlendsByTheRoundedFormula)
{
    HICON hIcon = LoadOwnSize(kRampIcon);
    ASSERT_NE(hIcon, nullptr);
    IconCanvas canvas(16, 16);
    ASSERT_TRUE(DrawIconEx(canvas.hDC, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int a = (16 * x + y) & 255;
            const COLORREF crWant = RGB(Blend(16 * x, a, 10), Blend(16 * y, a, 220), Blend(255 - 8 * x, a, 90));
            ASSERT_EQ(GetPixel(canvas.hDC, x, y), crWant) << x << "," << y;
        }
    DestroyIcon(hIcon);
}

// Stretched sizes touch exactly their rectangle: 40 x 44 and 40 x 37 as a ball breathing at 1.1 and 0.93.
TEST(Icons, StretchedIconsCoverExactlyTheirSize)
{
    HICON hIcon = LoadOwnSize(kHalfIcon);
    ASSERT_NE(hIcon, nullptr);
    const SIZE aSizes[] = {{40, 44}, {40, 37}, {40, 40}, {57, 13}, {1, 1}};
    for (SIZE size : aSizes) {
        IconCanvas canvas(70, 60);
        ASSERT_TRUE(DrawIconEx(canvas.hDC, 5, 6, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL));
        // A uniform icon stays uniform under any filter that weighs its neighbours to one.
        EXPECT_TRUE(canvas.Holds(RECT{5, 6, 5 + size.cx, 6 + size.cy}, kHalfOverBackground))
            << size.cx << " x " << size.cy;
    }
    IconCanvas canvas(40, 40);
    ASSERT_TRUE(DrawIcon(canvas.hDC, 2, 1, hIcon));
    EXPECT_TRUE(canvas.Holds(RECT{2, 1, 34, 33}, kHalfOverBackground)); // the standard 32 x 32
    DestroyIcon(hIcon);
}

// A stretched icon is drawn as AlphaBlend stretches: every target pixel takes one whole icon pixel, with no mixing
// of neighbours, enlarged, shrunk, or both at once; compared with the icon drawn at its own size over the same
// background, so that only the choice of pixel counts. Which pixel: the one under the target pixel's centre.
const SIZE kStretchedSizes[] = {{33, 33}, {17, 18}, {40, 11}, {7, 29}, {16, 5}, {40, 44}, {40, 37}};

TEST(Icons, StretchingTakesWholeIconPixels)
{
    HICON hIcon = LoadOwnSize(kRampIcon);
    ASSERT_NE(hIcon, nullptr);
    IconCanvas own(16, 16);
    ASSERT_TRUE(DrawIconEx(own.hDC, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    std::vector<COLORREF> vOwn;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            vOwn.push_back(GetPixel(own.hDC, x, y));
    for (SIZE size : kStretchedSizes) {
        IconCanvas canvas(size.cx, size.cy);
        ASSERT_TRUE(DrawIconEx(canvas.hDC, 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL));
        for (int j = 0; j < size.cy; ++j)
            for (int i = 0; i < size.cx; ++i)
                ASSERT_NE(std::find(vOwn.begin(), vOwn.end(), GetPixel(canvas.hDC, i, j)), vOwn.end())
                    << size.cx << " x " << size.cy << " pixel " << i << "," << j << " mixes icon pixels";
    }
    DestroyIcon(hIcon);
}

TEST(Icons, StretchingTakesTheIconPixelUnderEachCentre)
{
    HICON hIcon = LoadOwnSize(kRampIcon);
    ASSERT_NE(hIcon, nullptr);
    IconCanvas own(16, 16);
    ASSERT_TRUE(DrawIconEx(own.hDC, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    for (SIZE size : kStretchedSizes) {
        IconCanvas canvas(size.cx, size.cy);
        ASSERT_TRUE(DrawIconEx(canvas.hDC, 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL));
        for (int j = 0; j < size.cy; ++j)
            for (int i = 0; i < size.cx; ++i) {
                const int x = (2 * i + 1) * 16 / (2 * size.cx), y = (2 * j + 1) * 16 / (2 * size.cy);
                ASSERT_EQ(GetPixel(canvas.hDC, i, j), GetPixel(own.hDC, x, y))
                    << size.cx << " x " << size.cy << " pixel " << i << "," << j << " from " << x << "," << y;
            }
    }
    DestroyIcon(hIcon);
}

TEST(Icons, DrawingIsClippedAtEveryEdge)
{
    HICON hIcon = LoadOwnSize(kHalfIcon);
    ASSERT_NE(hIcon, nullptr);
    struct Place {
        int x, y;
    };
    for (Place p : {Place{-10, -30}, Place{30, 25}, Place{-39, 10}, Place{-40, 0}, Place{50, 0}, Place{0, 45}}) {
        IconCanvas canvas(50, 45);
        ASSERT_TRUE(DrawIconEx(canvas.hDC, p.x, p.y, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
        EXPECT_TRUE(canvas.Holds(RECT{p.x, p.y, p.x + 40, p.y + 40}, kHalfOverBackground)) << p.x << "," << p.y;
    }
    DestroyIcon(hIcon);
}

TEST(Icons, LoadIconGivesTheStandardSize)
{
    HICON hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHalfIcon));
    ASSERT_NE(hIcon, nullptr);
    IconCanvas canvas(50, 50);
    ASSERT_TRUE(DrawIconEx(canvas.hDC, 4, 4, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(canvas.Holds(RECT{4, 4, 36, 36}, kHalfOverBackground));
    DestroyIcon(hIcon);
}

TEST(Icons, NullDestroyedAndMissingIconsDrawNothing)
{
    IconCanvas canvas(8, 8);
    EXPECT_FALSE(DrawIconEx(canvas.hDC, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    HICON hIcon = LoadOwnSize(kHalfIcon);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_TRUE(DestroyIcon(hIcon));
    EXPECT_FALSE(DestroyIcon(hIcon));
    EXPECT_FALSE(DrawIconEx(canvas.hDC, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DrawIcon(canvas.hDC, 0, 0, hIcon));
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(hIcon, &info));
    EXPECT_EQ(LoadOwnSize(999), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, "named"), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(kHalfIcon)), nullptr); // an icon is not a cursor
    EXPECT_TRUE(canvas.Holds(RECT{0, 0, 0, 0}, kBackground));
}

TEST(Icons, CursorKeepsItsHotSpot)
{
    HCURSOR hCursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCursor));
    ASSERT_NE(hCursor, nullptr);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(hCursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 7u);
    // The copies of its bitmaps are the caller's.
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    EXPECT_TRUE(DeleteObject(info.hbmColor));
    IconCanvas canvas(40, 40);
    ASSERT_TRUE(DrawIconEx(canvas.hDC, 0, 0, hCursor, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(canvas.Holds(RECT{0, 0, 0, 0}, kBackground)); // wholly transparent
}

TEST(Icons, DestroyedCursorHasNoInfo)
{
    HCURSOR hCursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCursor));
    ASSERT_NE(hCursor, nullptr);
    DestroyIcon(hCursor);
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(hCursor, &info));
}

} // namespace
