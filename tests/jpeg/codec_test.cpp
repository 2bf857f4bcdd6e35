// codec_test.cpp — JpegFile's decoding and encoding of well-formed files, and its failures on output.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include "tests/jpeg/JpegFixtures.h"
#include <windows.h>

namespace {

// These tests write small pictures to temporary JPEG files, read them back through JpegFile and
// compare the pixels within a tolerance, since the compression is lossy. The failure tests check
// the return value together with the text, caption and type of the message box that was raised.
// The fixture turns box recording on before each test and off afterwards. Taking the boxes also
// empties the record, so a test that takes them inside a loop sees just the boxes of that pass.
class JpegCodec : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestRecordMessageBoxes(true);
        // Drops whatever is still recorded, so the box counts in the test start from zero.
        TestTakeMessageBoxes();
    }
    void TearDown() override
    {
        // Some paths never become files, and one is registered twice; remove then simply fails and
        // the result is ignored. It also deletes an empty folder and a FIFO.
        for (const std::string& s : m_vFiles)
            std::remove(s.c_str());
        TestTakeMessageBoxes();
        TestRecordMessageBoxes(false);
    }
    // Registers the path before anything is created there, so a test that stops early at an ASSERT
    // still gets cleaned up. The string is returned by value, so a later push_back cannot
    // invalidate it, and the tests can pass its &sPath[0] where a writable char pointer is needed.
    std::string Path(const std::string& sName)
    {
        m_vFiles.push_back(TempFixturePath(sName));
        return m_vFiles.back();
    }
    std::vector<std::string> m_vFiles;
};

// Largest absolute difference between bytes at the same position; n counts bytes, not pixels, and
// both buffers must hold that many. One bad channel is enough to raise it, where an average would
// hide it.
int MaxDifference(const unsigned char* pA, const unsigned char* pB, size_t n)
{
    int iMax = 0;
    for (size_t i = 0; i < n; ++i)
        iMax = std::max(iMax, std::abs(int(pA[i]) - int(pB[i])));
    return iMax;
}

TEST_F(JpegCodec, ThreeByTwoGivesTopRowFirstInRGBOrder)
{
    const unsigned char byPixels[18] = {
        255, 0,   0,   0, 255, 0, 0,   0,   255, // top: red, green, blue
        255, 255, 255, 0, 0,   0, 128, 128, 128, // bottom: white, black, gray
    };
    std::string sPath = Path("3x2.jpg");
    FixtureOptions options;
    // Each pixel here has its own colour, so chroma shared between neighbours would blend them
    // beyond the tolerance.
    options.bFullChroma = true;
    options.iQuality = 100;
    ASSERT_TRUE(WriteJpegFixture(sPath, byPixels, 3, 2, options));

    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    ASSERT_NE(pRgb, nullptr);
    EXPECT_EQ(uiWidth, 3u);
    EXPECT_EQ(uiHeight, 2u);
    // Swapped channels or rows would differ by up to 255, far above 8.
    EXPECT_LE(MaxDifference(pRgb.get(), byPixels, 18), 8);
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
}

TEST_F(JpegCodec, GrayFileDecodesToEqualChannels)
{
    std::vector<unsigned char> vPicture = MakeTestPicture(40, 24, 20);
    std::string sPath = Path("gray.jpg");
    // The fifth argument chooses colour (1) or gray (0), the last is the quality.
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vPicture.data(), 40, 24, 0, 90));

    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    ASSERT_NE(pRgb, nullptr);
    ASSERT_EQ(uiWidth, 40u);
    ASSERT_EQ(uiHeight, 24u);
    int iMaxError = 0;
    for (size_t i = 0; i < size_t(40) * 24; ++i) {
        const unsigned char* p = &pRgb[i * 3];
        ASSERT_EQ(p[0], p[1]) << i;
        ASSERT_EQ(p[1], p[2]) << i;
        const unsigned char* q = &vPicture[i * 3];
        // The usual luma weights, truncated to an int: pure red gives 0.299 * 255 = 76.245, so 76.
        int iGray = int(0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2]);
        iMaxError = std::max(iMaxError, std::abs(iGray - int(p[0])));
    }
    EXPECT_LE(iMaxError, 24); // the speckle is lossy; a wrong channel or row would be far off
}

