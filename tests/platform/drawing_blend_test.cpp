// drawing_blend_test.cpp — icon blending against the rounded blend formula and a direct bilinear stretch, in both
// the eight- and the four-pixel forms, and keyed transfers after their source has been drawn into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include "tests/platform/Canvas.h"
#include <windows.h>

namespace {

int Blend(int iSource, int iAlpha, int iTarget)
{
    return (iSource * iAlpha + iTarget * (255 - iAlpha) + 127) / 255;
}

// A small deterministic generator for pixel values.
struct Random {
    uint32_t u;
    explicit Random(uint32_t uSeed) : u(uSeed) {}
    int Next(int n)
    {
        u = u * 1664525u + 1013904223u;
        return static_cast<int>((u >> 8) % static_cast<uint32_t>(n));
    }
};

// Runs a check once with eight-pixel blending (where the processor has it) and once with four-pixel blending.
template <typename Check> void InBothWidths(Check check)
{
    for (bool bWide : {true, false}) {
        SCOPED_TRACE(bWide ? "wide blending" : "narrow blending");
        const bool bBefore = GdiSetWideBlend(bWide);
        check();
        GdiSetWideBlend(bBefore);
    }
}

struct IconHolder {
    HICON h;
    explicit IconHolder(HICON h) : h(h) {}
    ~IconHolder() { DestroyIcon(h); }
};

// A uniform icon of 13 x 1 (a run of eight, one of four and a single pixel) drawn on each of 20 rows blends 260
// target pixels, which hold every value of each channel. Every alpha with every value of each channel.
TEST(IconBlend, UniformIconsFollowTheFormulaForEveryAlphaAndColour)
{
    constexpr int kWide = 13, kRows = 20;
    Canvas pristine(kWide, kRows), canvas(kWide, kRows);
    for (int k = 0; k < kWide * kRows; ++k)
        SetPixel(pristine.hDC, k % kWide, k / kWide, RGB(k & 255, (k * 53 + 7) & 255, 255 - (k & 255)));
    const std::vector<COLORREF> vTarget = pristine.Pixels();
    InBothWidths([&] {
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c) {
                const int r = c, g = 255 - c, b = (c * 97) & 255;
                std::vector<unsigned char> vRgba;
                for (int i = 0; i < kWide; ++i)
                    vRgba.insert(vRgba.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                               static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
                IconHolder icon(GdiCreateIconFromRgba(vRgba.data(), kWide, 1));
                ASSERT_NE(icon.h, nullptr);
                canvas.CopyFrom(pristine);
                for (int y = 0; y < kRows; ++y)
                    ASSERT_TRUE(DrawIconEx(canvas.hDC, 0, y, icon.h, 0, 0, 0, nullptr, DI_NORMAL));
                const std::vector<COLORREF> vHave = canvas.Pixels();
                for (size_t k = 0; k < vHave.size(); ++k) {
                    const COLORREF d = vTarget[k];
                    const COLORREF crWant =
                        RGB(Blend(r, a, GetRValue(d)), Blend(g, a, GetGValue(d)), Blend(b, a, GetBValue(d)));
                    ASSERT_EQ(vHave[k], crWant) << "alpha " << a << " colour " << c << " pixel " << k;
                }
            }
    });
}

// An icon whose alpha runs through every value along x, with 64 colours per alpha down y and holes, drawn over
// random targets, whole and clipped at odd offsets on every side.
TEST(IconBlend, PerPixelAlphaFollowsTheFormula)
{
    constexpr int kW = 256, kH = 64;
    std::vector<unsigned char> vRgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool bHole = (x + 3 * y) % 17 == 0 || y == 5 || x >= 250;
            vRgba.insert(vRgba.end(),
                         {static_cast<unsigned char>(4 * y + x), static_cast<unsigned char>(255 - 4 * y - 3 * x),
                          static_cast<unsigned char>(37 * y + 11 * x), static_cast<unsigned char>(bHole ? 0 : x)});
        }
    IconHolder icon(GdiCreateIconFromRgba(vRgba.data(), kW, kH));
    ASSERT_NE(icon.h, nullptr);
    constexpr int kCx = 270, kCy = 70;
    Canvas pristine(kCx, kCy), canvas(kCx, kCy);
    Random random(7);
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x)
            SetPixel(pristine.hDC, x, y, RGB(random.Next(256), random.Next(256), random.Next(256)));
    const std::vector<COLORREF> vTarget = pristine.Pixels();
    const POINT aPlaces[] = {{5, 3}, {-3, -1}, {21, 9}, {-251, 0}, {9, -60}};
    InBothWidths([&] {
        for (POINT pt : aPlaces) {
            canvas.CopyFrom(pristine);
            ASSERT_TRUE(DrawIconEx(canvas.hDC, pt.x, pt.y, icon.h, 0, 0, 0, nullptr, DI_NORMAL));
            const std::vector<COLORREF> vHave = canvas.Pixels();
            for (int y = 0; y < kCy; ++y)
                for (int x = 0; x < kCx; ++x) {
                    const COLORREF d = vTarget[y * kCx + x];
                    COLORREF crWant = d;
                    const int i = x - pt.x, j = y - pt.y;
                    if (i >= 0 && i < kW && j >= 0 && j < kH) {
                        const unsigned char* p = &vRgba[(static_cast<size_t>(j) * kW + i) * 4];
                        crWant = RGB(Blend(p[0], p[3], GetRValue(d)), Blend(p[1], p[3], GetGValue(d)),
                                     Blend(p[2], p[3], GetBValue(d)));
                    }
                    ASSERT_EQ(vHave[y * kCx + x], crWant) << "at " << pt.x << "," << pt.y << " pixel " << x << "," << y;
                }
        }
    });
}

