// buffers_test.cpp — JpegFile's buffer conversions: strides, flips, channel swaps, gray values, row copies.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "jpeg/jpegfile.h"

namespace {

// Checks the in-memory pixel conversions on small buffers whose right answer is known byte for
// byte, with no picture file involved. The stride and flip tests fill their input from Sequence,
// whose step of 7 repeats a value only after 256 bytes, so neighbouring rows differ and a
// misplaced row shows. VertFlipBuf, BGRFromRGB and MakeGrayScale change the caller's buffer, so a
// test that needs the input afterwards copies it first. MakeDwordAlignedBuf and
// RGBFromDWORDAligned return a new array that the caller owns, held here in a unique_ptr. The
// tests share no state and can run in any order.
std::vector<unsigned char> Sequence(size_t n)
{
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(i * 7 + 1);
    return v;
}

TEST(JpegBuffers, StrideRaisesRowToMultipleOfFour)
{
    struct Case {
        unsigned int uiWidth;
        unsigned int uiStride;
    };
    // Width 98 gives 294 bytes, padded to 296; widths 4 and 800 give 12 and 2400, already
    // multiples of four, and must not gain another four bytes.
    for (Case c : {Case{1, 4}, Case{2, 8}, Case{4, 12}, Case{98, 296}, Case{800, 2400}}) {
        const unsigned int uiHeight = 3;
        std::vector<unsigned char> vIn = Sequence(size_t(c.uiWidth) * 3 * uiHeight);
        unsigned int uiStride = 0;
        std::unique_ptr<unsigned char[]> pOut(
            JpegFile::MakeDwordAlignedBuf(vIn.data(), c.uiWidth, uiHeight, &uiStride));
        ASSERT_NE(pOut, nullptr) << c.uiWidth;
        EXPECT_EQ(uiStride, c.uiStride) << c.uiWidth;
        // Output rows start a stride apart, input rows a packed row apart: at width 1, row 1 is at
        // offset 4 in one and 3 in the other. Only pixel bytes are compared, so the padding's
        // content is left open.
        for (unsigned int y = 0; y < uiHeight; ++y)
            EXPECT_EQ(0, std::memcmp(&pOut[size_t(y) * uiStride], &vIn[size_t(y) * c.uiWidth * 3], c.uiWidth * 3))
                << "width " << c.uiWidth << " row " << y;
    }
}

TEST(JpegBuffers, NullInputsFailWithoutTouchingOutputs)
{
    // 77 is no multiple of four, so it cannot be a computed stride: finding it again proves the
    // failed call left the output alone.
    unsigned int uiStride = 77;
    EXPECT_EQ(JpegFile::MakeDwordAlignedBuf(nullptr, 4, 4, &uiStride), nullptr);
    EXPECT_EQ(uiStride, 77u);
    EXPECT_FALSE(JpegFile::BGRFromRGB(nullptr, 4, 4));
    EXPECT_FALSE(JpegFile::VertFlipBuf(nullptr, 12, 4));
    EXPECT_FALSE(JpegFile::MakeGrayScale(nullptr, 4, 4));
    EXPECT_EQ(JpegFile::RGBFromDWORDAligned(nullptr, 4, 12, 4), nullptr);
}

TEST(JpegBuffers, StrideThatWouldWrapIsRefused)
{
    // 2^31 pixels of 3 bytes: the padded row no longer fits the 32-bit stride, so no buffer is made.
    unsigned char byDummy[4] = {};
    unsigned int uiStride = 77;
    // In 32 bits the row's 0x180000000 bytes would wrap to 0x80000000, which still looks like a
    // valid stride. Four bytes of input are enough because the refusal has to come before any
    // pixel is read.
    EXPECT_EQ(JpegFile::MakeDwordAlignedBuf(byDummy, 0x80000000u, 1, &uiStride), nullptr);
    EXPECT_EQ(uiStride, 77u);
}

TEST(JpegBuffers, VertFlipExchangesRows)
{
    const unsigned int uiRow = 5;
    // A single row has no partner to change places with and must come back as it was.
    std::vector<unsigned char> vOne = Sequence(uiRow);
    std::vector<unsigned char> vOneCopy = vOne;
    ASSERT_TRUE(JpegFile::VertFlipBuf(vOne.data(), uiRow, 1));
    EXPECT_EQ(vOne, vOneCopy);

    // With an odd number of rows the middle one stays in place; with four, below, every row moves.
    std::vector<unsigned char> vThree = Sequence(uiRow * 3);
    std::vector<unsigned char> vThreeCopy = vThree;
    ASSERT_TRUE(JpegFile::VertFlipBuf(vThree.data(), uiRow, 3));
    EXPECT_EQ(0, std::memcmp(&vThree[0], &vThreeCopy[2 * uiRow], uiRow));
    EXPECT_EQ(0, std::memcmp(&vThree[uiRow], &vThreeCopy[uiRow], uiRow));
    EXPECT_EQ(0, std::memcmp(&vThree[2 * uiRow], &vThreeCopy[0], uiRow));

    std::vector<unsigned char> vFour = Sequence(uiRow * 4);
    std::vector<unsigned char> vFourCopy = vFour;
    ASSERT_TRUE(JpegFile::VertFlipBuf(vFour.data(), uiRow, 4));
    for (unsigned int y = 0; y < 4; ++y)
        EXPECT_EQ(0, std::memcmp(&vFour[y * uiRow], &vFourCopy[(3 - y) * uiRow], uiRow)) << y;
}

TEST(JpegBuffers, BGRFromRGBSwapsAndTwiceRestores)
{
    std::vector<unsigned char> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<unsigned char> vOriginal = v;
    ASSERT_TRUE(JpegFile::BGRFromRGB(v.data(), 2, 2));
    EXPECT_EQ(v, (std::vector<unsigned char>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    ASSERT_TRUE(JpegFile::BGRFromRGB(v.data(), 2, 2));
    EXPECT_EQ(v, vOriginal);
}

TEST(JpegBuffers, GrayWeightsTruncateNeutralValues)
{
    // Weighted in double precision and truncated; the weights sum to just under 1, so some neutral values
    // lose one. This implementation gives white 255 as 255, 1 as 0 and 64 as 63.
    struct Case {
        unsigned char r, g, b, gray;
    };
    // The values fit the usual weights 0.299, 0.587 and 0.114: 10, 200, 30 gives 2.99 + 117.4 +
    // 3.42 = 123.81, cut to 123 where rounding would give 124.
    const Case cases[] = {
        {255, 255, 255, 255}, {0, 0, 0, 0},     {1, 1, 1, 0},    {64, 64, 64, 63},   {3, 3, 3, 3},
        {255, 0, 0, 76},      {0, 255, 0, 149}, {0, 0, 255, 29}, {10, 200, 30, 123},
    };
    for (const Case& c : cases) {
        unsigned char px[3] = {c.r, c.g, c.b};
        ASSERT_TRUE(JpegFile::MakeGrayScale(px, 1, 1));
        EXPECT_EQ(px[0], c.gray) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(px[1], c.gray);
        EXPECT_EQ(px[2], c.gray);
    }
    // Truncation may cost a neutral pixel one level at most, and may never brighten it.
    for (int v = 0; v < 256; ++v) {
        unsigned char px[3] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v),
                               static_cast<unsigned char>(v)};
        JpegFile::MakeGrayScale(px, 1, 1);
        EXPECT_TRUE(px[0] == v || px[0] == v - 1) << v;
    }
}

TEST(JpegBuffers, RGBFromDWORDAlignedUndoesPadding)
{
    const unsigned int uiWidth = 98, uiHeight = 3;
    std::vector<unsigned char> vPacked = Sequence(uiWidth * 3 * uiHeight);
    unsigned int uiStride = 0;
    std::unique_ptr<unsigned char[]> pAligned(
        JpegFile::MakeDwordAlignedBuf(vPacked.data(), uiWidth, uiHeight, &uiStride));
    ASSERT_NE(pAligned, nullptr);
    // This marks offsets 294 and 295, the first row's padding. A copy of whole 296-byte rows would
    // carry them into the second row of pBack.
    std::memset(&pAligned[uiWidth * 3], 0xEE, uiStride - uiWidth * 3); // fill bytes must not leak through
    std::unique_ptr<unsigned char[]> pBack(JpegFile::RGBFromDWORDAligned(pAligned.get(), uiWidth, uiStride, uiHeight));
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(0, std::memcmp(pBack.get(), vPacked.data(), vPacked.size()));

    // A stride shorter than a row's pixels would read past the caller's buffer.
    EXPECT_EQ(JpegFile::RGBFromDWORDAligned(pAligned.get(), uiWidth, uiWidth * 3 - 1, uiHeight), nullptr);
}

TEST(JpegBuffers, ScanlineCopiesLandAtTheirRow)
{
    const unsigned int uiWidth = 3;
    // Three rows of 9 bytes: row 1 starts at offset 9 and row 2 at 18. The 0xAA fill shows at the
    // end that row 0 was never written.
    std::vector<unsigned char> vBuffer(uiWidth * 3 * 3, 0xAA);
    unsigned char byRgb[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    j_putRGBScanline(byRgb, uiWidth, vBuffer.data(), 1);
    EXPECT_EQ(0, std::memcmp(&vBuffer[9], byRgb, 9));
    unsigned char byGray[3] = {10, 20, 30};
    j_putGrayScanlineToRGB(byGray, uiWidth, vBuffer.data(), 2);
    EXPECT_EQ(std::vector<unsigned char>(vBuffer.begin() + 18, vBuffer.end()),
              (std::vector<unsigned char>{10, 10, 10, 20, 20, 20, 30, 30, 30}));
    EXPECT_EQ(std::vector<unsigned char>(vBuffer.begin(), vBuffer.begin() + 9), std::vector<unsigned char>(9, 0xAA));
}

} // namespace
