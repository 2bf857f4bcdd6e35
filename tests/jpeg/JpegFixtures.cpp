// JpegFixtures.cpp — writes the JPEG fixtures directly with libjpeg, for kinds JpegFile itself never writes.
#include "tests/jpeg/JpegFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <jpeglib.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace {

// Writes small JPEG files for tests and alters their bytes afterwards. Encode drives libjpeg and
// turns its fatal errors into a false return by a long jump; WriteJpegFixture owns the file around
// it. The byte helpers then load the result, locate markers, repeat a scan or change the stated
// size, and store it again. The last function checks that a reader does not block on a pipe nobody
// writes to.
struct FixtureErrorManager {
    // Must stay the first member: FixtureErrorExit casts libjpeg's pointer to this part back to
    // the whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// The library expects this handler not to return, and its standard one ends the process. The jump
// lands in Encode, whose frame must still be active.
void FixtureErrorExit(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<FixtureErrorManager*>(cinfo->err)->jump, 1);
}

// Holds nothing with a destructor: a library error jumps back here.
bool Encode(FILE* pFile, const unsigned char* pPixels, unsigned int uiWidth, unsigned int uiHeight,
            const FixtureOptions& options)
{
    jpeg_compress_struct cinfo;
    // Zeroed so that jpeg_destroy_compress finds no memory manager to release if creating the
    // compressor already fails.
    std::memset(&cinfo, 0, sizeof(cinfo));
    FixtureErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    // Set after jpeg_std_error, which fills in all handlers and would overwrite it.
    err.pub.error_exit = FixtureErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, pFile);
    cinfo.image_width = uiWidth;
    cinfo.image_height = uiHeight;
    // The input colour space must be known before jpeg_set_defaults, which derives the file's
    // colour space and components from it.
    switch (options.colour) {
    case FixtureColour::Rgb:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        break;
    case FixtureColour::Gray:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        break;
    case FixtureColour::TwoChannel:
        cinfo.input_components = 2;
        cinfo.in_color_space = JCS_UNKNOWN;
        break;
    // All four-channel kinds arrive here as CMYK input; Ycck and CmykPlain differ only in the
    // settings after the defaults.
    default:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        break;
    }
    jpeg_set_defaults(&cinfo);
    if (options.colour == FixtureColour::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // The defaults turn the Adobe marker on for CMYK, so it is cleared after them.
    if (options.colour == FixtureColour::CmykPlain)
        cinfo.write_Adobe_marker = FALSE;
    jpeg_set_quality(&cinfo, options.iQuality, TRUE);
    if (options.bFullChroma) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    }
    // Applied last, so it overrides bFullChroma. Luma 2 and 1 with the other components at 1 x 1
    // halves the chroma horizontally only.
    if (options.iLumaH > 0 && options.iLumaV > 0) {
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
        cinfo.comp_info[0].h_samp_factor = options.iLumaH;
        cinfo.comp_info[0].v_samp_factor = options.iLumaV;
    }
    cinfo.optimize_coding = options.bOptimize ? TRUE : FALSE;
    cinfo.restart_in_rows = options.iRestartRows;
    // Builds its scan script from the colour space and component count, so both must be final by
    // now.
    if (options.bProgressive)
        jpeg_simple_progression(&cinfo);
    if (options.bArithmetic)
        cinfo.arith_code = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t cbRow = size_t(uiWidth) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are packed without padding. The cast is needed because the library's row type is
        // not const. Writing advances next_scanline, which ends the loop.
        JSAMPROW pRow = const_cast<unsigned char*>(pPixels) + cbRow * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool WriteJpegFixture(const std::string& sPath, const unsigned char* pPixels, unsigned int uiWidth,
                      unsigned int uiHeight, const FixtureOptions& options)
{
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    bool bOk = Encode(pFile, pPixels, uiWidth, uiHeight, options);
    // The close comes first in the condition so that it also happens after a failed encode, and a
    // failed flush counts as failure.
    return std::fclose(pFile) == 0 && bOk;
}

// Red rises across, green down and blue along the diagonal. The fixed seed makes the noise, and so
// the picture, the same on each call.
std::vector<unsigned char> MakeTestPicture(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiNoise)
{
    std::vector<unsigned char> v(size_t(uiWidth) * uiHeight * 3);
    unsigned int uiSeed = 12345;
    for (unsigned int y = 0; y < uiHeight; ++y) {
        for (unsigned int x = 0; x < uiWidth; ++x) {
            unsigned char* p = &v[(size_t(y) * uiWidth + x) * 3];
            int base[3] = {int(x * 255 / (uiWidth ? uiWidth : 1)), int(y * 255 / (uiHeight ? uiHeight : 1)),
                           int((x + y) * 127 / (uiWidth + uiHeight))};
            for (int c = 0; c < 3; ++c) {
                uiSeed = uiSeed * 1103515245u + 12345u;
                // A noise of 10 takes the remainder by 21, 0 to 20, and shifts it to -10 to 10.
                int iNoise = uiNoise ? int((uiSeed >> 16) % (2 * uiNoise + 1)) - int(uiNoise) : 0;
                int iValue = base[c] + iNoise;
                // Clamped, since a value of -10 would otherwise wrap to 246.
                p[c] = static_cast<unsigned char>(iValue < 0 ? 0 : iValue > 255 ? 255 : iValue);
            }
        }
    }
    return v;
}

