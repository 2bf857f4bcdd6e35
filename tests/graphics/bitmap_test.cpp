// bitmap_test.cpp — Bitmap from BMP files, JPEG files and solid colours, drawn whole, in part and transparently.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include "tests/graphics/TestCanvas.h"
#include <windows.h>

namespace {

constexpr COLORREF kBackground = RGB(1, 2, 3);

std::string TempPath(const char* szName)
{
    return ::testing::TempDir() + szName;
}

void PutLe(std::vector<unsigned char>& v, uint64_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        v.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

// A BMP header as a test wants it; the fields left alone describe a valid 24-bit bottom-up picture.
struct BmpHeader {
    uint16_t uiType = 0x4D42;
    uint32_t uiOffBits = 54;
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    uint16_t uiBitCount = 24;
    uint32_t uiSizeImage = 0;
};

// The bytes of a BMP file: both headers, then the given pixel bytes.
std::vector<unsigned char> BmpBytes(const BmpHeader& h, const std::vector<unsigned char>& vPixels)
{
    std::vector<unsigned char> v;
    PutLe(v, h.uiType, 2);
    PutLe(v, 54 + vPixels.size(), 4);
    PutLe(v, 0, 4);
    PutLe(v, h.uiOffBits, 4);
    PutLe(v, 40, 4);
    PutLe(v, static_cast<uint32_t>(h.iWidth), 4);
    PutLe(v, static_cast<uint32_t>(h.iHeight), 4);
    PutLe(v, 1, 2);
    PutLe(v, h.uiBitCount, 2);
    PutLe(v, 0, 4); // BI_RGB
    PutLe(v, h.uiSizeImage, 4);
    for (int i = 0; i < 4; ++i)
        PutLe(v, 0, 4); // resolutions, colours used and important
    v.insert(v.end(), vPixels.begin(), vPixels.end());
    return v;
}

// Bytes in a stored row of a picture iWidth pixels wide at iBits a pixel: padded to a multiple of 4.
int BmpStride(int iWidth, int iBits)
{
    return (iWidth * iBits + 31) / 32 * 4;
}

// The pixel rows of a picture of 16, 24 or 32 bits whose pixel (x, y), y from the top, has the colour
// fnColour(x, y); stored bottom row first, or top row first for a top-down file. 16-bit pixels keep the top 5
// bits of each channel.
template <typename F>
std::vector<unsigned char> BmpRows(int iWidth, int iHeight, F fnColour, int iBits = 24, bool bTopDown = false)
{
    const int iPixelBytes = iBits / 8;
    const int iStride = BmpStride(iWidth, iBits);
    std::vector<unsigned char> v(static_cast<size_t>(iStride) * iHeight, 0);
    for (int y = 0; y < iHeight; ++y) {
        unsigned char* pRow = v.data() + static_cast<size_t>(bTopDown ? y : iHeight - 1 - y) * iStride;
        for (int x = 0; x < iWidth; ++x) {
            COLORREF cr = fnColour(x, y);
            unsigned char* p = pRow + x * iPixelBytes;
            if (iBits == 16) {
                const unsigned uiWord = (GetRValue(cr) >> 3) << 10 | (GetGValue(cr) >> 3) << 5 | GetBValue(cr) >> 3;
                p[0] = static_cast<unsigned char>(uiWord);
                p[1] = static_cast<unsigned char>(uiWord >> 8);
            } else {
                p[0] = GetBValue(cr);
                p[1] = GetGValue(cr);
                p[2] = GetRValue(cr);
            }
        }
    }
    return v;
}

std::string WriteFile(const char* szName, const std::vector<unsigned char>& vBytes)
{
    std::string sPath = TempPath(szName);
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr)
        return std::string();
    std::fwrite(vBytes.data(), 1, vBytes.size(), pFile);
    std::fclose(pFile);
    return sPath;
}

COLORREF Quadrant(int x, int y)
{
    return RGB(static_cast<BYTE>(40 * x + 10), static_cast<BYTE>(50 * y + 20), 200);
}

// Close enough for a JPEG round trip of a flat colour.
::testing::AssertionResult Near(COLORREF crActual, COLORREF crExpected, int iTolerance = 24)
{
    int dr = GetRValue(crActual) - GetRValue(crExpected);
    int dg = GetGValue(crActual) - GetGValue(crExpected);
    int db = GetBValue(crActual) - GetBValue(crExpected);
    if (dr * dr <= iTolerance * iTolerance && dg * dg <= iTolerance * iTolerance && db * db <= iTolerance * iTolerance)
        return ::testing::AssertionSuccess();
    char szText[96];
    std::snprintf(szText, sizeof szText, "got (%d, %d, %d), expected about (%d, %d, %d)", GetRValue(crActual),
                  GetGValue(crActual), GetBValue(crActual), GetRValue(crExpected), GetGValue(crExpected),
                  GetBValue(crExpected));
    return ::testing::AssertionFailure() << szText;
}

} // namespace