TEST_F(JpegCodec, RoundTripKeepsSizeAndPixels)
{
    const unsigned int uiW = 37, uiH = 21; // not multiples of the block size
    std::vector<unsigned char> vPicture = MakeTestPicture(uiW, uiH, 0);
    std::string sPath = Path("round.jpg");
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vPicture.data(), uiW, uiH, 1, 95));

    unsigned int uiDimW = 0, uiDimH = 0;
    ASSERT_TRUE(JpegFile::GetJPGDimensions(&sPath[0], &uiDimW, &uiDimH));
    EXPECT_EQ(uiDimW, uiW);
    EXPECT_EQ(uiDimH, uiH);

    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    ASSERT_NE(pRgb, nullptr);
    EXPECT_EQ(uiWidth, uiW);
    EXPECT_EQ(uiHeight, uiH);
    EXPECT_LE(MaxDifference(pRgb.get(), vPicture.data(), vPicture.size()), 12);
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
}

// The path a picture takes into a bitmap: decode, BGR, padded rows, bottom row first.
TEST_F(JpegCodec, NinetyEightWidePictureKeepsItsPixelsThroughTheBitmapLayout)
{
    const unsigned int uiW = 98, uiH = 32;
    std::vector<unsigned char> vPicture(uiW * uiH * 3);
    auto colourAt = [](unsigned int x, unsigned int y, int c) {
        // Columns 0 to 97 give bands 0 to 6, and the lower half adds 7, so there are 14 colours.
        // At x 20, y 20 the band is 1 + 7 = 8: red is 296 % 256 = 40, green 788 % 256 = 20, blue
        // 544 % 256 = 32.
        unsigned int uiBand = x / 16 + (y >= 16 ? 7 : 0); // 16 x 16 blocks survive chroma subsampling
        return static_cast<unsigned char>((uiBand * (c == 0 ? 37 : c == 1 ? 91 : 53) + c * 60) % 256);
    };
    for (unsigned int y = 0; y < uiH; ++y)
        for (unsigned int x = 0; x < uiW; ++x)
            for (int c = 0; c < 3; ++c)
                vPicture[(y * uiW + x) * 3 + c] = colourAt(x, y, c);
    std::string sPath = Path("w98.jpg");
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vPicture.data(), uiW, uiH, 1, 100));

    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    ASSERT_NE(pRgb, nullptr);
    ASSERT_EQ(uiWidth, uiW);
    // Swaps red and blue in place, while the rows are still tightly packed.
    ASSERT_TRUE(JpegFile::BGRFromRGB(pRgb.get(), uiWidth, uiHeight));
    unsigned int uiStride = 0;
    std::unique_ptr<unsigned char[]> pAligned(JpegFile::MakeDwordAlignedBuf(pRgb.get(), uiWidth, uiHeight, &uiStride));
    ASSERT_NE(pAligned, nullptr);
    // A row takes 98 * 3 = 294 bytes, and the next multiple of four is 296, which leaves two
    // padding bytes.
    ASSERT_EQ(uiStride, 296u);
    // The flip works on whole padded rows, so it takes the stride in bytes rather than the width
    // in pixels.
    ASSERT_TRUE(JpegFile::VertFlipBuf(pAligned.get(), uiStride, uiHeight));

    for (unsigned int y : {4u, 12u, 20u, 28u}) {
        for (unsigned int x : {4u, 20u, 60u, 90u, 97u}) {
            // Picture row y now lies in buffer row uiH - 1 - y. For x 97, y 4 that is row 27,
            // offset 27 * 296 + 291 = 8283, the last pixel before the padding.
            const unsigned char* p = &pAligned[size_t(uiH - 1 - y) * uiStride + x * 3];
            // Blue comes first in the buffer, so channel c is found at 2 - c.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[2 - c], colourAt(x, y, c), 10) << "x " << x << " y " << y << " channel " << c;
        }
    }
}

