// full_screen_test.cpp — the eleven full-screen pictures: five bitmap resources and six JPEG screenshots, all
// 800 x 600, each a detailed picture, no two alike in colour or layout, gradients without bands and
// screenshots stored without visible blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "testing/TestSeams.h"
#include "tests/resources/ResourceAccess.h"

namespace {

const char* const kScreenshots[] = {"Island1.jpg", "Island2.jpg", "Island3.jpg",
                                    "Island4.jpg", "Island5.jpg", "Zuvivir.jpg"};

// All eleven as packed RGB rows, top first; an empty entry for one that failed to load.
std::vector<std::vector<unsigned char>> LoadAll()
{
    std::vector<std::vector<unsigned char>> v;
    TestRecordMessageBoxes(true);
    for (const char* sz : kScreenshots) {
        unsigned uWidth = 0, uHeight = 0;
        std::vector<unsigned char> vRgb = ReadJpeg(SourceDir() + "/Screenshots/" + sz, &uWidth, &uHeight);
        EXPECT_EQ(uWidth, 800u) << sz;
        EXPECT_EQ(uHeight, 600u) << sz;
        v.push_back(uWidth == 800 && uHeight == 600 ? vRgb : std::vector<unsigned char>());
    }
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    TestRecordMessageBoxes(false);
    for (int iId = 2000; iId <= 2004; ++iId) {
        BitmapImage img;
        EXPECT_TRUE(ReadBitmapResource(iId, &img)) << iId;
        v.push_back(img.iWidth == 800 && img.iHeight == 600 ? img.vRgb : std::vector<unsigned char>());
    }
    return v;
}

TEST(FullScreen, ScreenshotsDecodeAt800By600InColour)
{
    auto v = LoadAll();
    ASSERT_EQ(v.size(), 11u);
    for (size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(v[i].empty());
        // Colour, not grey: somewhere the channels differ clearly.
        long lChroma = 0;
        for (size_t k = 0; k < v[i].size(); k += 3)
            lChroma += std::abs(v[i][k] - v[i][k + 2]) + std::abs(v[i][k + 1] - v[i][k + 2]);
        EXPECT_GT(lChroma / (800 * 600), 8);
    }
}

TEST(FullScreen, PicturesAreDetailedAndDistinct)
{
    auto v = LoadAll();
    for (size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(v[i].empty());
        // A gradient or test pattern has few colours and little fine structure.
        std::set<int> colours;
        double dDetail = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const unsigned char* p = &v[i][(y * 800 + x) * 3];
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
                if (x > 0)
                    dDetail += std::abs(p[1] - p[-2]);
            }
        EXPECT_GT(colours.size(), 150u);
        EXPECT_GT(dDetail / (799.0 * 600.0), 0.3);
        for (size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(v[j].empty());
            double dDiff = 0;
            for (size_t k = 0; k < v[i].size(); ++k)
                dDiff += std::abs(v[i][k] - v[j][k]);
            EXPECT_GT(dDiff / v[i].size(), 12.0) << "alike: " << i << " and " << j;
        }
    }
}

// The picture reduced to 16 x 12 cells, each the mean colour of 50 x 50 pixels: its layout and colours
// without its detail.
std::vector<double> Thumbnail(const std::vector<unsigned char>& vRgb)
{
    std::vector<double> v(16 * 12 * 3, 0.0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            for (int k = 0; k < 3; ++k)
                v[((y / 50) * 16 + x / 50) * 3 + k] += vRgb[(y * 800 + x) * 3 + k] / 2500.0;
    return v;
}

TEST(FullScreen, NoTwoPicturesShareALayoutAndColours)
{
    // Pictures painted to one recipe differ in their detail (waves, cloud shapes) but not at this scale.
    auto v = LoadAll();
    std::vector<std::vector<double>> vThumbs;
    for (const auto& vRgb : v) {
        ASSERT_FALSE(vRgb.empty());
        vThumbs.push_back(Thumbnail(vRgb));
    }
    for (size_t i = 0; i < vThumbs.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            double dDiff = 0;
            for (size_t k = 0; k < vThumbs[i].size(); ++k)
                dDiff += std::fabs(vThumbs[i][k] - vThumbs[j][k]);
            EXPECT_GT(dDiff / vThumbs[i].size(), 24.0) << "same layout: " << i << " and " << j;
        }
}

TEST(FullScreen, SmoothSkiesAreDitheredNotBanded)
{
    // Rounded without dither, a slow gradient turns into bands of one value each: neighbours in the sky
    // then mostly repeat each other exactly (over 40 % in these pictures), while dithered they rarely do
    // (under 16 %). The bitmaps are lossless, so they show it exactly.
    for (int iId = 2000; iId <= 2004; ++iId) {
        SCOPED_TRACE(iId);
        BitmapImage img;
        ASSERT_TRUE(ReadBitmapResource(iId, &img));
        ASSERT_EQ(img.iWidth, 800);
        int iSame = 0, iPairs = 0;
        for (int y = 0; y < img.iHeight * 2 / 5; ++y)
            for (int x = 0; x + 1 < img.iWidth; ++x, ++iPairs) {
                const unsigned char *p = img.At(x, y), *q = img.At(x + 1, y);
                iSame += p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
            }
        EXPECT_LT(iSame, iPairs / 4);
    }
}

TEST(FullScreen, ScreenshotsAreStoredAtHighQuality)
{
    // Every quantisation table in every screenshot holds small steps: at quality 95 no entry exceeds 12,
    // while the blocks of 8 x 8 pixels start to show in skies and gradients from about quality 85 (20).
    for (const char* sz : kScreenshots) {
        SCOPED_TRACE(sz);
        std::ifstream in(SourceDir() + "/Screenshots/" + sz, std::ios::binary);
        std::vector<unsigned char> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int iTables = 0, iLargest = 0;
        for (size_t i = 2; i + 4 < v.size() && v[i] == 0xFF && v[i + 1] != 0xDA;) {
            size_t uLength = static_cast<size_t>(v[i + 2]) << 8 | v[i + 3];
            if (v[i + 1] == 0xDB) // a DQT segment: one or more tables of 64 entries after a precision byte
                for (size_t k = i + 4; k + 65 <= i + 2 + uLength && k + 65 <= v.size(); ++iTables) {
                    bool bWide = v[k] >> 4;
                    for (int e = 0; e < 64; ++e)
                        iLargest = std::max(iLargest, bWide ? v[k + 1 + 2 * e] << 8 | v[k + 2 + 2 * e] : v[k + 1 + e]);
                    k += bWide ? 129 : 65;
                }
            i += 2 + uLength;
        }
        EXPECT_GE(iTables, 2);
        EXPECT_LE(iLargest, 12);
    }
}

} // namespace