// The stretch as a direct computation: each target pixel takes the icon pixel under its centre, premultiplied,
// then the rounded blend; a pixel of all zeros leaves the target as it is.
COLORREF StretchedPixel(const std::vector<unsigned char>& vRgba, int iW, int iH, int cx, int cy, int i, int j,
                        COLORREF crTarget)
{
    const int x = static_cast<int>((2 * static_cast<int64_t>(i) + 1) * iW / (2 * static_cast<int64_t>(cx)));
    const int y = static_cast<int>((2 * static_cast<int64_t>(j) + 1) * iH / (2 * static_cast<int64_t>(cy)));
    const unsigned char* p = &vRgba[(static_cast<size_t>(y) * iW + x) * 4];
    int s[4];
    for (int c = 0; c < 3; ++c)
        s[c] = p[c] * p[3];
    s[3] = p[3];
    if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0)
        return crTarget;
    auto channel = [&](int iSample, int iTarget) {
        return std::min(255, (iSample + iTarget * (255 - s[3]) + 127) / 255);
    };
    return RGB(channel(s[0], GetRValue(crTarget)), channel(s[1], GetGValue(crTarget)),
               channel(s[2], GetBValue(crTarget)));
}

// Every height a ball breathes through and other sizes, more than an icon keeps at once, some too large to keep,
// each drawn twice (made, then kept) and the first ones again after they were pushed out.
TEST(IconBlend, StretchedIconsMatchTheDirectNearestPixelStretch)
{
    constexpr int kW = 40, kH = 40;
    Random random(11);
    std::vector<unsigned char> vRgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int iDistance = std::max(std::abs(2 * x - kW + 1), std::abs(2 * y - kH + 1));
            const int a = iDistance > 30 ? 0 : (iDistance > 24 ? random.Next(256) : (random.Next(4) == 0 ? 255 : 200));
            vRgba.insert(vRgba.end(),
                         {static_cast<unsigned char>(random.Next(256)), static_cast<unsigned char>(random.Next(256)),
                          static_cast<unsigned char>(random.Next(256)), static_cast<unsigned char>(a)});
        }
    IconHolder icon(GdiCreateIconFromRgba(vRgba.data(), kW, kH));
    ASSERT_NE(icon.h, nullptr);
    struct Size {
        int cx, cy;
        POINT pt;
    };
    std::vector<Size> vSizes;
    for (int cy = 36; cy <= 48; ++cy)
        vSizes.push_back({40, cy, {3 + cy % 5, -2}});
    for (Size size : {Size{57, 13, {-4, 7}}, Size{1, 1, {0, 0}}, Size{128, 32, {-50, 30}}, Size{33, 33, {100, 1}},
                      Size{3, 100, {7, -20}}, Size{200, 90, {-9, -5}}, Size{700, 30, {-300, 40}},
                      Size{40, 36, {170, 50}}, Size{40, 37, {-20, 60}}})
        vSizes.push_back(size);
    constexpr int kCx = 220, kCy = 100;
    Canvas pristine(kCx, kCy), canvas(kCx, kCy);
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x)
            SetPixel(pristine.hDC, x, y, RGB(random.Next(256), random.Next(256), random.Next(256)));
    const std::vector<COLORREF> vTarget = pristine.Pixels();
    InBothWidths([&] {
        for (const Size& size : vSizes)
            for (int iTime = 0; iTime < 2; ++iTime) {
                canvas.CopyFrom(pristine);
                ASSERT_TRUE(
                    DrawIconEx(canvas.hDC, size.pt.x, size.pt.y, icon.h, size.cx, size.cy, 0, nullptr, DI_NORMAL));
                const std::vector<COLORREF> vHave = canvas.Pixels();
                for (int y = 0; y < kCy; ++y)
                    for (int x = 0; x < kCx; ++x) {
                        const int i = x - size.pt.x, j = y - size.pt.y;
                        const COLORREF d = vTarget[y * kCx + x];
                        const bool bInside = i >= 0 && i < size.cx && j >= 0 && j < size.cy;
                        const COLORREF crWant = bInside ? StretchedPixel(vRgba, kW, kH, size.cx, size.cy, i, j, d) : d;
                        ASSERT_EQ(vHave[y * kCx + x], crWant)
                            << size.cx << " x " << size.cy << " drawing " << iTime << " pixel " << x << "," << y;
                    }
            }
    });
}

