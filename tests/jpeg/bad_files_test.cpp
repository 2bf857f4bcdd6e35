// bad_files_test.cpp — JpegFileToRGB on missing, damaged, giant and unusual files, and on paths that name no
// regular file: the box and the result of each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include "tests/jpeg/JpegFixtures.h"
#include <windows.h>

namespace {

const unsigned int kW = 48, kH = 32;

std::vector<unsigned char> Picture()
{
    return MakeTestPicture(kW, kH, 0);
}

std::vector<unsigned char> EncodedPicture(const FixtureOptions& options)
{
    std::vector<unsigned char> vPixels = Picture();
    std::string sTemp = TempFixturePath("encode.tmp");
    EXPECT_TRUE(WriteJpegFixture(sTemp, vPixels.data(), kW, kH, options));
    std::vector<unsigned char> vBytes = ReadFileBytes(sTemp);
    std::remove(sTemp.c_str());
    return vBytes;
}

// Four-component pixels: red, green, blue and white in four vertical stripes, as inks (0 = none).
std::vector<unsigned char> CmykStripes(bool bInverted)
{
    const unsigned char byInks[4][4] = {{0, 255, 255, 0}, {255, 0, 255, 0}, {255, 255, 0, 0}, {0, 0, 0, 0}};
    std::vector<unsigned char> v(kW * kH * 4);
    for (unsigned int y = 0; y < kH; ++y)
        for (unsigned int x = 0; x < kW; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned char byInk = byInks[x / (kW / 4)][c];
                v[(y * kW + x) * 4 + c] = bInverted ? 255 - byInk : byInk;
            }
    return v;
}

std::vector<unsigned char> EncodedCmyk(FixtureColour colour)
{
    std::vector<unsigned char> vPixels = CmykStripes(colour != FixtureColour::CmykPlain);
    FixtureOptions options;
    options.colour = colour;
    options.bFullChroma = true;
    std::string sTemp = TempFixturePath("cmyk.tmp");
    EXPECT_TRUE(WriteJpegFixture(sTemp, vPixels.data(), kW, kH, options));
    std::vector<unsigned char> vBytes = ReadFileBytes(sTemp);
    std::remove(sTemp.c_str());
    return vBytes;
}

// The decoded pixels of a whole file, or nothing.
std::vector<unsigned char> DecodeBytes(const std::vector<unsigned char>& vBytes)
{
    std::string sTemp = TempFixturePath("decode.tmp");
    std::vector<unsigned char> vPixels;
    if (!WriteFileBytes(sTemp, vBytes))
        return vPixels;
    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sTemp[0], &uiWidth, &uiHeight));
    std::remove(sTemp.c_str());
    if (pRgb)
        vPixels.assign(pRgb.get(), pRgb.get() + size_t(uiWidth) * uiHeight * 3);
    return vPixels;
}

// Pixels decoded from a picture of kW x kH must match the original closely.
void ExpectOriginal(const unsigned char* pRgb, int iTolerance)
{
    std::vector<unsigned char> vPixels = Picture();
    int iMax = 0;
    for (size_t i = 0; i < vPixels.size(); ++i)
        iMax = std::max(iMax, std::abs(int(pRgb[i]) - int(vPixels[i])));
    EXPECT_LE(iMax, iTolerance);
}

void ExpectStripes(const unsigned char* pRgb)
{
    const unsigned char byRgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (unsigned int y : {0u, kH / 2, kH - 1})
        for (unsigned int s = 0; s < 4; ++s) {
            unsigned int x = s * (kW / 4) + kW / 8;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(pRgb[(y * kW + x) * 3 + c], byRgb[s][c], 12) << "stripe " << s << " y " << y;
        }
}

// A gray progressive picture (6 scans) whose last scan is repeated until it has iScans.
std::vector<unsigned char> ManyScans(int iScans)
{
    FixtureOptions options;
    options.colour = FixtureColour::Gray;
    options.bProgressive = true;
    std::vector<unsigned char> vGray(kW * kH);
    for (size_t i = 0; i < vGray.size(); ++i)
        vGray[i] = static_cast<unsigned char>(i * 7);
    std::string sTemp = TempFixturePath("scans.tmp");
    EXPECT_TRUE(WriteJpegFixture(sTemp, vGray.data(), kW, kH, options));
    std::vector<unsigned char> vBytes = ReadFileBytes(sTemp);
    std::remove(sTemp.c_str());
    EXPECT_TRUE(RepeatLastScan(vBytes, iScans));
    EXPECT_EQ(CountMarkers(vBytes, 0xDA), iScans);
    return vBytes;
}