TEST(BitmapBmp, ReadsEveryDepthAboveEightBitsInEitherRowOrder)
{
    // 5 pixels wide: rows of 10 bytes and 2 of padding at 16 bits, 15 and 1 at 24 bits, 20 at 32 bits. A
    // negative height stores the top row first. 16-bit pixels keep 5 bits a channel: their colours come back
    // within 7 of the 8-bit ones written, the others exactly.
    const int w = 5, h = 3;
    for (int iBits : {16, 24, 32})
        for (bool bTopDown : {false, true}) {
            BmpHeader hdr;
            hdr.iWidth = w;
            hdr.iHeight = bTopDown ? -h : h;
            hdr.uiBitCount = static_cast<uint16_t>(iBits);
            hdr.uiSizeImage = static_cast<uint32_t>(BmpStride(w, iBits) * h);
            std::string sPath = WriteFile("zerod_bmp_ok.bmp", BmpBytes(hdr, BmpRows(w, h, Quadrant, iBits, bTopDown)));
            TestCanvas canvas(12, 8, kBackground);
            ASSERT_TRUE(canvas.IsValid());
            const std::string sWhat = std::to_string(iBits) + (bTopDown ? " bits top-down" : " bits bottom-up");

            Bitmap bitmap;
            ASSERT_TRUE(bitmap.Create(canvas.Dc(), &sPath[0])) << sWhat;
            EXPECT_EQ(bitmap.GetWidth(), w) << sWhat;
            EXPECT_EQ(bitmap.GetHeight(), h) << sWhat;
            bitmap.Draw(canvas.Dc(), 2, 1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_TRUE(Near(canvas.Pixel(2 + x, 1 + y), Quadrant(x, y), iBits == 16 ? 7 : 0))
                        << sWhat << " at " << x << ", " << y;
            EXPECT_EQ(canvas.CountNot(kBackground), w * h) << sWhat;
        }
}

TEST(BitmapBmp, SizeImageZeroReadsTheWholePictureFromTheHeader)
{
    const int w = 4, h = 2;
    BmpHeader hdr;
    hdr.iWidth = w;
    hdr.iHeight = h;
    hdr.uiSizeImage = 0;
    std::string sPath = WriteFile("zerod_bmp_size0.bmp", BmpBytes(hdr, BmpRows(w, h, Quadrant)));
    TestCanvas canvas(w, h, kBackground);
    Bitmap bitmap(canvas.Dc(), &sPath[0]);
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), Quadrant(0, 0));
    EXPECT_EQ(canvas.Pixel(w - 1, h - 1), Quadrant(w - 1, h - 1));
}