// A keyed transfer touches only the part of each source row that holds more than the key; drawing into the
// source by any means must make the next transfer see the new pixels, also where there was only key before.
TEST(TransparentBlt, SeesWhatWasDrawnIntoItsSourceSinceTheLastTransfer)
{
    constexpr COLORREF kKey = RGB(255, 0, 255);
    constexpr int kW = 24, kH = 8;
    std::vector<unsigned char> vRgba(16 * 4 * 4, 0);
    for (size_t i = 0; i < vRgba.size(); i += 4) {
        vRgba[i] = 10;
        vRgba[i + 3] = 255;
    }
    IconHolder icon(GdiCreateIconFromRgba(vRgba.data(), 4, 4)); // opaque, (10, 0, 0)
    Canvas other(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            SetPixel(other.hDC, x, y, RGB(1, 2 + x, 3 + y));
    struct Writer {
        const char* szName;
        void (*pDraw)(HDC hSource, HDC hOther, HICON hIcon);
    };
    const Writer aWriters[] = {
        {"SetPixel", [](HDC h, HDC, HICON) { SetPixel(h, 20, 6, RGB(9, 9, 9)); }},
        {"FillRect",
         [](HDC h, HDC, HICON) {
             HBRUSH hBrush = CreateSolidBrush(RGB(40, 50, 60));
             RECT rc = {17, 0, 22, 3};
             FillRect(h, &rc, hBrush);
             DeleteObject(hBrush);
         }},
        {"PatBlt", [](HDC h, HDC, HICON) { PatBlt(h, 0, 5, 3, 2, WHITENESS); }},
        {"BitBlt", [](HDC h, HDC hOther, HICON) { BitBlt(h, 18, 1, 5, 5, hOther, 2, 2, SRCCOPY); }},
        {"TransparentBlt",
         [](HDC h, HDC hOther, HICON) { TransparentBlt(h, 0, 0, 4, 4, hOther, 0, 0, 4, 4, RGB(255, 0, 255)); }},
        {"DrawIconEx", [](HDC h, HDC, HICON hIcon) { DrawIconEx(h, 19, 3, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }},
    };
    for (const Writer& writer : aWriters) {
        SCOPED_TRACE(writer.szName);
        Canvas source(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                SetPixel(source.hDC, x, y, x >= 8 && x < 12 ? RGB(0, 100 + x, y) : kKey); // a band in the middle
        Canvas target(kW, kH);
        ASSERT_TRUE(TransparentBlt(target.hDC, 0, 0, kW, kH, source.hDC, 0, 0, kW, kH, kKey));
        writer.pDraw(source.hDC, other.hDC, icon.h);
        Canvas again(kW, kH);
        ASSERT_TRUE(TransparentBlt(again.hDC, 0, 0, kW, kH, source.hDC, 0, 0, kW, kH, kKey));
        int cChanged = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const COLORREF crSource = GetPixel(source.hDC, x, y);
                const COLORREF crWant = crSource == kKey ? RGB(0, 0, 0) : crSource;
                ASSERT_EQ(GetPixel(again.hDC, x, y), crWant) << x << "," << y;
                cChanged += GetPixel(target.hDC, x, y) != crWant;
            }
        EXPECT_GT(cChanged, 0); // the writer did reach pixels that were key before
    }
    // Another key on the same, unchanged source: what was left out before is drawn now.
    Canvas source(kW, kH), target(kW, kH);
    for (int x = 0; x < kW; ++x)
        SetPixel(source.hDC, x, 0, x < 12 ? kKey : RGB(0, 0, 7));
    ASSERT_TRUE(TransparentBlt(target.hDC, 0, 0, kW, 1, source.hDC, 0, 0, kW, 1, kKey));
    ASSERT_TRUE(TransparentBlt(target.hDC, 0, 0, kW, 1, source.hDC, 0, 0, kW, 1, RGB(0, 0, 7)));
    for (int x = 0; x < kW; ++x)
        EXPECT_EQ(GetPixel(target.hDC, x, 0), x < 12 ? kKey : RGB(0, 0, 7)) << x;
}

} // namespace