// What the picture's path names.
enum class PathKind { File, Missing, Folder, Fifo };

struct BadFileCase {
    const char* szName;
    std::function<std::vector<unsigned char>()> makeBytes; // called for a file only
    PathKind kind;
    // The one box it must show (empty text: none); "%s" stands for the file's path.
    std::string sBoxText;
    std::string sBoxCaption;
    UINT uBoxType;
    bool bResult;                   // a buffer comes back
    unsigned int uiWidth, uiHeight; // what the outputs hold afterwards
    std::function<void(const unsigned char*)> checkPixels;
};

std::vector<BadFileCase> Cases()
{
    FixtureOptions plain;
    FixtureOptions progressive;
    progressive.bProgressive = true;
    FixtureOptions arithmetic;
    arithmetic.bArithmetic = true;
    FixtureOptions both = progressive;
    both.bArithmetic = true;
    const std::string kFatal = "JPEG Fatal Error";

    return {
        {"missing", nullptr, PathKind::Missing, "JPEG :\nCan't open %s\n", "Error", MB_OK, false, 0, 0, nullptr},
        // A FIFO would keep the open waiting for a writer; a folder reads as no data. Neither is a file.
        {"folder", nullptr, PathKind::Folder, "JPEG :\nCan't open %s\n", "Error", MB_OK, false, 0, 0, nullptr},
        {"fifo", nullptr, PathKind::Fifo, "JPEG :\nCan't open %s\n", "Error", MB_OK, false, 0, 0, nullptr},
        {"zero_bytes", [] { return std::vector<unsigned char>(); }, PathKind::File, "Empty input file", kFatal,
         MB_ICONSTOP, false, 0, 0, nullptr},
        {"png_renamed",
         [] { return std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'}; },
         PathKind::File, "Not a JPEG file: starts with 0x89 0x50", kFatal, MB_ICONSTOP, false, 0, 0, nullptr},
        {"truncated_in_header",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             v.resize(40);
             return v;
         },
         PathKind::File, "JPEG datastream contains no image", kFatal, MB_ICONSTOP, false, 0, 0, nullptr},
        // Cut in the middle of the entropy data: a warning only; the rows that were delivered are right,
        // the rest is defined.
        {"truncated_in_data",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             size_t iScan = size_t(FindMarker(v, 0xDA));
             v.resize(iScan + (v.size() - iScan) * 3 / 4); // the first row of blocks survives
             return v;
         },
         PathKind::File, "", "", 0, true, kW, kH,
         [plain](const unsigned char* pRgb) {
             std::vector<unsigned char> vWhole = DecodeBytes(EncodedPicture(plain));
             ASSERT_EQ(vWhole.size(), size_t(kW) * kH * 3);
             EXPECT_EQ(std::vector<unsigned char>(pRgb, pRgb + kW * 3 * 8),
                       std::vector<unsigned char>(vWhole.begin(), vWhole.begin() + kW * 3 * 8));
         }},
        // Bytes of the scan overwritten with a marker that cannot appear there: again a warning, not an error.
        {"corrupt_entropy_data",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             long iScan = FindMarker(v, 0xDA);
             for (size_t i = size_t(iScan) + 40; i < size_t(iScan) + 60 && i + 1 < v.size(); i += 2) {
                 v[i] = 0xFF;
                 v[i + 1] = 0xD0 + (i % 8);
             }
             return v;
         },
         PathKind::File, "", "", 0, true, kW, kH, nullptr},
        // A frame header with no components is an error.
        {"corrupt_frame_header",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             v[size_t(FindMarker(v, 0xC0)) + 7] = 0; // number of components
             return v;
         },
         PathKind::File, "Empty JPEG image (DNL not supported)", kFatal, MB_ICONSTOP, false, 0, 0, nullptr},
        // A bad table after the image data fails only once every row is read: the buffer is released, the
        // sizes stay as they were set.
        {"error_after_image_data",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             v.insert(v.end() - 2, {0xFF, 0xDB, 0x00, 0x04, 0x05, 0x00}); // a table number that cannot be
             return v;
         },
         PathKind::File, "Bogus DQT index 5", kFatal, MB_ICONSTOP, false, kW, kH, nullptr},
        {"huge_header",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 65500, 65500);
             return v;
         },
         PathKind::File, "JpegFile :\nOut of memory for %s\n", "Error", MB_ICONSTOP, false, 0, 0, nullptr},
        // The bound is 96 MiB of decoded rows (32 Mi pixels) in any shape, and 16384 pixels a side: one row or
        // column more is refused before anything is decoded; the bounds themselves decode (their missing data is
        // defined), and so do the sizes of camera photographs.
        {"just_over_pixel_bound",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 8283, 4051); // 32 Mi pixels and one
             return v;
         },
         PathKind::File, "JpegFile :\nOut of memory for %s\n", "Error", MB_ICONSTOP, false, 0, 0, nullptr},
        {"at_pixel_bound",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 8192, 4096);
             return v;
         },
         PathKind::File, "", "", 0, true, 8192, 4096, nullptr},
        {"camera_24_megapixels",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 6000, 4000);
             return v;
         },
         PathKind::File, "", "", 0, true, 6000, 4000, nullptr},
        {"wider_than_a_bitmap",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 16385, 100);
             return v;
         },
         PathKind::File, "JpegFile :\nOut of memory for %s\n", "Error", MB_ICONSTOP, false, 0, 0, nullptr},
        {"taller_than_a_bitmap",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 100, 16385);
             return v;
         },
         PathKind::File, "JpegFile :\nOut of memory for %s\n", "Error", MB_ICONSTOP, false, 0, 0, nullptr},
        {"as_wide_as_a_bitmap",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, 16384, 8);
             return v;
         },
         PathKind::File, "", "", 0, true, 16384, 8, nullptr},
        // Every scan walks the whole picture again; past 32 the file is damaged. Up to 32, repeated scans are
        // only the library's warnings.
        {"too_many_scans", [] { return ManyScans(33); }, PathKind::File, "JPEG file has more than 32 scans", kFatal,
         MB_ICONSTOP, false, 0, 0, nullptr},
        {"scans_at_limit", [] { return ManyScans(32); }, PathKind::File, "", "", 0, true, kW, kH, nullptr},
        // Claims more rows than it holds: decoded with a warning, the missing rows are defined.
        {"taller_than_its_data",
         [plain] {
             std::vector<unsigned char> v = EncodedPicture(plain);
             PatchFrameSize(v, kW, 200);
             return v;
         },
         PathKind::File, "", "", 0, true, kW, 200, nullptr},
        {"cmyk_adobe", [] { return EncodedCmyk(FixtureColour::CmykAdobe); }, PathKind::File, "", "", 0, true, kW, kH,
         ExpectStripes},
        {"cmyk_plain", [] { return EncodedCmyk(FixtureColour::CmykPlain); }, PathKind::File, "", "", 0, true, kW, kH,
         ExpectStripes},
        {"ycck", [] { return EncodedCmyk(FixtureColour::Ycck); }, PathKind::File, "", "", 0, true, kW, kH,
         ExpectStripes},
        {"progressive", [progressive] { return EncodedPicture(progressive); }, PathKind::File, "", "", 0, true, kW, kH,
         [](const unsigned char* p) { ExpectOriginal(p, 16); }},
        {"arithmetic", [arithmetic] { return EncodedPicture(arithmetic); }, PathKind::File, "", "", 0, true, kW, kH,
         [](const unsigned char* p) { ExpectOriginal(p, 16); }},
        {"progressive_arithmetic", [both] { return EncodedPicture(both); }, PathKind::File, "", "", 0, true, kW, kH,
         [](const unsigned char* p) { ExpectOriginal(p, 16); }},
    };
}