TEST_F(JpegCodec, EncodeRefusesEmptyInputSilently)
{
    unsigned char byPixel[3] = {1, 2, 3};
    std::string sPath = Path("never.jpg");
    // Each call has a single bad argument: zero width, zero height, then no pixels.
    EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], byPixel, 0, 1, 1, 75));
    EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], byPixel, 1, 0, 0, 75));
    EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], nullptr, 1, 1, 1, 75));
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    EXPECT_TRUE(ReadFileBytes(sPath).empty());
}

TEST_F(JpegCodec, EncodeToUnwritablePathShowsCantOpen)
{
    unsigned char byPixels[12] = {};
    // Runs both the gray and the colour encoding, which must report the failure alike.
    for (int bColor : {0, 1}) {
        std::string sPath = "/nonexistent-dir/out.jpg";
        EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], byPixels, 2, 2, bColor, 75));
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        ASSERT_EQ(vBoxes.size(), 1u);
        EXPECT_EQ(vBoxes[0].sText, "JpegFile :\nCan't open /nonexistent-dir/out.jpg\n");
        EXPECT_EQ(vBoxes[0].sCaption, "Error");
        EXPECT_EQ(vBoxes[0].uType, MB_OK);
        EXPECT_FALSE(vBoxes[0].bHasOwner);
    }
}

// A folder or a FIFO where the file should go cannot be opened: the same box, at once, and nothing written.
TEST_F(JpegCodec, EncodeOverAFolderOrFifoShowsCantOpen)
{
    std::string sFolder = Path("folder.jpg"), sFifo = Path("fifo.jpg");
    ASSERT_EQ(mkdir(sFolder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(sFifo.c_str(), 0644), 0);
    unsigned char byPixels[12] = {};
    // Pointers, because the elements of a braced list are const and the encoder needs a writable
    // path.
    for (std::string* pPath : {&sFolder, &sFifo}) {
        // Nothing reads from the FIFO, so an ordinary blocking open for writing would hang the
        // test here.
        EXPECT_FALSE(JpegFile::RGBToJpegFile(&(*pPath)[0], byPixels, 2, 2, 1, 75));
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        ASSERT_EQ(vBoxes.size(), 1u) << *pPath;
        EXPECT_EQ(vBoxes[0].sText, "JpegFile :\nCan't open " + *pPath + "\n");
        EXPECT_EQ(vBoxes[0].sCaption, "Error");
    }
}

// Pictures whose files take many reads and writes come back whole.
TEST_F(JpegCodec, FilesOfManyChunksRoundTrip)
{
    const unsigned int uiW = 480, uiH = 320;
    std::vector<unsigned char> vPicture = MakeTestPicture(uiW, uiH, 6);
    std::string sPath = Path("chunks.jpg");
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vPicture.data(), uiW, uiH, 1, 98));
    std::vector<unsigned char> vFile = ReadFileBytes(sPath);
    // Also guarantees that the two indexes from the end below are valid.
    ASSERT_GT(vFile.size(), 4u * 16384);      // several of the reads and writes of 16 KiB
    EXPECT_EQ(vFile[vFile.size() - 2], 0xFF); // ends with its end-of-image marker
    EXPECT_EQ(vFile[vFile.size() - 1], 0xD9);

    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    ASSERT_NE(pRgb, nullptr);
    ASSERT_EQ(uiWidth, uiW);
    ASSERT_EQ(uiHeight, uiH);
    // The speckle is lossy; a lost, doubled or misplaced chunk would leave rows far off, or a warning box.
    EXPECT_LE(MaxDifference(pRgb.get(), vPicture.data(), vPicture.size()), 32);
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
}

