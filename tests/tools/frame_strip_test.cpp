// frame_strip_test.cpp — frames shrunk by block averages and laid side by side with grey gaps.
#include <gtest/gtest.h>

#include <vector>

#include "tools/recorder/FrameStrip.h"

namespace {

// A frame whose every pixel is (r, g, b) except the top-left one, which is (r0, g0, b0).
std::vector<unsigned char> Frame(int iW, int iH, unsigned char r, unsigned char g, unsigned char b,
                                 unsigned char r0 = 0, unsigned char g0 = 0, unsigned char b0 = 0)
{
    std::vector<unsigned char> v;
    for (int i = 0; i < iW * iH; ++i) {
        bool bFirst = i == 0;
        v.insert(v.end(), {bFirst ? r0 : r, bFirst ? g0 : g, bFirst ? b0 : b, 255});
    }
    return v;
}

TEST(FrameStrip, AveragesBlocksAndPartsFramesWithGrey)
{
    FrameStrip strip(2, 1);
    // First frame: one block holds (0,0,0) and three (100,200,40): the average rounds to (75,150,30).
    std::vector<unsigned char> vA = Frame(4, 2, 100, 200, 40);
    std::vector<unsigned char> vB = Frame(4, 2, 10, 20, 30, 10, 20, 30);
    ASSERT_TRUE(strip.AddFrame(vA.data(), 4, 2));
    ASSERT_TRUE(strip.AddFrame(vB.data(), 4, 2));
    ASSERT_EQ(strip.GetWidth(), 2 + 1 + 2);
    ASSERT_EQ(strip.GetHeight(), 1);

    const std::vector<unsigned char>& v = strip.GetPixels();
    ASSERT_EQ(v.size(), 5u * 4u);
    const unsigned char kExpected[5][4] = {
        {75, 150, 30, 255}, {100, 200, 40, 255}, {96, 96, 96, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}};
    for (int x = 0; x < 5; ++x)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(v[x * 4 + c], kExpected[x][c]) << "x " << x << " channel " << c;
}

TEST(FrameStrip, RefusesFramesOfAnotherSizeAndKeepsTheStrip)
{
    FrameStrip strip(4, 4);
    std::vector<unsigned char> vA = Frame(8, 8, 1, 2, 3);
    std::vector<unsigned char> vB = Frame(12, 8, 1, 2, 3);
    ASSERT_TRUE(strip.AddFrame(vA.data(), 8, 8));
    EXPECT_FALSE(strip.AddFrame(vB.data(), 12, 8));
    EXPECT_FALSE(strip.AddFrame(vA.data(), 2, 2)); // smaller than one block
    EXPECT_EQ(strip.GetWidth(), 2);
    EXPECT_EQ(strip.GetHeight(), 2);
    EXPECT_EQ(strip.GetPixels().size(), 2u * 2u * 4u);
}

} // namespace