TEST(BitmapBmp, OversizedImageSizeCopiesNoMoreThanThePixelMemory)
{
    // The header claims far more than the 24 bytes of a 3 x 2 picture, and the file holds 64 KiB after the
    // rows: the reader must stop at the end of the bitmap's memory (the address sanitizer sees any byte beyond).
    const int w = 3, h = 2;
    std::vector<unsigned char> vPixels = BmpRows(w, h, Quadrant);
    vPixels.resize(65536, 0xEE);
    for (uint32_t uiSizeImage : {65536u, 0xFFFFFFF0u}) {
        BmpHeader hdr;
        hdr.iWidth = w;
        hdr.iHeight = h;
        hdr.uiSizeImage = uiSizeImage;
        std::string sPath = WriteFile("zerod_bmp_oversized.bmp", BmpBytes(hdr, vPixels));
        TestCanvas canvas(w, h, kBackground);

        Bitmap bitmap;
        EXPECT_TRUE(bitmap.Create(canvas.Dc(), &sPath[0])) << uiSizeImage;
        bitmap.Draw(canvas.Dc(), 0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(canvas.Pixel(x, y), Quadrant(x, y)) << uiSizeImage << " at " << x << ", " << y;
    }
}

TEST(BitmapBmp, RejectedFilesGiveFalseDrawNothingAndKeepTheSizeOfAHeaderRead)
{
    struct Case {
        const char* szWhat;
        BmpHeader hdr;
        size_t uiTruncateTo; // 0: keep the whole file
        int iWidth, iHeight; // what the picture is left with
    };
    auto Header = [](uint16_t uiType, int32_t w, int32_t h, uint16_t uiBits, uint32_t uiOffBits = 54) {
        BmpHeader hdr;
        hdr.uiType = uiType;
        hdr.uiOffBits = uiOffBits;
        hdr.iWidth = w;
        hdr.iHeight = h;
        hdr.uiBitCount = uiBits;
        hdr.uiSizeImage = 48;
        return hdr;
    };
    const Case cases[] = {
        // Before the info header is whole, there is no size.
        {"type not BM", Header(0x4D43, 4, 4, 24), 0, 0, 0},
        {"file header cut short", Header(0x4D42, 4, 4, 24), 10, 0, 0},
        {"info header cut short", Header(0x4D42, 4, 4, 24), 30, 0, 0},
        // After it, the header's size stays while the picture holds nothing.
        {"width 0", Header(0x4D42, 0, 4, 24), 0, 0, 4},
        {"negative width", Header(0x4D42, -4, 4, 24), 0, -4, 4},
        {"height 0", Header(0x4D42, 4, 0, 24), 0, 4, 0},
        {"lowest height", Header(0x4D42, 4, INT32_MIN, 24), 0, 4, INT32_MIN},
        {"8 bits with no colour table read", Header(0x4D42, 4, 4, 8), 0, 4, 4},
        {"size beyond 32 bits", Header(0x4D42, 0x7FFFFFFF, 0x7FFFFFFF, 32), 0, 0x7FFFFFFF, 0x7FFFFFFF},
        {"size just beyond 2 GiB", Header(0x4D42, 0x4000000, -8, 32), 0, 0x4000000, 8},
        {"pixels at an offset no seek reaches", Header(0x4D42, 4, 4, 24, 0x80000000u), 0, 4, 4},
        // The file must hold every row its header describes: a header alone cannot make the reader allocate
        // a gigabyte, nor can a file that is one byte short.
        {"1 GiB claimed by a header alone", Header(0x4D42, 16384, 16383, 32), 54, 16384, 16383},
        {"rows one byte short", Header(0x4D42, 4, 4, 24), 54 + 47, 4, 4},
        {"rows from an offset past the end", Header(0x4D42, 4, 4, 24, 60), 0, 4, 4},
    };
    TestCanvas canvas(8, 8, kBackground);
    for (const Case& c : cases) {
        std::vector<unsigned char> vBytes = BmpBytes(c.hdr, std::vector<unsigned char>(48, 0x55));
        if (c.uiTruncateTo != 0)
            vBytes.resize(c.uiTruncateTo);
        std::string sPath = WriteFile("zerod_bmp_bad.bmp", vBytes);
        Bitmap bitmap;
        EXPECT_FALSE(bitmap.Create(canvas.Dc(), &sPath[0])) << c.szWhat;
        EXPECT_EQ(bitmap.GetWidth(), c.iWidth) << c.szWhat;
        EXPECT_EQ(bitmap.GetHeight(), c.iHeight) << c.szWhat;
        bitmap.Draw(canvas.Dc(), 0, 0);
        bitmap.Draw(canvas.Dc(), 0, 0, TRUE);
        bitmap.DrawPart(canvas.Dc(), 0, 0, 0, 0, 8, 8);
        EXPECT_EQ(canvas.CountNot(kBackground), 0) << c.szWhat;
    }
    Bitmap missing;
    char szMissing[] = "/nonexistent/zerod/missing.bmp";
    EXPECT_FALSE(missing.Create(canvas.Dc(), szMissing));
    EXPECT_EQ(missing.GetWidth(), 0);
}

TEST(BitmapBmp, FailedCreateReleasesThePictureHeldBefore)
{
    TestCanvas canvas(4, 4, kBackground);
    Bitmap bitmap(canvas.Dc(), 4, 4, RGB(9, 9, 9));
    BmpHeader hdr;
    hdr.uiType = 0x1234;
    hdr.iWidth = 2;
    hdr.iHeight = 2;
    std::string sPath = WriteFile("zerod_bmp_notbm.bmp", BmpBytes(hdr, std::vector<unsigned char>(16, 0)));
    EXPECT_FALSE(bitmap.Create(canvas.Dc(), &sPath[0]));
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
}

TEST(BitmapJpeg, NinetyEightWidePictureComesOutUprightUndistortedInItsColours)
{
    // Four flat quadrants: a wrong stride shears the rows, a missing flip swaps top and bottom, a missing
    // channel swap turns red into blue.
    const unsigned w = 98, h = 64;
    const COLORREF crTopLeft = RGB(220, 30, 30), crTopRight = RGB(30, 200, 40);
    const COLORREF crBottomLeft = RGB(30, 40, 210), crBottomRight = RGB(240, 240, 240);
    auto Expected = [&](unsigned x, unsigned y) {
        if (y < h / 2)
            return x < 48 ? crTopLeft : crTopRight;
        return x < 48 ? crBottomLeft : crBottomRight;
    };
    std::vector<unsigned char> vRgb(w * h * 3);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            COLORREF cr = Expected(x, y);
            vRgb[(y * w + x) * 3 + 0] = GetRValue(cr);
            vRgb[(y * w + x) * 3 + 1] = GetGValue(cr);
            vRgb[(y * w + x) * 3 + 2] = GetBValue(cr);
        }
    std::string sPath = TempPath("zerod_jpeg_98.jpg");
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vRgb.data(), w, h, 1, 100));

    TestCanvas canvas(w + 4, h + 4, kBackground);
    Bitmap bitmap(canvas.Dc(), &sPath[0], 0);
    ASSERT_EQ(bitmap.GetWidth(), 98);
    ASSERT_EQ(bitmap.GetHeight(), 64);
    bitmap.Draw(canvas.Dc(), 2, 2);

    // Points away from the quadrant borders, in every row band and up to the last column.
    const unsigned xs[] = {0, 4, 40, 44, 52, 60, 90, 97};
    const unsigned ys[] = {0, 3, 12, 28, 36, 48, 60, 63};
    for (unsigned y : ys)
        for (unsigned x : xs)
            EXPECT_TRUE(Near(canvas.Pixel(2 + x, 2 + y), Expected(x, y))) << "at " << x << ", " << y;
    RECT rc = canvas.BoundsNot(kBackground);
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 2 + 98);
    EXPECT_EQ(rc.bottom, 2 + 64);
}