std::string TempFixturePath(const std::string& sName)
{
    const char* szDir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The process id in the name keeps test programs running side
    // by side apart.
    std::string sDir = szDir && *szDir ? szDir : "/tmp";
    return sDir + "/zerod_jpeg_" + std::to_string(getpid()) + "_" + sName;
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<unsigned char> ReadFileBytes(const std::string& sPath)
{
    std::vector<unsigned char> v;
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    if (pFile == nullptr)
        return v;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pFile)) > 0)
        v.insert(v.end(), buf, buf + n);
    std::fclose(pFile);
    return v;
}

bool WriteFileBytes(const std::string& sPath, const std::vector<unsigned char>& vBytes)
{
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    bool bOk = vBytes.empty() || std::fwrite(vBytes.data(), 1, vBytes.size(), pFile) == vBytes.size();
    return std::fclose(pFile) == 0 && bOk;
}

// Returns the index just after the marker, where a segment's length field begins: in FF D8 FF DA,
// code DA gives 4.
long FindMarker(const std::vector<unsigned char>& vBytes, unsigned char code)
{
    for (size_t i = 0; i + 1 < vBytes.size(); ++i)
        if (vBytes[i] == 0xFF && vBytes[i + 1] == code)
            return long(i + 2);
    return -1;
}

int CountMarkers(const std::vector<unsigned char>& vBytes, unsigned char code)
{
    int iCount = 0;
    for (size_t i = 0; i + 1 < vBytes.size(); ++i)
        if (vBytes[i] == 0xFF && vBytes[i + 1] == code)
            ++iCount;
    return iCount;
}

// Brings the file to iScans scans in total: one present and three wanted appends two copies. The
// bytes must end with the two-byte end marker. On false they are unchanged.
bool RepeatLastScan(std::vector<unsigned char>& vBytes, int iScans)
{
    int iHave = CountMarkers(vBytes, 0xDA);
    if (iHave == 0 || iHave > iScans || vBytes.size() < 2)
        return false;
    size_t iStart = 0;
    for (size_t i = 0; i + 1 < vBytes.size(); ++i)
        if (vBytes[i] == 0xFF && vBytes[i + 1] == 0xDA)
            iStart = i;
    const size_t iEnd = vBytes.size() - 2; // the end-of-image marker
    // Runs from the last scan's own FF up to the end marker; tables standing before that scan are
    // not repeated.
    const std::vector<unsigned char> vScan(vBytes.begin() + long(iStart), vBytes.begin() + long(iEnd));
    std::vector<unsigned char> vOut(vBytes.begin(), vBytes.begin() + long(iEnd));
    for (int i = iHave; i < iScans; ++i)
        vOut.insert(vOut.end(), vScan.begin(), vScan.end());
    vOut.insert(vOut.end(), vBytes.begin() + long(iEnd), vBytes.end());
    vBytes.swap(vOut);
    return true;
}

// Changes only the size stated in the first frame header found, not the coded data. A width of 300
// is stored as 01 2C; bits above the sixteenth are dropped.
bool PatchFrameSize(std::vector<unsigned char>& vBytes, unsigned int uiWidth, unsigned int uiHeight)
{
    for (unsigned char code : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA}) {
        long i = FindMarker(vBytes, code);
        if (i < 0 || size_t(i) + 7 > vBytes.size())
            continue;
        // length (2), precision (1), height (2), width (2), big-endian
        vBytes[i + 3] = static_cast<unsigned char>(uiHeight >> 8);
        vBytes[i + 4] = static_cast<unsigned char>(uiHeight);
        vBytes[i + 5] = static_cast<unsigned char>(uiWidth >> 8);
        vBytes[i + 6] = static_cast<unsigned char>(uiWidth);
        return true;
    }
    return false;
}

bool ReturnsWithoutWaitingForAWriter(const std::string& sPath, const std::function<void()>& fnRead)
{
    std::future<void> reading = std::async(std::launch::async, fnRead);
    bool bWaited = false;
    while (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        bWaited = true;
        // Opening the write end releases a reader stuck in open, and closing it gives that reader
        // an end of file. Without blocking, the open simply fails when no reader is there. It
        // repeats because the reader may open the path again.
        int fd = open(sPath.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    }
    // Passes on an exception thrown by fnRead.
    reading.get();
    return !bWaited;
}
