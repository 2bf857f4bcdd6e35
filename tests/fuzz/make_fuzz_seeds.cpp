// make_fuzz_seeds.cpp — writes the fuzzers' seed corpora: small JPEG files of every kind and small BMP files.
// Usage: make_fuzz_seeds OUTPUT_DIR   (makes OUTPUT_DIR/jpeg and OUTPUT_DIR/bmp)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include <windows.h>
#include "tests/jpeg/JpegFixtures.h"

namespace {

bool WriteJpegSeeds(const std::string& sDir)
{
    bool bOk = true;
    std::vector<unsigned char> vRgb = MakeTestPicture(16, 16, 30);
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/rgb_16x16.jpg")[0], vRgb.data(), 16, 16, 1, 75);
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/gray_16x16.jpg")[0], vRgb.data(), 16, 16, 0, 75);
    std::vector<unsigned char> vOdd = MakeTestPicture(5, 3, 10);
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/rgb_5x3.jpg")[0], vOdd.data(), 5, 3, 1, 50);

    struct Kind {
        const char* szName;
        FixtureColour colour;
        bool bProgressive, bArithmetic, bFullChroma;
    };
    const Kind kinds[] = {
        {"progressive", FixtureColour::Rgb, true, false, false},
        {"arithmetic", FixtureColour::Rgb, false, true, false},
        {"progressive_arithmetic", FixtureColour::Rgb, true, true, false},
        {"full_chroma", FixtureColour::Rgb, false, false, true},
        {"cmyk_adobe", FixtureColour::CmykAdobe, false, false, true},
        {"cmyk_plain", FixtureColour::CmykPlain, false, false, true},
        {"ycck", FixtureColour::Ycck, false, false, false},
        {"two_channel", FixtureColour::TwoChannel, false, false, false},
        {"gray_progressive", FixtureColour::Gray, true, false, false},
    };
    std::vector<unsigned char> vFour(16 * 16 * 4);
    for (size_t i = 0; i < vFour.size(); ++i)
        vFour[i] = static_cast<unsigned char>(i * 13);
    for (const Kind& k : kinds) {
        FixtureOptions options;
        options.colour = k.colour;
        options.bProgressive = k.bProgressive;
        options.bArithmetic = k.bArithmetic;
        options.bFullChroma = k.bFullChroma;
        options.iQuality = 60;
        // Every kind takes at most 4 bytes a pixel from the same 16 x 16 block.
        bOk &= WriteJpegFixture(sDir + "/" + k.szName + ".jpg", vFour.data(), 16, 16, options);
    }
    return bOk;
}

// A BMP file: 14-byte file header, 40-byte info header, optional colour table, then the pixel bytes given.
std::vector<unsigned char> Bmp(int iWidth, int iHeight, int iBits, unsigned int uiSizeImage, unsigned int uiColours,
                               const std::vector<unsigned char>& vPixels)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info) + 4 * uiColours;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(vPixels.size());
    info.biSize = sizeof(info);
    info.biWidth = iWidth;
    info.biHeight = iHeight;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(iBits);
    info.biCompression = BI_RGB;
    info.biSizeImage = uiSizeImage;
    info.biClrUsed = uiColours;
    std::vector<unsigned char> v(sizeof(file) + sizeof(info));
    std::memcpy(v.data(), &file, sizeof(file));
    std::memcpy(v.data() + sizeof(file), &info, sizeof(info));
    for (unsigned int i = 0; i < uiColours; ++i)
        v.insert(v.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 0, 0});
    v.insert(v.end(), vPixels.begin(), vPixels.end());
    return v;
}

std::vector<unsigned char> Pattern(size_t n)
{
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(i * 29 + 7);
    return v;
}

bool WriteBmpSeeds(const std::string& sDir)
{
    struct Seed {
        const char* szName;
        std::vector<unsigned char> vBytes;
    };
    const Seed seeds[] = {
        {"rgb24_3x2.bmp", Bmp(3, 2, 24, 24, 0, Pattern(24))},  // rows of 9 bytes padded to 12
        {"rgb24_1x1.bmp", Bmp(1, 1, 24, 4, 0, Pattern(4))},
        {"rgb24_topdown.bmp", Bmp(4, -3, 24, 36, 0, Pattern(36))},
        {"rgb32_4x4.bmp", Bmp(4, 4, 32, 64, 0, Pattern(64))},
        {"rgb24_sizeimage0.bmp", Bmp(2, 2, 24, 0, 0, Pattern(16))},
        {"rgb24_short.bmp", Bmp(8, 8, 24, 192, 0, Pattern(50))},  // claims more pixels than it holds
        {"pal8_4x2.bmp", Bmp(4, 2, 8, 8, 4, Pattern(8))},
    };
    bool bOk = true;
    for (const Seed& s : seeds)
        bOk &= WriteFileBytes(sDir + "/" + s.szName, s.vBytes);
    return bOk;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    TestRecordMessageBoxes(true);
    std::string sRoot = argv[1];
    std::string sJpeg = sRoot + "/jpeg", sBmp = sRoot + "/bmp";
    for (const std::string& s : {sRoot, sJpeg, sBmp})
        mkdir(s.c_str(), 0755);
    bool bOk = WriteJpegSeeds(sJpeg) && WriteBmpSeeds(sBmp);
    for (const TestMessageBox& box : TestTakeMessageBoxes())
        std::fprintf(stderr, "%s: %s\n", box.sCaption.c_str(), box.sText.c_str());
    if (!bOk)
        std::fprintf(stderr, "make_fuzz_seeds: could not write every seed under %s\n", sRoot.c_str());
    return bOk ? 0 : 1;
}
