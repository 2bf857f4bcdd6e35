// make_fuzz_seeds.cpp — writes the fuzzers' seed corpora: small JPEG files of every kind, small BMP files and
// small Standard MIDI Files.
// Usage: make_fuzz_seeds OUTPUT_DIR   (makes OUTPUT_DIR/jpeg, OUTPUT_DIR/bmp and OUTPUT_DIR/midi)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "jpeg/jpegfile.h"
#include "platform/sdl/internal/MidiFile.h"
#include "testing/TestSeams.h"
#include "tests/jpeg/JpegFixtures.h"
#include "tests/platform/MidiFixtures.h"
#include <windows.h>

namespace {

// Makes three files with JpegFile's own encoder, the rest with the fixture writer, then damages
// copies of two of them. The &= keeps writing after a failure and only remembers it. The folder
// must already exist.
bool WriteJpegSeeds(const std::string& sDir)
{
    bool bOk = true;
    std::vector<unsigned char> vRgb = MakeTestPicture(16, 16, 30);
    // The temporary path string lives until the end of the statement, so the pointer into it stays
    // valid for the whole call.
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/rgb_16x16.jpg")[0], vRgb.data(), 16, 16, 1, 75);
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/gray_16x16.jpg")[0], vRgb.data(), 16, 16, 0, 75);
    // Neither side is a multiple of 8, so blocks are only partly filled, and a row of 15 bytes
    // needs a byte of padding to reach a multiple of 4.
    std::vector<unsigned char> vOdd = MakeTestPicture(5, 3, 10);
    bOk &= JpegFile::RGBToJpegFile(&(sDir + "/rgb_5x3.jpg")[0], vOdd.data(), 5, 3, 1, 50);

    // The table below fills these fields by position, so swapping two neighbouring bools here
    // would compile and silently make other files.
    struct Kind {
        const char* szName;
        FixtureColour colour;
        bool bProgressive, bArithmetic, bFullChroma;
        int iLumaH, iLumaV;
        bool bOptimize;
        int iRestartRows;
    };
    // The name gray_progressive is also used further down, where that file is read back, so the
    // two must change together.
    const Kind kinds[] = {
        {"progressive", FixtureColour::Rgb, true, false, false, 0, 0, false, 0},
        {"arithmetic", FixtureColour::Rgb, false, true, false, 0, 0, false, 0},
        {"progressive_arithmetic", FixtureColour::Rgb, true, true, false, 0, 0, false, 0},
        {"full_chroma", FixtureColour::Rgb, false, false, true, 0, 0, false, 0},
        {"cmyk_adobe", FixtureColour::CmykAdobe, false, false, true, 0, 0, false, 0},
        {"cmyk_plain", FixtureColour::CmykPlain, false, false, true, 0, 0, false, 0},
        {"ycck", FixtureColour::Ycck, false, false, false, 0, 0, false, 0},
        {"two_channel", FixtureColour::TwoChannel, false, false, false, 0, 0, false, 0},
        {"gray_progressive", FixtureColour::Gray, true, false, false, 0, 0, false, 0},
        // Sampling, table and restart variants, each a path of its own through the decoder.
        {"h2v1", FixtureColour::Rgb, false, false, false, 2, 1, false, 0},
        {"h1v2", FixtureColour::Rgb, false, false, false, 1, 2, false, 0},
        {"h4v1", FixtureColour::Rgb, false, false, false, 4, 1, false, 0},
        {"optimized", FixtureColour::Rgb, false, false, false, 0, 0, true, 0},
        {"restarts", FixtureColour::Rgb, false, false, false, 0, 0, false, 1},
        {"progressive_restarts", FixtureColour::Rgb, true, false, false, 0, 0, true, 1},
        {"arithmetic_restarts", FixtureColour::Rgb, false, true, false, 0, 0, false, 1},
    };
    // A 64 x 48 picture of at most 4 bytes a pixel: several blocks and rows of blocks for every kind.
    std::vector<unsigned char> vFour(64 * 48 * 4);
    // The second term sets the rows apart. 13 * 256 is a multiple of 256, so without it the bytes
    // would repeat every 256, which is one row of 64 pixels at 4 bytes; with it, byte 256 is 7
    // where byte 0 is 0.
    for (size_t i = 0; i < vFour.size(); ++i)
        vFour[i] = static_cast<unsigned char>(i * 13 + (i / 256) * 7);
    for (const Kind& k : kinds) {
        // Fresh for each kind, so nothing carries over from the one before and options the table
        // lacks keep their defaults.
        FixtureOptions options;
        options.colour = k.colour;
        options.bProgressive = k.bProgressive;
        options.bArithmetic = k.bArithmetic;
        options.bFullChroma = k.bFullChroma;
        options.iLumaH = k.iLumaH;
        options.iLumaV = k.iLumaV;
        options.bOptimize = k.bOptimize;
        options.iRestartRows = k.iRestartRows;
        options.iQuality = 60;
        bOk &= WriteJpegFixture(sDir + "/" + k.szName + ".jpg", vFour.data(), 64, 48, options);
    }
    // Past the scan limit, and over the pixel bound: the refusals.
    std::vector<unsigned char> vScans = ReadFileBytes(sDir + "/gray_progressive.jpg");
    // The && leaves the file unwritten when the change to the bytes fails, so no unchanged picture
    // ends up under this name.
    bOk &= RepeatLastScan(vScans, 33) && WriteFileBytes(sDir + "/too_many_scans.jpg", vScans);
    std::vector<unsigned char> vHuge = ReadFileBytes(sDir + "/rgb_16x16.jpg");
    // The header now claims 16777216 pixels, 64 times the fuzz build's bound of 512 x 512, while
    // the data is still that of a 16 x 16 picture.
    bOk &= PatchFrameSize(vHuge, 4096, 4096) && WriteFileBytes(sDir + "/claims_4096x4096.jpg", vHuge);
    return bOk;
}

// A BMP file: 14-byte file header, 40-byte info header, optional colour table, then the pixel bytes given.
std::vector<unsigned char> Bmp(int iWidth, int iHeight, int iBits, unsigned int uiSizeImage, unsigned int uiColours,
                               const std::vector<unsigned char>& vPixels)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    // Each colour takes 4 bytes: 54 without a table, 70 with 4 colours.
    file.bfOffBits = sizeof(file) + sizeof(info) + 4 * uiColours;
    // Counts the bytes really present, whatever uiSizeImage claims: the short seed announces 192
    // pixel bytes, but its file size is 54 + 50 = 104.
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
    // The structs are copied as they lie in memory, which matches the file format only on a
    // little-endian machine with the file header packed to 14 bytes.
    std::memcpy(v.data(), &file, sizeof(file));
    std::memcpy(v.data() + sizeof(file), &info, sizeof(info));
    // Entries are stored blue, green, red, reserved, so entry 1 is blue 1, green 254.
    for (unsigned int i = 0; i < uiColours; ++i)
        v.insert(v.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 0, 0});
    v.insert(v.end(), vPixels.begin(), vPixels.end());
    return v;
}