TEST(BitmapJpeg, MissingFileLeavesAnEmptyPictureAndShowsItsBox)
{
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    char szMissing[] = "zerod_no_such_dir/none.jpg";
    TestCanvas canvas(8, 8, kBackground);
    Bitmap bitmap(canvas.Dc(), szMissing, 0);
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    TestRecordMessageBoxes(false);

    EXPECT_EQ(bitmap.GetWidth(), 0);
    EXPECT_EQ(bitmap.GetHeight(), 0);
    bitmap.Draw(canvas.Dc(), 0, 0);
    bitmap.DrawPart(canvas.Dc(), 0, 0, 0, 0, 8, 8);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_NE(vBoxes[0].sText.find("Can't open"), std::string::npos) << vBoxes[0].sText;
    EXPECT_NE(vBoxes[0].sText.find(szMissing), std::string::npos) << vBoxes[0].sText;
}

// A decoder error after the rows were allocated (a bad table behind the image data): the picture holds nothing
// and draws nothing, but keeps the size the decoder gave.
TEST(BitmapJpeg, ALateDecodeFailureKeepsTheDecodersSize)
{
    std::vector<unsigned char> vRgb(20 * 10 * 3, 0x80);
    std::string sPath = TempPath("zerod_jpeg_late.jpg");
    ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vRgb.data(), 20, 10, 1, 90));
    std::vector<unsigned char> vBytes;
    {
        FILE* pFile = std::fopen(sPath.c_str(), "rb");
        ASSERT_NE(pFile, nullptr);
        for (int c; (c = std::fgetc(pFile)) != EOF;)
            vBytes.push_back(static_cast<unsigned char>(c));
        std::fclose(pFile);
    }
    vBytes.insert(vBytes.end() - 2, {0xFF, 0xDB, 0x00, 0x04, 0x05, 0x00}); // a table number that cannot be
    sPath = WriteFile("zerod_jpeg_late.jpg", vBytes);

    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    TestCanvas canvas(24, 12, kBackground);
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.Create(canvas.Dc(), &sPath[0], 0));
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    TestRecordMessageBoxes(false);
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_EQ(vBoxes[0].sCaption, "JPEG Fatal Error");
    EXPECT_EQ(bitmap.GetWidth(), 20);
    EXPECT_EQ(bitmap.GetHeight(), 10);
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
}

