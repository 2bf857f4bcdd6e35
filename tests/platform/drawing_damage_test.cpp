// drawing_damage_test.cpp — drawing that waits, is drawn again only where frames differ, or is gathered into one
// pass gives the pixels of drawing everything at once: sources changed or deleted while drawing waits, tiles
// over tiles, frames that differ a little; and the notes of what changed that copies and presents rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

constexpr int kW = 96, kH = 64;

struct Memory {
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    Memory(int cx, int cy)
    {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, cx, cy);
        hOld = SelectObject(hDC, hBitmap);
    }
    ~Memory() { Release(); }
    void Release()
    {
        if (hDC == nullptr)
            return;
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
        hDC = nullptr;
    }
};

void Fill(HDC hDC, int l, int t, int r, int b, COLORREF cr)
{
    HBRUSH hBrush = CreateSolidBrush(cr);
    RECT rc = {l, t, r, b};
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

// A 16 x 16 picture with magenta corners and a different colour in every other pixel.
void Pattern(HDC hDC, int iSeed)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool bCorner = (x < 4 || x >= 12) && (y < 4 || y >= 12);
            SetPixel(hDC, x, y, bCorner ? RGB(255, 0, 255) : RGB(x * 16 + iSeed, y * 16, (x ^ y) * 8 + iSeed));
        }
}

// Icons of w x h with every pixel black at alpha iAlpha (uniform), or a disc fading outwards (not).
HICON Icon(int w, int h, int iAlpha, bool bDisc)
{
    std::vector<unsigned char> v(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &v[(static_cast<size_t>(y) * w + x) * 4];
            const int d = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2);
            p[0] = bDisc ? 200 : 0;
            p[1] = bDisc ? static_cast<unsigned char>(x * 10) : 0;
            p[2] = bDisc ? 40 : 0;
            p[3] = static_cast<unsigned char>(bDisc ? (d < w * w / 4 ? 255 - d : 0) : iAlpha);
        }
    return GdiCreateIconFromRgba(v.data(), w, h);
}

std::vector<COLORREF> Pixels(HDC hDC)
{
    std::vector<COLORREF> v;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            v.push_back(GetPixel(hDC, x, y));
    return v;
}

std::string FirstDifference(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "(" + std::to_string(i % kW) + ", " + std::to_string(i / kW) + ")";
    return a.size() == b.size() ? "none" : "sizes";
}

// A scenario draws frames into the buffer and hands each finished one to fnFrame.
using Scenario = std::function<void(HDC hBuffer, const std::function<void()>& fnFrame)>;

std::vector<std::vector<COLORREF>> RunFrames(const Scenario& scenario, bool bTracking)
{
    const bool bBefore = GdiSetDamageTracking(bTracking);
    Memory buffer(kW, kH);
    std::vector<std::vector<COLORREF>> vFrames;
    scenario(buffer.hDC, [&] { vFrames.push_back(Pixels(buffer.hDC)); });
    buffer.Release();
    GdiSetDamageTracking(bBefore);
    return vFrames;
}