// Makes what the case's path names.
void MakePath(const BadFileCase& c, const std::string& sPath)
{
    switch (c.kind) {
    case PathKind::File:
        ASSERT_TRUE(WriteFileBytes(sPath, c.makeBytes()));
        break;
    case PathKind::Missing:
        break;
    case PathKind::Folder:
        ASSERT_EQ(mkdir(sPath.c_str(), 0755), 0);
        break;
    case PathKind::Fifo:
        ASSERT_EQ(mkfifo(sPath.c_str(), 0644), 0);
        break;
    }
}

TEST(JpegBadFiles, EachShowsItsBoxAndGivesItsResult)
{
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    for (const BadFileCase& c : Cases()) {
        SCOPED_TRACE(c.szName);
        std::string sPath = TempFixturePath(std::string(c.szName) + ".jpg");
        std::remove(sPath.c_str());
        MakePath(c, sPath);

        unsigned int uiWidth = 1234, uiHeight = 5678;
        auto tStart = std::chrono::steady_clock::now();
        unsigned char* pDecoded = nullptr;
        const bool bWaited = !ReturnsWithoutWaitingForAWriter(
            sPath, [&] { pDecoded = JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight); });
        std::unique_ptr<unsigned char[]> pRgb(pDecoded);
        double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        std::remove(sPath.c_str());

        EXPECT_FALSE(bWaited) << "the open waited for a writer";
        EXPECT_EQ(pRgb != nullptr, c.bResult);
        EXPECT_EQ(uiWidth, c.uiWidth);
        EXPECT_EQ(uiHeight, c.uiHeight);
        if (!c.bResult && c.kind == PathKind::File)
            EXPECT_LT(dSeconds, 2.0); // a giant header is refused before anything is decoded
        if (c.sBoxText.empty()) {
            EXPECT_TRUE(vBoxes.empty()) << (vBoxes.empty() ? "" : vBoxes[0].sText);
        } else {
            ASSERT_EQ(vBoxes.size(), 1u);
            std::string sExpected = c.sBoxText;
            size_t iName = sExpected.find("%s");
            if (iName != std::string::npos)
                sExpected.replace(iName, 2, sPath);
            if (c.sBoxCaption == "JPEG Fatal Error")
                sExpected = sPath + ":\n" + sExpected; // the library's message, and the file it is about
            EXPECT_EQ(vBoxes[0].sText, sExpected);
            EXPECT_EQ(vBoxes[0].sCaption, c.sBoxCaption);
            EXPECT_EQ(vBoxes[0].uType, c.uBoxType);
            EXPECT_FALSE(vBoxes[0].bHasOwner);
        }
        if (pRgb && c.checkPixels)
            c.checkPixels(pRgb.get());
    }
    TestRecordMessageBoxes(false);
}