// Gives 7, 36, 65 and so on, modulo 256. As 29 is odd, no value repeats within 256 bytes, and each
// run writes the same seeds.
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
    // The fourth argument is the announced image size, normally padded row times rows: 4 x 3 at 24
    // bits is 12 * 3 = 36. The seed announcing 0 still carries its 16 bytes, two rows of 6 padded
    // to 8.
    const Seed seeds[] = {
        {"rgb24_3x2.bmp", Bmp(3, 2, 24, 24, 0, Pattern(24))}, // rows of 9 bytes padded to 12
        {"rgb24_1x1.bmp", Bmp(1, 1, 24, 4, 0, Pattern(4))},
        {"rgb24_topdown.bmp", Bmp(4, -3, 24, 36, 0, Pattern(36))},
        {"rgb32_4x4.bmp", Bmp(4, 4, 32, 64, 0, Pattern(64))},
        {"rgb24_sizeimage0.bmp", Bmp(2, 2, 24, 0, 0, Pattern(16))},
        {"rgb24_short.bmp", Bmp(8, 8, 24, 192, 0, Pattern(50))}, // claims more pixels than it holds
        {"pal8_4x2.bmp", Bmp(4, 2, 8, 8, 4, Pattern(8))},
    };
    bool bOk = true;
    for (const Seed& s : seeds)
        bOk &= WriteFileBytes(sDir + "/" + s.szName, s.vBytes);
    return bOk;
}