// The device holds bitmaps up to 16384 pixels a side. A picture beyond that is never reported as made: from a
// BMP file it fails keeping the size its header gave, a JPEG is refused with the decoder's "Out of memory" box
// before it is decoded (so with no size), a solid colour fails keeping what it held (nothing here), and none of
// them draws. At the limit each is made and drawn.
TEST(BitmapLimits, PicturesBeyondTheDeviceLimitFailAndDrawNothing)
{
    enum Source { kBmpFile, kJpegFile, kSolid };
    struct Case {
        const char* szWhat;
        Source source;
        int w, h;
        bool bMade;
    };
    const Case cases[] = {
        {"BMP 16385 wide", kBmpFile, 16385, 1, false},   {"BMP 16385 high, top-down", kBmpFile, 1, -16385, false},
        {"BMP 16384 wide", kBmpFile, 16384, 1, true},    {"JPEG 16385 wide", kJpegFile, 16385, 1, false},
        {"JPEG 16385 high", kJpegFile, 1, 16385, false}, {"JPEG 16384 wide", kJpegFile, 16384, 1, true},
        {"solid 16385 wide", kSolid, 16385, 1, false},   {"solid 16385 high", kSolid, 1, 16385, false},
        {"solid 16384 high", kSolid, 1, 16384, true},
    };
    TestRecordMessageBoxes(true);
    for (const Case& c : cases) {
        const int iRows = c.h < 0 ? -c.h : c.h;
        TestCanvas canvas(4, 4, kBackground);
        Bitmap bitmap;
        BOOL bMade = FALSE;
        if (c.source == kBmpFile) {
            BmpHeader hdr;
            hdr.iWidth = c.w;
            hdr.iHeight = c.h;
            std::vector<unsigned char> vPixels(static_cast<size_t>(BmpStride(c.w, 24)) * iRows, 0x80);
            std::string sPath = WriteFile("zerod_bmp_limit.bmp", BmpBytes(hdr, vPixels));
            bMade = bitmap.Create(canvas.Dc(), &sPath[0]);
        } else if (c.source == kJpegFile) {
            std::vector<unsigned char> vRgb(static_cast<size_t>(c.w) * iRows * 3, 0x80);
            std::string sPath = TempPath("zerod_jpeg_limit.jpg");
            if (!JpegFile::RGBToJpegFile(&sPath[0], vRgb.data(), c.w, iRows, 1, 90)) {
                ADD_FAILURE() << "cannot write " << c.szWhat;
                continue;
            }
            bMade = bitmap.Create(canvas.Dc(), &sPath[0], 0);
        } else {
            bMade = bitmap.Create(canvas.Dc(), c.w, iRows, RGB(128, 128, 128));
        }
        EXPECT_EQ(bMade != FALSE, c.bMade) << c.szWhat;
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        const bool bRefusedJpeg = !c.bMade && c.source == kJpegFile;
        ASSERT_EQ(vBoxes.size(), bRefusedJpeg ? 1u : 0u) << c.szWhat;
        if (bRefusedJpeg) {
            EXPECT_EQ(vBoxes[0].sText, "JpegFile :\nOut of memory for " + TempPath("zerod_jpeg_limit.jpg") + "\n");
        }
        const bool bSizeKept = c.bMade || c.source == kBmpFile;
        EXPECT_EQ(bitmap.GetWidth(), bSizeKept ? c.w : 0) << c.szWhat;
        EXPECT_EQ(bitmap.GetHeight(), bSizeKept ? iRows : 0) << c.szWhat;
        bitmap.Draw(canvas.Dc(), 0, 0);
        EXPECT_EQ(canvas.CountNot(kBackground), c.bMade ? (c.w > 1 ? 4 : 1) * (iRows > 1 ? 4 : 1) : 0) << c.szWhat;
    }
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    TestRecordMessageBoxes(false);
}