// What standard error gets of a picture (a host's log): nothing but the boxes' lines for a fatal error; one line
// naming the file for the library's warnings (the first of a file: a truncated file has many); and names with
// control characters escaped, in boxes and lines alike, so that none splits a line or speaks to a terminal.
TEST(JpegBadFiles, StandardErrorGetsOneLineNamingTheFile)
{
    const unsigned char abPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    std::vector<unsigned char> vTruncated;
    {
        std::vector<unsigned char> vPixels(64 * 48 * 3, 90);
        std::string sWhole = TempFixturePath("whole.jpg");
        ASSERT_TRUE(WriteJpegFixture(sWhole, vPixels.data(), 64, 48, FixtureOptions()));
        vTruncated = ReadFileBytes(sWhole);
        std::remove(sWhole.c_str());
        size_t iScan = size_t(FindMarker(vTruncated, 0xDA));
        vTruncated.resize(iScan + (vTruncated.size() - iScan) / 2); // cut in the entropy data: warnings only
    }
    struct Case {
        const char* szName;
        std::vector<unsigned char> vBytes;
        const char* szShownName; // the name as boxes and lines show it
        size_t uBoxes;
        const char* szLine; // what standard error gets, %s for the shown name
    } const cases[] = {
        {"png.jpg", std::vector<unsigned char>(abPng, abPng + sizeof abPng), "png.jpg", 1, ""},
        {"half.jpg", vTruncated, "half.jpg", 0, "JPEG warning: %s: Premature end of JPEG file\n"},
        {"two\nlines\x1b[2J.jpg", vTruncated, "two\\nlines\\x1b[2J.jpg", 0,
         "JPEG warning: %s: Premature end of JPEG file\n"},
        {"bad\nname.jpg", std::vector<unsigned char>(abPng, abPng + sizeof abPng), "bad\\nname.jpg", 1, ""},
    };
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::string sPath = TempFixturePath(c.szName);
        ASSERT_TRUE(WriteFileBytes(sPath, c.vBytes));
        std::string sShown = sPath.substr(0, sPath.size() - std::strlen(c.szName)) + c.szShownName;
        unsigned int uiWidth = 0, uiHeight = 0;
        testing::internal::CaptureStderr();
        std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
        std::string sErr = testing::internal::GetCapturedStderr();
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        std::remove(sPath.c_str());

        std::string sLine = c.szLine;
        if (sLine.find("%s") != std::string::npos)
            sLine.replace(sLine.find("%s"), 2, sShown);
        EXPECT_EQ(sErr, sLine);
        ASSERT_EQ(vBoxes.size(), c.uBoxes);
        if (c.uBoxes == 1) {
            EXPECT_EQ(vBoxes[0].sText.rfind(sShown + ":\n", 0), 0u) << vBoxes[0].sText;
        }
    }
    // A file that cannot be opened: its name escaped in the box too.
    std::string sMissing = TempFixturePath("gone\n.jpg");
    std::remove(sMissing.c_str());
    unsigned int uiWidth = 0, uiHeight = 0;
    EXPECT_EQ(JpegFile::JpegFileToRGB(&sMissing[0], &uiWidth, &uiHeight), nullptr);
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_EQ(vBoxes[0].sText, "JPEG :\nCan't open " + sMissing.substr(0, sMissing.size() - 9) + "gone\\n.jpg\n");
    TestRecordMessageBoxes(false);
}