// Builds track bodies by hand, wraps them with File and runs each result through the same check
// the MIDI fuzzer calls. Every event starts with its delta time.
bool WriteMidiSeeds(const std::string& sDir)
{
    using namespace midi_fixtures;
    Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};                // 500000 us a quarter note
    tempo.insert(tempo.end(), {0x00, 0xFF, 0x03, 0x04, 'l', 'e', 'a', 'd'}); // track name
    Append(tempo, {0x00, 0xFF, 0x2F, 0x00});
    // The status 0x90 is sent once and holds for the three notes after it; a note-on with velocity
    // 0 ends the note.
    Bytes running = {0x00, 0x90, 60, 100, 0x10, 64, 100, 0x10, 60, 0, 0x00, 64, 0}; // running status
    Append(running, {0x00, 0xE0, 0x00, 0x40, 0x00, 0xC0, 5, 0x00, 0xD0, 40});       // bend, program, pressure
    Append(running, {0x00, 0xFF, 0x2F, 0x00});
    // The first length, 5, includes the closing 0xF7; the second event is the 0xF7 form, with 2
    // bytes of its own.
    Bytes sysex = {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x00, 0xF7, 0x02, 0x01, 0x02};
    Append(sysex, {0x00, 0xFF, 0x2F, 0x00});
    // Announces one track but is given none, because the chunks are appended by hand below.
    Bytes withChunk = File(0, 1, 480, {});
    Append(withChunk, {'X', 'F', 'I', 'H', 0, 0, 0, 2, 0x12, 0x34}); // a chunk of another type comes first
    // Chunk lengths are big-endian, and this 4 must equal the size of what EndOfTrack() returns.
    Append(withChunk, {'M', 'T', 'r', 'k', 0, 0, 0, 4});
    Bytes end = EndOfTrack();
    withChunk.insert(withChunk.end(), end.begin(), end.end());
    Bytes noEnd = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}; // the chunk ends without an end-of-track event

    struct Seed {
        const char* szName;
        Bytes vBytes;
    };
    const Seed seeds[] = {
        {"song_3.mid", Song(3)},
        {"format1_two_tracks.mid", File(1, 2, 96, {tempo, running})},
        {"format2_sysex.mid", File(2, 2, 96, {sysex, EndOfTrack()})},
        {"smpte_division.mid", File(0, 1, 0xE728, {running})}, // 25 frames a second, 40 ticks a frame
        {"other_chunk_first.mid", withChunk},
        {"no_end_of_track.mid", File(0, 1, 96, {noEnd})},
    };
    bool bOk = true;
    for (const Seed& s : seeds) {
        // A seed the check refuses would start the fuzzer nowhere.
        if (!PlatformIsStandardMidiFile(s.vBytes.data(), s.vBytes.size())) {
            // The refused seed is still written below, so it can be inspected, but the program
            // will exit with 1.
            std::fprintf(stderr, "make_fuzz_seeds: %s is not a well-formed Standard MIDI File\n", s.szName);
            bOk = false;
        }
        bOk &= WriteBytes(sDir + "/" + s.szName, s.vBytes);
    }
    return bOk;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // Must come before the first JPEG is written, so that boxes raised on the way are recorded and
    // can be printed at the end.
    TestRecordMessageBoxes(true);
    std::string sRoot = argv[1];
    std::string sJpeg = sRoot + "/jpeg", sBmp = sRoot + "/bmp", sMidi = sRoot + "/midi";
    // The root comes first, since mkdir makes one level only. Its result is ignored: a folder left
    // from an earlier run is fine, and one that cannot be made shows up as failed writes.
    for (const std::string& s : {sRoot, sJpeg, sBmp, sMidi})
        mkdir(s.c_str(), 0755);
    // Unlike the &= inside these functions, && stops here: if a JPEG seed fails, the BMP and MIDI
    // seeds are not attempted.
    bool bOk = WriteJpegSeeds(sJpeg) && WriteBmpSeeds(sBmp) && WriteMidiSeeds(sMidi);
    for (const TestMessageBox& box : TestTakeMessageBoxes())
        std::fprintf(stderr, "%s: %s\n", box.sCaption.c_str(), box.sText.c_str());
    if (!bOk)
        std::fprintf(stderr, "make_fuzz_seeds: could not write every seed under %s\n", sRoot.c_str());
    return bOk ? 0 : 1;
}
