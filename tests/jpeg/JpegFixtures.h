// JpegFixtures.h — small picture files that the JPEG tests and the fuzz seed maker write for themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How a fixture is encoded. Pixels come with 3 bytes (RGB), 1 byte (gray), 2 bytes (two-channel)
// or 4 bytes (the CMYK kinds) each.
enum class FixtureColour {
    Rgb,
    Gray,
    CmykAdobe,  // CMYK with an Adobe marker: stored inverted, 255 = no ink
    CmykPlain,  // CMYK without an Adobe marker: 0 = no ink
    Ycck,       // CMYK given inverted, stored as YCCK (Adobe marker, transform 2)
    TwoChannel, // two components of no known colour space
};

struct FixtureOptions {
    FixtureColour colour = FixtureColour::Rgb;
    bool bProgressive = false;
    bool bArithmetic = false;
    bool bFullChroma = false;   // no chroma subsampling, so small colour pictures come back nearly exact
    int iLumaH = 0, iLumaV = 0; // the first component's sampling factors against 1 for the others (0: default)
    bool bOptimize = false;     // Huffman tables made for the picture
    int iRestartRows = 0;       // a restart marker every so many rows of blocks (0: none)
    int iQuality = 95;
};

// Writes a JPEG file straight through the library; false if anything fails.
bool WriteJpegFixture(const std::string& sPath, const unsigned char* pPixels, unsigned int uiWidth,
                      unsigned int uiHeight, const FixtureOptions& options);

// A noisy but smooth-enough RGB picture: a gradient with pseudo-random speckle of the given strength.
std::vector<unsigned char> MakeTestPicture(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiNoise);

// A path for a fixture file in the temporary folder, unique to this process.
std::string TempFixturePath(const std::string& sName);

std::vector<unsigned char> ReadFileBytes(const std::string& sPath);
bool WriteFileBytes(const std::string& sPath, const std::vector<unsigned char>& vBytes);

// Offset of the first byte after the marker FF code (e.g. 0xC0 for the frame header), or -1.
long FindMarker(const std::vector<unsigned char>& vBytes, unsigned char code);
// How many times the marker FF code appears (0xDA: the number of scans; entropy data never holds a marker).
int CountMarkers(const std::vector<unsigned char>& vBytes, unsigned char code);
// Repeats the file's last scan (its SOS marker and data) until the file has iScans scans; false if it has none
// or already more.
bool RepeatLastScan(std::vector<unsigned char>& vBytes, int iScans);
// Rewrites the frame header's height and width (any SOFn marker); false if there is none.
bool PatchFrameSize(std::vector<unsigned char>& vBytes, unsigned int uiWidth, unsigned int uiHeight);

// Runs fnRead, which opens sPath, on a thread of its own. An open that waits for a FIFO's writer would hang the
// test: while fnRead has not returned after 5 s, a writer opens the FIFO at sPath and closes it again, which ends
// the wait. False if that was needed.
bool ReturnsWithoutWaitingForAWriter(const std::string& sPath, const std::function<void()>& fnRead);