// Four-component pixels become RGB by the rule of their kind, rounded to the nearest: without an Adobe marker
// R = (255 - C)(255 - K) / 255, with one (inks stored inverted) R = C * K / 255, and so for G and B. Flat
// stripes 16 pixels wide at quality 100 decode to their very inks, so the stripes' middles are exact.
TEST(JpegBadFiles, FourComponentPixelsBecomeRGBRoundedToTheNearest)
{
    const unsigned int w = 64, h = 16;
    const unsigned char byInks[4][4] = {{100, 50, 200, 50}, {7, 250, 128, 13}, {0, 0, 0, 255}, {33, 66, 99, 132}};
    for (FixtureColour colour : {FixtureColour::CmykPlain, FixtureColour::CmykAdobe}) {
        const bool bAdobe = colour == FixtureColour::CmykAdobe;
        std::vector<unsigned char> vInks(w * h * 4);
        for (unsigned int i = 0; i < w * h; ++i)
            std::memcpy(&vInks[i * 4], byInks[(i % w) / 16], 4);
        FixtureOptions options;
        options.colour = colour;
        options.iQuality = 100;
        std::string sPath = TempFixturePath("cmyk_exact.jpg");
        ASSERT_TRUE(WriteJpegFixture(sPath, vInks.data(), w, h, options));
        unsigned int uiWidth = 0, uiHeight = 0;
        std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
        std::remove(sPath.c_str());
        ASSERT_NE(pRgb, nullptr);
        ASSERT_EQ(uiWidth, w);
        for (unsigned int s = 0; s < 4; ++s) {
            const unsigned char* p = &pRgb[(8 * w + 16 * s + 8) * 3];
            const unsigned int k = bAdobe ? byInks[s][3] : 255 - byInks[s][3];
            for (int c = 0; c < 3; ++c) {
                const unsigned int v = bAdobe ? byInks[s][c] : 255 - byInks[s][c];
                EXPECT_EQ(p[c], (v * k + 127) / 255) << (bAdobe ? "Adobe" : "plain") << " stripe " << s << " c " << c;
            }
        }
    }
}

// A two-component file decodes to rows that are not stored; they must be black, not whatever the heap held.
// The heap is scribbled with a buffer of the same size first, so memory left unset would show.
TEST(JpegBadFiles, RowsThatAreNotStoredAreBlack)
{
    std::vector<unsigned char> vPixels(kW * kH * 2, 200);
    FixtureOptions options;
    options.colour = FixtureColour::TwoChannel;
    std::string sPath = TempFixturePath("two.jpg");
    ASSERT_TRUE(WriteJpegFixture(sPath, vPixels.data(), kW, kH, options));
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    {
        std::unique_ptr<unsigned char[]> pScribble(new unsigned char[kW * kH * 3]);
        std::memset(pScribble.get(), 0x5A, kW * kH * 3);
    }
    unsigned int uiWidth = 0, uiHeight = 0;
    std::unique_ptr<unsigned char[]> pRgb(JpegFile::JpegFileToRGB(&sPath[0], &uiWidth, &uiHeight));
    std::remove(sPath.c_str());
    ASSERT_NE(pRgb, nullptr);
    ASSERT_EQ(uiWidth, kW);
    ASSERT_EQ(uiHeight, kH);
    EXPECT_EQ(std::vector<unsigned char>(pRgb.get(), pRgb.get() + kW * kH * 3),
              std::vector<unsigned char>(kW * kH * 3, 0));
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    TestRecordMessageBoxes(false);
}

} // namespace