TEST(DrawingDamage, WaitingAndPartlyRedrawnFramesEqualFramesDrawnAtOnce)
{
    const struct {
        const char* szName;
        Scenario scenario;
    } aCases[] = {
        {"frames that differ in one moving icon and one keyed copy",
         [](HDC hBuffer, const std::function<void()>& fnFrame) {
             Memory source(16, 16);
             Pattern(source.hDC, 0);
             HICON hDisc = Icon(20, 20, 0, true);
             for (int f = 0; f < 6; ++f) {
                 PatBlt(hBuffer, 0, 0, kW, kH, BLACKNESS);
                 TransparentBlt(hBuffer, 30, 20, 16, 16, source.hDC, 0, 0, 16, 16, RGB(255, 0, 255));
                 DrawIconEx(hBuffer, 5 + 7 * f, 10 + f, hDisc, 0, 0, 0, nullptr, DI_NORMAL);
                 if (f % 2 == 0)
                     BitBlt(hBuffer, 60, 40, 16, 16, source.hDC, 0, 0, SRCCOPY);
                 DrawIconEx(hBuffer, 70, 5, hDisc, 20, 12 + f, 0, nullptr, DI_NORMAL);
                 fnFrame();
             }
             DestroyIcon(hDisc);
         }},
        {"a source drawn into while the frame that reads it waits",
         [](HDC hBuffer, const std::function<void()>& fnFrame) {
             Memory source(16, 16);
             for (int f = 0; f < 3; ++f) {
                 Pattern(source.hDC, 0);
                 PatBlt(hBuffer, 0, 0, kW, kH, WHITENESS);
                 BitBlt(hBuffer, 10, 10, 16, 16, source.hDC, 0, 0, SRCCOPY);
                 Fill(source.hDC, 0, 0, 16, 16, RGB(0, 200, 0));
                 TransparentBlt(hBuffer, 40, 10, 16, 16, source.hDC, 0, 0, 16, 16, RGB(255, 0, 255));
                 fnFrame();
             }
         }},
        {"a source and an icon deleted while the frame that reads them waits",
         [](HDC hBuffer, const std::function<void()>& fnFrame) {
             for (int f = 0; f < 3; ++f) {
                 PatBlt(hBuffer, 0, 0, kW, kH, BLACKNESS);
                 Memory source(16, 16);
                 Pattern(source.hDC, f * 20);
                 BitBlt(hBuffer, 10 + f, 10, 16, 16, source.hDC, 0, 0, SRCCOPY);
                 source.Release();
                 HICON hDisc = Icon(24, 24, 0, true);
                 DrawIconEx(hBuffer, 40, 20 + f, hDisc, 0, 0, 0, nullptr, DI_NORMAL);
                 DestroyIcon(hDisc);
                 fnFrame();
             }
         }},
        {"uniform tiles on a grid, a second layer over some, and tiles off the grid",
         [](HDC hBuffer, const std::function<void()>& fnFrame) {
             Memory source(16, 16);
             Pattern(source.hDC, 50);
             HICON hShade = Icon(16, 16, 25, false), hDark = Icon(16, 16, 127, false);
             for (int x = 0; x < kW; x += 16)
                 BitBlt(hBuffer, x, 0, 16, 16, source.hDC, 0, 0, SRCCOPY);
             for (int f = 0; f < 3; ++f) {
                 for (int c = 0; c < 7; ++c)
                     for (int d = 0; d < 5; ++d)
                         DrawIconEx(hBuffer, -8 + 16 * c, -4 + 16 * d, hShade, 0, 0, 0, nullptr, DI_NORMAL);
                 DrawIconEx(hBuffer, 8, 12, hShade, 0, 0, 0, nullptr, DI_NORMAL);
                 DrawIconEx(hBuffer, 13, 3, hShade, 0, 0, 0, nullptr, DI_NORMAL);
                 DrawIconEx(hBuffer, 40, 28, hDark, 0, 0, 0, nullptr, DI_NORMAL);
                 DrawIconEx(hBuffer, 40, 28, hShade, 16, 16, 0, nullptr, DI_NORMAL);
                 fnFrame();
             }
             DestroyIcon(hShade);
             DestroyIcon(hDark);
         }},
        {"two whole fills before the frame is read, and fills of part of it",
         [](HDC hBuffer, const std::function<void()>& fnFrame) {
             HICON hDisc = Icon(20, 20, 0, true);
             for (int f = 0; f < 4; ++f) {
                 PatBlt(hBuffer, 0, 0, kW, kH, BLACKNESS);
                 DrawIconEx(hBuffer, 3 * f, 3, hDisc, 0, 0, 0, nullptr, DI_NORMAL);
                 PatBlt(hBuffer, 0, 0, kW, kH, f % 2 ? WHITENESS : BLACKNESS);
                 Fill(hBuffer, 20 + f, 20, 50, 40, RGB(10, 20, 30 * f));
                 DrawIconEx(hBuffer, 30, 25 - f, hDisc, 0, 0, 0, nullptr, DI_NORMAL);
                 SetPixel(hBuffer, 1, 1 + f, RGB(1, 2, 3));
                 fnFrame();
             }
             DestroyIcon(hDisc);
         }},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.szName);
        const auto vAtOnce = RunFrames(c.scenario, false);
        const auto vTracked = RunFrames(c.scenario, true);
        ASSERT_EQ(vTracked.size(), vAtOnce.size());
        for (size_t f = 0; f < vAtOnce.size(); ++f)
            EXPECT_EQ(FirstDifference(vTracked[f], vAtOnce[f]), "none") << "frame " << f;
    }
}

// The notes of a surface answer what changed since a generation, merging as they grow, and say so when they
// can no longer tell.
TEST(DrawingDamage, NotesTellWhatChangedSinceAGeneration)
{
    GdiSurfaceTrack track;
    track.iWidth = 800;
    track.iHeight = 600;
    GdiTrackChange(track, RECT{0, 0, 800, 600});
    const uint64_t uWhole = track.uGeneration;
    GdiTrackChange(track, RECT{10, 10, 20, 20});
    GdiTrackChange(track, RECT{700, 500, 900, 700}); // clipped to the surface
    GdiRegion region;
    ASSERT_TRUE(GdiTrackChangesSince(track, uWhole, region));
    ASSERT_EQ(region.vRects.size(), 2u);
    EXPECT_EQ(GdiRegionArea(region), 100 + 100 * 100);
    // A small change inside a larger earlier one is still only the small one for whoever saw the larger.
    const uint64_t uAfterCorner = track.uGeneration;
    GdiTrackChange(track, RECT{12, 12, 14, 14});
    region = GdiRegion{};
    ASSERT_TRUE(GdiTrackChangesSince(track, uAfterCorner, region));
    EXPECT_EQ(GdiRegionArea(region), 4);
    // Many notes merge; whoever saw an old generation still gets everything after it.
    const uint64_t uBefore = track.uGeneration;
    for (int i = 0; i < 100; ++i)
        GdiTrackChange(track, RECT{i * 8, 300, i * 8 + 4, 304});
    region = GdiRegion{};
    ASSERT_TRUE(GdiTrackChangesSince(track, uBefore, region));
    EXPECT_LE(region.vRects.size(), GDI_REGION_MOST);
    for (int i = 0; i < 100; ++i) {
        bool bCovered = false;
        for (const RECT& rc : region.vRects)
            bCovered |= rc.left <= i * 8 && rc.right >= i * 8 + 4 && rc.top <= 300 && rc.bottom >= 304;
        EXPECT_TRUE(bCovered) << i;
    }
    // A change nothing can tell the extent of: whoever saw anything before cannot be told what changed.
    GdiTrackForget(track);
    region = GdiRegion{};
    EXPECT_FALSE(GdiTrackChangesSince(track, uBefore, region));
    EXPECT_TRUE(GdiTrackChangesSince(track, track.uGeneration, region));
    EXPECT_TRUE(region.vRects.empty());
}

} // namespace
