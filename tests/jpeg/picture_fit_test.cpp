// picture_fit_test.cpp — pictures fitted into a frame: the place with the aspect kept, how far the decoder may
// shrink, the scaling's pixels, and JPEG files decoded fitted, a giant one at a reduced scale; what a fitted
// decode refuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "jpeg/PictureFit.h"
#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include "tests/jpeg/JpegFixtures.h"
#include <windows.h>

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(const unsigned char* pRgb, unsigned int uiWidth, unsigned int x, unsigned int y)
{
    const unsigned char* p = pRgb + (size_t(y) * uiWidth + x) * 3;
    return {p[0], p[1], p[2]};
}

std::unique_ptr<unsigned char[]> Owned(unsigned char* p)
{
    return std::unique_ptr<unsigned char[]>(p);
}

TEST(PictureFit, PlacesThePictureCentredWithItsAspect)
{
    struct Case {
        unsigned int w, h, uiBoxW, uiBoxH;
        unsigned int uiLeft, uiTop, uiFitW, uiFitH;
    } const cases[] = {
        {800, 600, 800, 600, 0, 0, 800, 600},    // the frame's own size
        {640, 480, 800, 600, 0, 0, 800, 600},    // smaller, same aspect: enlarged to fill
        {6000, 4000, 800, 600, 0, 33, 800, 533}, // a camera's 3:2: bars above and below
        {1600, 600, 800, 600, 0, 150, 800, 300}, // wide
        {300, 900, 800, 600, 300, 0, 200, 600},  // tall: bars left and right
        {1, 1000, 800, 600, 399, 0, 1, 600},     // never thinner than a pixel
        {1, 2000, 800, 600, 399, 0, 1, 600},     // even where 0.3 pixels would round to none
        {1600, 601, 800, 600, 0, 149, 800, 301}, // 300.5 rows round up
        {601, 1200, 800, 600, 249, 0, 301, 600}, // and 300.5 columns
        {0, 600, 800, 600, 0, 0, 0, 0},          // nothing to place
        {800, 600, 0, 600, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        unsigned int uiLeft = 9, uiTop = 9, uiFitW = 9, uiFitH = 9;
        PictureFitPlace(c.w, c.h, c.uiBoxW, c.uiBoxH, &uiLeft, &uiTop, &uiFitW, &uiFitH);
        EXPECT_EQ(uiLeft, c.uiLeft) << c.w << "x" << c.h;
        EXPECT_EQ(uiTop, c.uiTop) << c.w << "x" << c.h;
        EXPECT_EQ(uiFitW, c.uiFitW) << c.w << "x" << c.h;
        EXPECT_EQ(uiFitH, c.uiFitH) << c.w << "x" << c.h;
    }
}

TEST(PictureFit, TheDecoderShrinksAsFarAsTheFitAllowsAndNoFurther)
{
    struct Case {
        unsigned int w, h, uiEighths;
    } const cases[] = {
        {6000, 4000, 2}, // 1500 x 1000 still covers 800 x 533; 750 x 500 would not
        {6400, 4800, 1}, // exactly eight times the frame
        {6401, 4801, 1}, // a pixel more: one eighth rounds up, to 801 x 601
        {1600, 1200, 4}, {1000, 750, 7},  {800, 600, 8}, {640, 480, 8}, // enlarged after decoding, never shrunk
        {1200, 4800, 1}, {1200, 4790, 2},                               // tall: the height decides
    };
    for (const Case& c : cases) {
        unsigned int uiEighths = PictureFitDecodeEighths(c.w, c.h, 800, 600);
        unsigned int uiLeft, uiTop, uiFitW, uiFitH;
        PictureFitPlace(c.w, c.h, 800, 600, &uiLeft, &uiTop, &uiFitW, &uiFitH);
        if (uiEighths < 8) { // shrunk: still at least the pixels the fit needs
            EXPECT_GE((c.w * uiEighths + 7) / 8, uiFitW) << c.w << "x" << c.h;
            EXPECT_GE((c.h * uiEighths + 7) / 8, uiFitH) << c.w << "x" << c.h;
        }
        EXPECT_EQ(uiEighths, c.uiEighths) << c.w << "x" << c.h;
    }
}

TEST(PictureFit, ShrinkingAveragesAndEnlargingInterpolatesOnBlack)
{
    // Four columns, red red blue blue, in two rows: shrunk into a 2 x 3 box it is one row of red and blue,
    // between black rows.
    const unsigned char aStripes[2 * 4 * 3] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255,
                                               255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    auto pFit = Owned(PictureFitRGB(aStripes, 4, 2, 2, 3));
    ASSERT_TRUE(pFit);
    EXPECT_EQ(At(pFit.get(), 2, 0, 0).r, 0); // bar above
    Pixel left = At(pFit.get(), 2, 0, 1), right = At(pFit.get(), 2, 1, 1);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.b, 0);
    EXPECT_EQ(right.r, 0);
    EXPECT_EQ(right.b, 255);
    EXPECT_EQ(At(pFit.get(), 2, 1, 2).b, 0); // bar below

    // Black beside white, shrunk to one pixel: their mean.
    const unsigned char aPair[2 * 3] = {0, 0, 0, 255, 255, 255};
    auto pOne = Owned(PictureFitRGB(aPair, 2, 1, 1, 1));
    ASSERT_TRUE(pOne);
    EXPECT_EQ(At(pOne.get(), 1, 0, 0).g, 128);

    // The same pair enlarged to eight pixels: the ends stay as they are and the values rise in between.
    auto pWide = Owned(PictureFitRGB(aPair, 2, 1, 8, 4));
    ASSERT_TRUE(pWide);
    EXPECT_EQ(At(pWide.get(), 8, 0, 0).g, 0); // the fit is 8 x 4: the whole box
    EXPECT_EQ(At(pWide.get(), 8, 7, 3).g, 255);
    for (unsigned int x = 1; x < 8; ++x)
        EXPECT_GE(At(pWide.get(), 8, x, 2).g, At(pWide.get(), 8, x - 1, 2).g) << x;
    EXPECT_GT(At(pWide.get(), 8, 3, 2).g, 0);
    EXPECT_LT(At(pWide.get(), 8, 3, 2).g, 255);

    EXPECT_EQ(PictureFitRGB(aPair, 2, 1, 0, 4), nullptr);
}