TEST(BitmapDraw, TransparentDrawingLeavesOutExactlyTheKey)
{
    struct Case {
        COLORREF crPicture;
        BOOL bTrans;
        COLORREF crKey;
        bool bDrawn;
    };
    const Case cases[] = {
        {RGB(255, 0, 255), TRUE, RGB(255, 0, 255), false}, {RGB(254, 0, 255), TRUE, RGB(255, 0, 255), true},
        {RGB(255, 1, 255), TRUE, RGB(255, 0, 255), true},  {RGB(255, 0, 255), FALSE, RGB(255, 0, 255), true},
        {RGB(10, 20, 30), TRUE, RGB(10, 20, 30), false},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(10, 10, kBackground);
        Bitmap bitmap(canvas.Dc(), 4, 3, c.crPicture);
        ASSERT_EQ(bitmap.GetWidth(), 4);
        bitmap.Draw(canvas.Dc(), 3, 2, c.bTrans, c.crKey);
        EXPECT_EQ(canvas.CountNot(kBackground), c.bDrawn ? 12 : 0) << std::hex << c.crPicture;
        if (c.bDrawn) {
            EXPECT_EQ(canvas.Pixel(3, 2), c.crPicture);
            EXPECT_EQ(canvas.Pixel(6, 4), c.crPicture);
        }
    }
}

