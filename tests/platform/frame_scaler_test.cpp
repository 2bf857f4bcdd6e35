// frame_scaler_test.cpp — the filter of enlarged presents: flat colour stays exact to the edges, a pixel stays
// where it was, overshoot at hard edges is clamped (never wrapped), and any part scaled alone equals that part of
// the whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/internal/FrameScaler.h"

namespace {

struct Image {
    int iW, iH;
    std::vector<uint32_t> v;
    Image(int w, int h, uint32_t u = 0) : iW(w), iH(h), v(static_cast<size_t>(w) * h, u) {}
    uint32_t& At(int x, int y) { return v[static_cast<size_t>(y) * iW + x]; }
};

Image Enlarge(FrameScaler& scaler, const Image& src, int iW, int iH)
{
    Image out(iW, iH);
    EXPECT_TRUE(scaler.Prepare(src.iW, src.iH, iW, iH));
    scaler.Scale(src.v.data(), src.iW, 0, iW, 0, iH, out.v.data(), iW);
    return out;
}

int Channel(uint32_t u, int k)
{
    return (u >> (8 * k)) & 255;
}

TEST(FrameScaler, EnlargesOnlyAndKeepsFlatColourExactToTheEdges)
{
    FrameScaler scaler;
    EXPECT_FALSE(scaler.Prepare(800, 600, 800, 600));
    EXPECT_FALSE(scaler.Prepare(800, 600, 400, 300));
    EXPECT_FALSE(scaler.Prepare(800, 600, 1440, 500));
    EXPECT_FALSE(scaler.Prepare(3, 3, 30, 30));
    EXPECT_FALSE(scaler.Active());
    for (uint32_t uColour : {0x00FFFFFFu, 0x00123456u, 0xFF00FF00u}) {
        Image out = Enlarge(scaler, Image(800, 600, uColour), 1440, 1080);
        size_t uOther = 0;
        for (uint32_t u : out.v)
            uOther += u != uColour;
        EXPECT_EQ(uOther, 0u) << std::hex << uColour;
    }
}

TEST(FrameScaler, APixelStaysWhereItWasAndHardEdgesClampInsteadOfWrapping)
{
    FrameScaler scaler;
    Image dot(200, 100);
    dot.At(100, 50) = 0x00FFFFFF;
    Image out = Enlarge(scaler, dot, 360, 180);
    int iBestX = 0, iBestY = 0, iBest = -1;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 360; ++x)
            if (Channel(out.At(x, y), 1) > iBest) {
                iBest = Channel(out.At(x, y), 1);
                iBestX = x;
                iBestY = y;
            }
    // Source pixel 100's centre, 100.5, lands at 180.9 on the output: pixel 180.
    EXPECT_EQ(iBestX, 180);
    EXPECT_EQ(iBestY, 90);
    EXPECT_GT(iBest, 200);

    // Black left of column 100, white from it: every pixel on the white side stays bright (an overshoot past
    // 255 that wrapped would turn it dark), every pixel on the black side dark.
    Image edge(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            edge.At(x, y) = 0x00FFFFFF;
    out = Enlarge(scaler, edge, 360, 180);
    for (int x = 0; x < 360; ++x) {
        int v = Channel(out.At(x, 77), 0);
        if (x >= 181) {
            EXPECT_GT(v, 200) << x;
        }
        if (x < 179) {
            EXPECT_LT(v, 55) << x;
        }
    }
    EXPECT_EQ(Channel(out.At(187, 77), 0), 255);
    EXPECT_EQ(Channel(out.At(172, 77), 0), 0);
}

TEST(FrameScaler, APartScaledAloneEqualsThatPartOfTheWhole)
{
    Image src(160, 120);
    uint32_t uSeed = 7;
    for (uint32_t& u : src.v) {
        uSeed = uSeed * 1103515245u + 12345u;
        u = uSeed;
    }
    FrameScaler scaler;
    const int iW = 288, iH = 216;
    Image whole = Enlarge(scaler, src, iW, iH);
    struct Part {
        int x0, x1, y0, y1;
    };
    for (Part p : {Part{0, 1, 0, 1}, Part{287, 288, 215, 216}, Part{10, 200, 100, 101}, Part{3, 9, 0, 216},
                   Part{0, 288, 0, 216}}) {
        Image part(p.x1 - p.x0, p.y1 - p.y0);
        scaler.Scale(src.v.data(), src.iW, p.x0, p.x1, p.y0, p.y1, part.v.data(), part.iW);
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x)
                ASSERT_EQ(part.At(x - p.x0, y - p.y0), whole.At(x, y)) << x << "," << y;
    }
    // The output pixels that a changed source pixel reaches form the span the scaler names.
    int iBegin, iEnd;
    scaler.OutputSpanX(50, 51, &iBegin, &iEnd);
    Image changed = src;
    changed.At(50, 60) ^= 0x00FFFFFF;
    Image after = Enlarge(scaler, changed, iW, iH);
    for (int x = 0; x < iW; ++x) {
        bool bDiffers = false;
        for (int y = 0; y < iH; ++y)
            bDiffers = bDiffers || after.At(x, y) != whole.At(x, y);
        if (bDiffers) {
            EXPECT_TRUE(x >= iBegin && x < iEnd) << x << " outside [" << iBegin << ", " << iEnd << ")";
        }
    }
}

} // namespace