class FittedJpegTest : public ::testing::Test {
protected:
    void SetUp() override { TestRecordMessageBoxes(true); }
    void TearDown() override
    {
        TestTakeMessageBoxes();
        TestRecordMessageBoxes(false);
        for (const std::string& sPath : m_vFiles)
            std::remove(sPath.c_str());
    }
    std::string Write(const std::string& sName, const std::vector<unsigned char>& vPixels, unsigned int w,
                      unsigned int h)
    {
        std::string sPath = TempFixturePath(sName);
        FixtureOptions options;
        options.bFullChroma = true;
        EXPECT_TRUE(WriteJpegFixture(sPath, vPixels.data(), w, h, options));
        m_vFiles.push_back(sPath);
        return sPath;
    }
    std::vector<std::string> m_vFiles;
};

TEST_F(FittedJpegTest, AWidePhotographFillsTheWidthBetweenBlackBars)
{
    // 1600 x 600: the left half red, the right half blue.
    std::vector<unsigned char> vPixels(1600 * 600 * 3, 0);
    for (unsigned int y = 0; y < 600; ++y)
        for (unsigned int x = 0; x < 1600; ++x)
            vPixels[(size_t(y) * 1600 + x) * 3 + (x < 800 ? 0 : 2)] = 255;
    std::string sPath = Write("wide.jpg", vPixels, 1600, 600);
    auto pFit = Owned(JpegFile::JpegFileToRGBFitted(&sPath[0], 800, 600));
    ASSERT_TRUE(pFit);
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    for (unsigned int y : {0u, 149u, 450u, 599u}) {
        Pixel p = At(pFit.get(), 800, 400, y);
        EXPECT_EQ(p.r + p.g + p.b, 0) << "bar row " << y;
    }
    for (unsigned int y : {150u, 300u, 449u}) {
        Pixel red = At(pFit.get(), 800, 100, y), blue = At(pFit.get(), 800, 700, y);
        EXPECT_GT(red.r, 240) << y;
        EXPECT_LT(red.b, 16) << y;
        EXPECT_GT(blue.b, 240) << y;
        EXPECT_LT(blue.r, 16) << y;
    }
}

TEST_F(FittedJpegTest, APictureTooLargeToDecodeWholeIsDecodedShrunk)
{
    // A small file whose frame claims 16384 x 12288 pixels (far more than a whole decode may have):
    // its data ends early, so it decodes as far as it goes, with the library's warning.
    std::vector<unsigned char> vPixels = MakeTestPicture(64, 48, 0);
    std::string sPath = Write("giant.jpg", vPixels, 64, 48);
    std::vector<unsigned char> vBytes = ReadFileBytes(sPath);
    ASSERT_TRUE(PatchFrameSize(vBytes, 16384, 12288));
    ASSERT_TRUE(WriteFileBytes(sPath, vBytes));

    unsigned int uiWidth = 0, uiHeight = 0;
    auto pWhole = Owned(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    EXPECT_FALSE(pWhole) << "a whole decode of 16384 x 12288 is refused";
    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].sText.find("Out of memory"), std::string::npos) << boxes[0].sText;

    auto pFit = Owned(JpegFile::JpegFileToRGBFitted(&sPath[0], 800, 600));
    EXPECT_TRUE(pFit) << "at one eighth it is 2048 x 1536, within the bound";
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
}

