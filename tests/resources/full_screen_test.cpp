// full_screen_test.cpp — the eleven full-screen pictures: five bitmap resources and six JPEG screenshots, all
// 800 x 600, each a detailed picture and no two alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/resources/ResourceAccess.h"
#include "testing/TestSeams.h"

namespace {

const char* const kScreenshots[] = {"Island1.jpg", "Island2.jpg", "Island3.jpg",
                                    "Island4.jpg", "Island5.jpg", "Zuvivir.jpg"};

// All eleven as packed RGB rows, top first; an empty entry for one that failed to load.
std::vector<std::vector<unsigned char>> LoadAll() {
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

TEST(FullScreen, ScreenshotsDecodeAt800By600InColour) {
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

TEST(FullScreen, PicturesAreDetailedAndDistinct) {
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
                if (x > 0) dDetail += std::abs(p[1] - p[-2]);
            }
        EXPECT_GT(colours.size(), 150u);
        EXPECT_GT(dDetail / (799.0 * 600.0), 0.3);
        for (size_t j = 0; j < i; ++j) {
            ASSERT_FALSE(v[j].empty());
            double dDiff = 0;
            for (size_t k = 0; k < v[i].size(); ++k) dDiff += std::abs(v[i][k] - v[j][k]);
            EXPECT_GT(dDiff / v[i].size(), 12.0) << "alike: " << i << " and " << j;
        }
    }
}

}  // namespace