TEST(BitmapDraw, PartsAreClippedToThePicture)
{
    // An 800 x 600 picture whose rows and columns can be told apart.
    const int w = 800, h = 600;
    auto Colour = [](int x, int y) {
        return RGB(static_cast<BYTE>(y & 0xFF), static_cast<BYTE>(y >> 8), static_cast<BYTE>(x & 0x3F));
    };
    BmpHeader hdr;
    hdr.iWidth = w;
    hdr.iHeight = h;
    hdr.uiSizeImage = 2400 * h;
    std::string sPath = WriteFile("zerod_bmp_800.bmp", BmpBytes(hdr, BmpRows(w, h, Colour)));
    TestCanvas probe(1, 1, kBackground);
    Bitmap picture(probe.Dc(), &sPath[0]);
    ASSERT_EQ(picture.GetWidth(), w);
    ASSERT_EQ(picture.GetHeight(), h);

    struct Case {
        const char* szWhat;
        int xPart, yPart, wPart, hPart;
        RECT rcDrawn; // on the canvas, with the target at (10, 20); empty when nothing is drawn
    };
    const Case cases[] = {
        {"the 6-row strip at 300", 0, 300, 800, 6, {10, 20, 810, 26}},
        {"the strip at row 600", 0, 600, 800, 6, {0, 0, 0, 0}},
        {"a strip half below", 0, 597, 800, 6, {10, 20, 810, 23}},
        {"a part left of the picture", -5, 10, 10, 2, {15, 20, 20, 22}},
        {"a part above the picture", 100, -3, 4, 5, {10, 23, 14, 25}},
        {"a part wholly right", 800, 0, 10, 10, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(830, 40, kBackground);
        picture.DrawPart(canvas.Dc(), 10, 20, c.xPart, c.yPart, c.wPart, c.hPart);
        RECT rc = canvas.BoundsNot(kBackground);
        EXPECT_EQ(rc.left, c.rcDrawn.left) << c.szWhat;
        EXPECT_EQ(rc.top, c.rcDrawn.top) << c.szWhat;
        EXPECT_EQ(rc.right, c.rcDrawn.right) << c.szWhat;
        EXPECT_EQ(rc.bottom, c.rcDrawn.bottom) << c.szWhat;
        if (rc.right > rc.left) {
            // Every drawn pixel is the source pixel that belongs at that place, unscaled.
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; x += 7) {
                    ASSERT_EQ(canvas.Pixel(x, y), Colour(c.xPart + x - 10, c.yPart + y - 20))
                        << c.szWhat << " at " << x << ", " << y;
                }
            EXPECT_EQ(canvas.Pixel(rc.right - 1, rc.bottom - 1),
                      Colour(c.xPart + rc.right - 11, c.yPart + rc.bottom - 21))
                << c.szWhat;
        }
    }

    // Transparent parts are clipped the same way.
    TestCanvas canvas(830, 40, kBackground);
    picture.DrawPart(canvas.Dc(), 10, 20, 0, 600, 800, 6, TRUE);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
    picture.DrawPart(canvas.Dc(), 10, 20, 0, 598, 800, 6, TRUE);
    EXPECT_EQ(canvas.CountNot(kBackground), 800 * 2);
}

TEST(BitmapSolid, FailedCreateKeepsThePictureAndSizeHeld)
{
    TestCanvas canvas(6, 6, kBackground);
    Bitmap bitmap(canvas.Dc(), 3, 2, RGB(50, 60, 70));
    EXPECT_FALSE(bitmap.Create(canvas.Dc(), 0, 0, RGB(1, 1, 1)));
    EXPECT_EQ(bitmap.GetWidth(), 3);
    EXPECT_EQ(bitmap.GetHeight(), 2);
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.Pixel(2, 1), RGB(50, 60, 70));
    EXPECT_EQ(canvas.CountNot(kBackground), 6);

    // Making another colour replaces the picture (the old one is released, as the leak checker sees).
    EXPECT_TRUE(bitmap.Create(canvas.Dc(), 2, 2, RGB(80, 90, 100)));
    canvas.Fill(kBackground);
    bitmap.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.CountNot(kBackground), 4);
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(80, 90, 100));
}

TEST(BitmapIcon, SizeIsTheConstructorsAndAnEmptyIconDrawsNothing)
{
    TestCanvas canvas(50, 50, kBackground);
    Bitmap bitmap(40, 44, nullptr, nullptr);
    EXPECT_EQ(bitmap.GetWidth(), 40);
    EXPECT_EQ(bitmap.GetHeight(), 44);
    bitmap.Draw(canvas.Dc(), 0, 0, FALSE, RGB(255, 0, 255), 1.0f, 1.1f);
    bitmap.DrawPart(canvas.Dc(), 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
}