TEST_F(FittedJpegTest, FilesThatCannotBeReadAreReportedAsForAnyPicture)
{
    std::string sMissing = TempFixturePath("missing.jpg");
    EXPECT_EQ(JpegFile::JpegFileToRGBFitted(&sMissing[0], 800, 600), nullptr);
    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].sText.find("Can't open"), std::string::npos);

    std::string sNotJpeg = TempFixturePath("png.jpg");
    m_vFiles.push_back(sNotJpeg);
    ASSERT_TRUE(WriteFileBytes(sNotJpeg, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}));
    EXPECT_EQ(JpegFile::JpegFileToRGBFitted(&sNotJpeg[0], 800, 600), nullptr);
    boxes = TestTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sCaption, "JPEG Fatal Error");

    // A folder and a FIFO are no files: the Can't open box, at once.
    std::string sFolder = TempFixturePath("folder.jpg"), sFifo = TempFixturePath("fifo.jpg");
    m_vFiles.push_back(sFolder);
    m_vFiles.push_back(sFifo);
    ASSERT_EQ(mkdir(sFolder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(sFifo.c_str(), 0644), 0);
    for (std::string* pPath : {&sFolder, &sFifo}) {
        unsigned char* pFit = nullptr;
        EXPECT_TRUE(ReturnsWithoutWaitingForAWriter(*pPath, [&] {
            pFit = JpegFile::JpegFileToRGBFitted(&(*pPath)[0], 800, 600);
        })) << *pPath;
        EXPECT_EQ(pFit, nullptr);
        delete[] pFit;
        boxes = TestTakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].sText, "JPEG :\nCan't open " + *pPath + "\n");
    }
}

// What a fitted decode still refuses, though it shrinks: more scans than any encoder writes, a picture of more
// than 16384 x 16384 pixels, and a progressive one whose coefficients would take more than 256 MiB. A progressive
// photograph of 6000 x 4000 is decoded.
TEST_F(FittedJpegTest, RefusesWhatWouldCostTooMuchEvenShrunk)
{
    FixtureOptions progressive;
    progressive.bProgressive = true;
    std::vector<unsigned char> vPixels = MakeTestPicture(64, 48, 0);
    auto Encoded = [&](const FixtureOptions& options, unsigned int uiWidth, unsigned int uiHeight, int iScans) {
        std::string sPath = TempFixturePath("fitted_" + std::to_string(m_vFiles.size()) + ".jpg");
        m_vFiles.push_back(sPath);
        EXPECT_TRUE(WriteJpegFixture(sPath, vPixels.data(), 64, 48, options));
        std::vector<unsigned char> vBytes = ReadFileBytes(sPath);
        EXPECT_TRUE(PatchFrameSize(vBytes, uiWidth, uiHeight));
        if (iScans > 0) {
            EXPECT_TRUE(RepeatLastScan(vBytes, iScans));
        }
        EXPECT_TRUE(WriteFileBytes(sPath, vBytes));
        return sPath;
    };
    struct Case {
        const char* szName;
        std::string sPath;
        const char* szBox; // null: decoded without a box
    };
    const Case cases[] = {
        {"33 scans", Encoded(progressive, 64, 48, 33), "JPEG file has more than 32 scans"},
        {"32 scans", Encoded(progressive, 64, 48, 32), nullptr},
        {"16385 x 16384", Encoded(FixtureOptions(), 16385, 16384, 0), "JpegFile :\nOut of memory for %s\n"},
        {"16384 x 16384", Encoded(FixtureOptions(), 16384, 16384, 0), nullptr},
        {"progressive 16384 x 12288", Encoded(progressive, 16384, 12288, 0), "JpegFile :\nOut of memory for %s\n"},
        {"progressive 6000 x 4000", Encoded(progressive, 6000, 4000, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::string sPath = c.sPath;
        auto pFit = Owned(JpegFile::JpegFileToRGBFitted(&sPath[0], 800, 600));
        std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
        EXPECT_EQ(pFit == nullptr, c.szBox != nullptr);
        if (c.szBox != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            std::string sBox = c.szBox;
            if (sBox.find("%s") != std::string::npos)
                sBox.replace(sBox.find("%s"), 2, sPath);
            else
                sBox = sPath + ":\n" + sBox; // the library's own messages name the file first
            EXPECT_EQ(boxes[0].sText, sBox);
            EXPECT_EQ(boxes[0].uType, MB_ICONSTOP);
        } else {
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].sText);
        }
    }
}

} // namespace