TEST_F(JpegCodec, EncodeLibraryErrorShowsFatalBoxAndReleasesEverything)
{
    // Wider than the format allows: the library fails in start_compress; under the leak checker this also
    // shows the gray buffer and the compression object are released.
    const unsigned int uiW = 70000;
    // The row really holds all 70000 pixels, 210000 bytes, so the width limit is the only thing
    // wrong with the input.
    std::vector<unsigned char> vRow(uiW * 3, 100);
    for (int bColor : {0, 1}) {
        std::string sPath = Path("toowide.jpg");
        EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], vRow.data(), uiW, 1, bColor, 75));
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        ASSERT_EQ(vBoxes.size(), 1u);
        EXPECT_EQ(vBoxes[0].sText, sPath + ":\nMaximum supported image dimension is 65500 pixels");
        EXPECT_EQ(vBoxes[0].sCaption, "JPEG Fatal Error");
        EXPECT_EQ(vBoxes[0].uType, MB_ICONSTOP);
    }
}

TEST_F(JpegCodec, LongFileNameIsCutShortInTheMessage)
{
    // The path is 17 + 20000 + 4 = 20021 characters long.
    std::string sPath = "/nonexistent-dir/" + std::string(20000, 'a') + ".jpg";
    unsigned int uiWidth = 5, uiHeight = 5;
    EXPECT_EQ(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight), nullptr);
    unsigned char byPixels[3] = {};
    EXPECT_FALSE(JpegFile::RGBToJpegFile(&sPath[0], byPixels, 1, 1, 1, 75));
    // Taken once after both calls, so the decoder's box comes first and the encoder's second;
    // their prefixes differ.
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    ASSERT_EQ(vBoxes.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(vBoxes[0].sText.rfind("JPEG :\nCan't open /nonexistent-dir/aaaa", 0), 0u);
    EXPECT_EQ(vBoxes[1].sText.rfind("JpegFile :\nCan't open /nonexistent-dir/aaaa", 0), 0u);
    for (const TestMessageBox& box : vBoxes) {
        // Uncut, the text would exceed 20000 characters. The bounds show that it was shortened but
        // still keeps a long part of the name, without fixing the exact length.
        EXPECT_LT(box.sText.size(), 5000u);
        EXPECT_GT(box.sText.size(), 4000u);
    }
}

TEST_F(JpegCodec, DimensionsLeaveOutputsUntouchedOnFailure)
{
    std::string sMissing = Path("missing.jpg");
    std::string sPng = Path("picture.png.jpg");
    // The name ends in .jpg but the bytes open with the PNG signature, so the refusal has to come
    // from the content; 'P' is the 0x50 in the message below.
    ASSERT_TRUE(WriteFileBytes(sPng, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}));
    for (std::string* pPath : {&sMissing, &sPng}) {
        // Two different non-zero values, so clearing, swapping or partly writing the outputs would
        // show.
        unsigned int uiWidth = 77, uiHeight = 88;
        EXPECT_FALSE(JpegFile::GetJPGDimensions(&(*pPath)[0], &uiWidth, &uiHeight)) << *pPath;
        EXPECT_EQ(uiWidth, 77u);
        EXPECT_EQ(uiHeight, 88u);
    }
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    ASSERT_EQ(vBoxes.size(), 2u);
    EXPECT_EQ(vBoxes[0].sText, "JPEG :\nCan't open " + sMissing + "\n");
    EXPECT_EQ(vBoxes[0].uType, MB_OK);
    // The missing file fails at opening and gets a plain MB_OK box, while this one opens and fails
    // in the library, which gives the fatal caption and the stop icon.
    EXPECT_EQ(vBoxes[1].sText, sPng + ":\nNot a JPEG file: starts with 0x89 0x50");
    EXPECT_EQ(vBoxes[1].sCaption, "JPEG Fatal Error");
    EXPECT_EQ(vBoxes[1].uType, MB_ICONSTOP);
}

} // namespace
