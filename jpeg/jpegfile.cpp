// jpegfile.cpp — JpegFile over libjpeg: decoding to packed RGB, encoding, and the buffer conversions for DIBs.
#include "jpeg/jpegfile.h"
#include "jpeg/PictureFit.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "jpeg/JpegStreams.h"
#include <windows.h>

// After our headers: the library defines TRUE and FALSE as macros, which would break their declarations.
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// What a decoded picture may take. JpegFileToRGB's result holds 3 bytes a pixel, and the picture made from it
// keeps that much as long as the saver runs (the device's copy of the rows); while it is made, the result and
// that copy both exist, and a picture of several scans (progressive) is first held whole as coefficients too.
// The bound is 96 MiB of decoded rows (32 Mi pixels: a 6000 x 4000 camera photograph takes 69 MiB, a
// 4000 x 3000 phone photograph 34 MiB), so the six screenshots keep at most 576 MiB and a photograph at the
// bound costs at most about 450 MiB more while it is made. No side may pass 16384 pixels, the largest bitmap
// side the device makes. A tiny file that claims a giant picture is refused before anything is allocated or
// decoded. A build may set a lower bound in pixels (the fuzz build does, so that every input decodes quickly).
#ifdef ZEROD_JPEG_MAX_PIXELS
constexpr uint64_t kMaxRowBytes = uint64_t(ZEROD_JPEG_MAX_PIXELS) * 3;
constexpr uint64_t kMaxFittedRowBytes = kMaxRowBytes;
constexpr uint64_t kMaxFittedSourcePixels = uint64_t(ZEROD_JPEG_MAX_PIXELS) * 32;
constexpr uint64_t kMaxCoefficientBytes = uint64_t(ZEROD_JPEG_MAX_PIXELS) * 32;
#else
constexpr uint64_t kMaxRowBytes = uint64_t(96) << 20;
// JpegFileToRGBFitted has the decoder shrink a picture by up to 8 each way before it is fitted: what comes out
// of the decoder is held to 8 Mi pixels (24 MiB), the picture the file describes to 16384 x 16384, every block
// of which is still decoded.
constexpr uint64_t kMaxFittedRowBytes = uint64_t(24) << 20;
constexpr uint64_t kMaxFittedSourcePixels = uint64_t(16384) * 16384;
// A picture of several scans is held whole as coefficients, 2 bytes a sample, before its first row comes out,
// however far it is shrunk (a 6000 x 4000 photograph in full colour takes 137 MiB): at most 256 MiB, where a
// small file claiming a giant progressive picture would take gigabytes.
constexpr uint64_t kMaxCoefficientBytes = uint64_t(256) << 20;
#endif
constexpr unsigned int kMaxSide = 16384;

// The most scans a picture may have. Encoders write 10 for a colour picture, 6 for a gray one and 18 for a
// four-component one when progressive, and one to four when not. Each scan walks every block of the components
// it covers, a refining scan at some 50 ns a block even when its data is a few bytes: a small file that repeats
// one thousands of times would keep the start busy for minutes, and at the pixel bound each allowed scan costs
// about 9 ms.
constexpr int kMaxScans = 32;

// Room for the longest path the system hands out plus the message around it; longer names are cut short.
constexpr size_t kMessageChars = 4096 + 64;

// Our own message for the library's error manager to format, numbered after the library's own.
constexpr int kMsgTooManyScans = 1000;
const char* const kAddonMessages[] = {"JPEG file has more than %d scans", nullptr};

// The library's standard error manager followed by the recovery point of the running operation.
struct my_error_mgr {
    jpeg_error_mgr pub;
    jmp_buf setjmp_buffer;
    const char* szFileName; // the file being read or written, named in every message about it
};

// The file's name as a message shows it: control characters written as escapes (\n, \x1b), so that no name
// breaks the one line that a host's log or a terminal gets of a message, nor sends a terminal a command. Plain
// buffers only: the library's error exit jumps over destructors.
void PrintableName(const char* szName, char* szOut, size_t cbOut)
{
    size_t iOut = 0;
    for (const char* p = szName ? szName : ""; *p != '\0' && iOut + 5 < cbOut; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            szOut[iOut++] = '\\';
            szOut[iOut++] = 'n';
        } else if (c < 0x20 || c == 0x7f) {
            iOut += static_cast<size_t>(std::snprintf(szOut + iOut, cbOut - iOut, "\\x%02x", c));
        } else {
            szOut[iOut++] = static_cast<char>(c);
        }
    }
    szOut[iOut] = '\0';
}

// Shows the library's message with the file it is about, then jumps back to the operation's recovery point;
// never returns to the library.
void my_error_exit(j_common_ptr cinfo)
{
    my_error_mgr* pErr = reinterpret_cast<my_error_mgr*>(cinfo->err);
    char szBuffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, szBuffer);
    char szName[kMessageChars];
    PrintableName(pErr->szFileName, szName, sizeof szName);
    char szText[kMessageChars + JMSG_LENGTH_MAX + 8];
    std::snprintf(szText, sizeof(szText), "%s:\n%s", szName, szBuffer);
    MessageBoxA(nullptr, szText, "JPEG Fatal Error", MB_ICONSTOP);
    longjmp(pErr->setjmp_buffer, 1);
}

// The library's warnings (a truncated or corrupt file still decodes): the first of each file, in one line of
// the debugging output that names the file. Its tracing messages are not written.
void my_emit_message(j_common_ptr cinfo, int iLevel)
{
    if (iLevel >= 0)
        return;
    my_error_mgr* pErr = reinterpret_cast<my_error_mgr*>(cinfo->err);
    if (pErr->pub.num_warnings++ != 0)
        return;
    char szBuffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, szBuffer);
    char szName[kMessageChars];
    PrintableName(pErr->szFileName, szName, sizeof szName);
    char szLine[kMessageChars + JMSG_LENGTH_MAX + 32];
    std::snprintf(szLine, sizeof(szLine), "JPEG warning: %s: %s\n", szName, szBuffer);
    OutputDebugStringA(szLine);
}

// The standard error manager with my_error_exit, my_emit_message and our own messages, for the file szFileName;
// the caller sets the recovery point.
jpeg_error_mgr* InstallErrorManager(my_error_mgr& err, const char* szFileName)
{
    err.szFileName = szFileName;
    jpeg_error_mgr* pErr = jpeg_std_error(&err.pub);
    pErr->error_exit = my_error_exit;
    pErr->emit_message = my_emit_message;
    pErr->addon_message_table = kAddonMessages;
    pErr->first_addon_message = kMsgTooManyScans;
    pErr->last_addon_message = kMsgTooManyScans;
    return pErr;
}

// Called by the library before each step of reading the file: a scan past the limit is an error, raised
// before any of its data is decoded.
void CheckScanCount(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = kMsgTooManyScans;
        cinfo->err->msg_parm.i[0] = kMaxScans;
        (*cinfo->err->error_exit)(cinfo);
    }
}

// Bytes of the coefficients the decoder holds for a picture of several scans, as the header describes it:
// each component's blocks, its rows and columns of blocks rounded up to its sampling factors, 64 coefficients of
// 2 bytes a block. Zero for a picture of one scan, which is decoded as it is read.
uint64_t CoefficientBytes(j_decompress_ptr cinfo)
{
    if (!jpeg_has_multiple_scans(cinfo))
        return 0;
    uint64_t uBytes = 0;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info& comp = cinfo->comp_info[i];
        const uint64_t uColumns = (uint64_t(comp.width_in_blocks) + comp.h_samp_factor - 1) / comp.h_samp_factor;
        const uint64_t uRows = (uint64_t(comp.height_in_blocks) + comp.v_samp_factor - 1) / comp.v_samp_factor;
        uBytes += uColumns * comp.h_samp_factor * uRows * comp.v_samp_factor * sizeof(JBLOCK);
    }
    return uBytes;
}

// Files are shared as the C library's fopen shares them: another program may go on reading and writing them.
constexpr DWORD kShareAsFopen = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE OpenForReading(const char* szFileName)
{
    if (szFileName == nullptr)
        return INVALID_HANDLE_VALUE;
    return CreateFileA(szFileName, GENERIC_READ, kShareAsFopen, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void ShowCantOpen(const char* szPrefix, const char* szFileName)
{
    char szName[kMessageChars];
    PrintableName(szFileName, szName, sizeof szName);
    char szText[kMessageChars + 32];
    std::snprintf(szText, sizeof(szText), "%s :\nCan't open %s\n", szPrefix, szName);
    MessageBoxA(nullptr, szText, "Error", MB_OK);
}

// The picture in the file would take more memory than a picture may, or than there is.
void ShowOutOfMemory(const char* szFileName)
{
    char szName[kMessageChars];
    PrintableName(szFileName, szName, sizeof szName);
    char szText[kMessageChars + 32];
    std::snprintf(szText, sizeof(szText), "JpegFile :\nOut of memory for %s\n", szName);
    MessageBoxA(nullptr, szText, "Error", MB_ICONSTOP);
}

// Byte count of a buffer of a * b * c bytes, or 0 when it does not fit in size_t.
size_t ByteCount(size_t a, size_t b, size_t c = 1)
{
    if (a == 0 || b == 0 || c == 0)
        return 0;
    if (a > SIZE_MAX / b || a * b > SIZE_MAX / c)
        return 0;
    return a * b * c;
}

// Gray value of one pixel, in double precision, truncated toward zero. The stored weights add up to slightly
// less than 1, so a neutral (v, v, v) can come out as v - 1.
unsigned char GrayOf(unsigned char r, unsigned char g, unsigned char b)
{
    return static_cast<unsigned char>(0.299 * r + 0.587 * g + 0.114 * b);
}

// A new buffer of the gray values of packed RGB pixels, or null when it cannot be had.
unsigned char* GrayFromRGB(const unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight)
{
    size_t cbGray = ByteCount(uiWidth, uiHeight);
    unsigned char* pGray = cbGray ? new (std::nothrow) unsigned char[cbGray] : nullptr;
    if (pGray == nullptr)
        return nullptr;
    for (size_t i = 0; i < cbGray; ++i, pRgb += 3)
        pGray[i] = GrayOf(pRgb[0], pRgb[1], pRgb[2]);
    return pGray;
}

// One four-component row (CMYK, or YCCK that the library has turned into CMYK) as RGB. Files with an Adobe
// marker store the inks inverted (255 means no ink), so there R = C * K / 255; otherwise R = (255 - C)(255 - K) / 255.
void PutCMYKScanlineToRGB(const unsigned char* pRow, unsigned int uiWidth, unsigned char* pBuffer, unsigned int uiRow,
                          bool bInverted)
{
    unsigned char* pOut = pBuffer + size_t(uiRow) * uiWidth * 3;
    for (unsigned int x = 0; x < uiWidth; ++x, pRow += 4, pOut += 3) {
        unsigned int c = pRow[0], m = pRow[1], y = pRow[2], k = pRow[3];
        if (!bInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        pOut[0] = static_cast<unsigned char>((c * k + 127) / 255);
        pOut[1] = static_cast<unsigned char>((m * k + 127) / 255);
        pOut[2] = static_cast<unsigned char>((y * k + 127) / 255);
    }
}

// How DecodeFile reads a picture: whole, or shrunk by the decoder as far as the fit into a box allows; and how
// many bytes of rows may come out of the decoder.
struct DecodeRule {
    unsigned int uiBoxWidth; // 0: the picture at its own size
    unsigned int uiBoxHeight;
    uint64_t cbMaxRows; // the most bytes of decoded rows
};

// Refuses, before anything is allocated or decoded, a picture the rule does not allow: true when it may be read.
bool WithinBounds(j_decompress_ptr cinfo, const DecodeRule& rule)
{
    if (rule.uiBoxWidth != 0) {
        if (uint64_t(cinfo->image_width) * cinfo->image_height > kMaxFittedSourcePixels)
            return false;
        // The decoder shrinks the picture itself as far as the fit allows (its DCT scaling), so a photograph
        // many times the box costs a fraction of its whole decoding.
        cinfo->scale_num =
            PictureFitDecodeEighths(cinfo->image_width, cinfo->image_height, rule.uiBoxWidth, rule.uiBoxHeight);
        cinfo->scale_denom = 8;
    }
    if (CoefficientBytes(cinfo) > kMaxCoefficientBytes)
        return false;
    jpeg_calc_output_dimensions(cinfo);
    if (cinfo->output_width > kMaxSide || cinfo->output_height > kMaxSide)
        return false;
    return uint64_t(cinfo->output_width) * cinfo->output_height * 3 <= rule.cbMaxRows;
}

// Reads the rows the decoder delivers into pBuffer (packed RGB of uiWidth rows, zeroed), then finishes.
void ReadRows(j_decompress_ptr cinfo, unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight)
{
    const int iComponents = cinfo->output_components;
    const bool bInverted = cinfo->saw_Adobe_marker != 0;
    JSAMPARRAY ppRow = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                   uiWidth * static_cast<JDIMENSION>(iComponents), 1);
    while (cinfo->output_scanline < uiHeight) {
        if (jpeg_read_scanlines(cinfo, ppRow, 1) != 1)
            break; // a suspending source delivers nothing more; the rest stays black
        unsigned int uiRow = cinfo->output_scanline - 1;
        if (iComponents == 3)
            j_putRGBScanline(ppRow[0], uiWidth, pBuffer, uiRow);
        else if (iComponents == 1)
            j_putGrayScanlineToRGB(ppRow[0], uiWidth, pBuffer, uiRow);
        else if (iComponents == 4)
            PutCMYKScanlineToRGB(ppRow[0], uiWidth, pBuffer, uiRow, bInverted);
    }
    if (cinfo->output_scanline == uiHeight)
        jpeg_finish_decompress(cinfo);
}

// The one decoding of a file, for every operation that reads one. With ppRows null it reads the header only
// and gives the picture's size in *puiWidth and *puiHeight. Otherwise it decodes as the rule says into a new
// buffer of packed RGB rows, top row first, in *ppRows (the caller's), and gives the decoded size in
// *puiWidth and *puiHeight once that buffer exists. False, with its message box, when the file cannot be
// opened, is damaged, or is refused by the rule ("Out of memory"); the outputs then keep what they were
// last given, and nothing is left allocated or open.
// Holds no object with a destructor: an error longjmps back into it.
bool DecodeFile(char* szFileName, const DecodeRule& rule, unsigned int* puiWidth, unsigned int* puiHeight,
                unsigned char** ppRows)
{
    HANDLE hFile = OpenForReading(szFileName);
    if (hFile == INVALID_HANDLE_VALUE) {
        ShowCantOpen("JPEG", szFileName);
        return false;
    }

    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof(cinfo));
    my_error_mgr jerr;
    cinfo.err = InstallErrorManager(jerr, szFileName);
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof(progress));
    progress.progress_monitor = CheckScanCount;
    // Written after the recovery point and read after a jump back, hence volatile.
    unsigned char* volatile pBuffer = nullptr;
    if (setjmp(jerr.setjmp_buffer)) {
        jpeg_destroy_decompress(&cinfo);
        CloseHandle(hFile);
        delete[] pBuffer;
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    JpegSourceFromHandle(&cinfo, hFile);
    jpeg_read_header(&cinfo, TRUE);

    if (ppRows == nullptr) {
        *puiWidth = cinfo.image_width;
        *puiHeight = cinfo.image_height;
        jpeg_destroy_decompress(&cinfo);
        CloseHandle(hFile);
        return true;
    }

    // The library has no bound of its own on what a picture may cost.
    if (!WithinBounds(&cinfo, rule)) {
        ShowOutOfMemory(szFileName);
        jpeg_destroy_decompress(&cinfo);
        CloseHandle(hFile);
        return false;
    }

    // A file of many scans is read whole here, each scan checked against the limit as it comes.
    jpeg_start_decompress(&cinfo);

    // Read once: every row is sized by these, so nothing the library does later can overrun the buffer.
    const unsigned int uiWidth = cinfo.output_width;
    const unsigned int uiHeight = cinfo.output_height;
    size_t cbBuffer = ByteCount(uiWidth, uiHeight, 3); // within the rule's bounds: the start keeps the size
    // Zeroed, so rows the library does not deliver, or in a layout that is not stored, are black.
    pBuffer = cbBuffer ? new (std::nothrow) unsigned char[cbBuffer]() : nullptr;
    if (pBuffer == nullptr) {
        ShowOutOfMemory(szFileName);
        jpeg_destroy_decompress(&cinfo);
        CloseHandle(hFile);
        return false;
    }
    *puiWidth = uiWidth;
    *puiHeight = uiHeight;

    ReadRows(&cinfo, pBuffer, uiWidth, uiHeight);
    jpeg_destroy_decompress(&cinfo);
    CloseHandle(hFile);
    *ppRows = pBuffer;
    return true;
}

} // namespace

void j_putRGBScanline(unsigned char* pRow, unsigned int uiWidth, unsigned char* pBuffer, unsigned int uiRow)
{
    size_t cbRow = size_t(uiWidth) * 3;
    std::memcpy(pBuffer + size_t(uiRow) * cbRow, pRow, cbRow);
}

void j_putGrayScanlineToRGB(unsigned char* pRow, unsigned int uiWidth, unsigned char* pBuffer, unsigned int uiRow)
{
    unsigned char* pOut = pBuffer + size_t(uiRow) * uiWidth * 3;
    for (unsigned int x = 0; x < uiWidth; ++x, pOut += 3)
        pOut[0] = pOut[1] = pOut[2] = pRow[x];
}

unsigned char* JpegFile::JpegFileToRGB(char* szFileName, unsigned int* puiWidth, unsigned int* puiHeight)
{
    *puiWidth = 0;
    *puiHeight = 0;
    const DecodeRule rule = {0, 0, kMaxRowBytes};
    unsigned char* pRgb = nullptr;
    return DecodeFile(szFileName, rule, puiWidth, puiHeight, &pRgb) ? pRgb : nullptr;
}

bool JpegFile::GetJPGDimensions(char* szFileName, unsigned int* puiWidth, unsigned int* puiHeight)
{
    const DecodeRule rule = {0, 0, 0}; // not read: only the header is
    return DecodeFile(szFileName, rule, puiWidth, puiHeight, nullptr);
}

// Holds no object with a destructor: an error longjmps back into it.
bool JpegFile::RGBToJpegFile(char* szFileName, unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight,
                             int bColor, int iQuality)
{
    if (pRgb == nullptr || uiWidth == 0 || uiHeight == 0)
        return false;

    // Read after a jump back, hence volatile.
    unsigned char* volatile pGray = nullptr;
    if (!bColor) {
        pGray = GrayFromRGB(pRgb, uiWidth, uiHeight);
        if (pGray == nullptr) {
            MessageBoxA(nullptr, "Memory error", "Error", MB_OK);
            return false;
        }
    }

    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof(cinfo));
    my_error_mgr jerr;
    cinfo.err = InstallErrorManager(jerr, szFileName);
    // Written after the recovery point and read after a jump back, hence volatile.
    HANDLE volatile hFile = INVALID_HANDLE_VALUE;
    if (setjmp(jerr.setjmp_buffer)) {
        jpeg_destroy_compress(&cinfo);
        if (hFile != INVALID_HANDLE_VALUE)
            CloseHandle(hFile);
        delete[] pGray;
        return false;
    }

    jpeg_create_compress(&cinfo);
    if (szFileName != nullptr)
        hFile = CreateFileA(szFileName, GENERIC_WRITE, kShareAsFopen, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        ShowCantOpen("JpegFile", szFileName);
        jpeg_destroy_compress(&cinfo);
        delete[] pGray;
        return false;
    }

    JpegDestinationToHandle(&cinfo, hFile);
    cinfo.image_width = uiWidth;
    cinfo.image_height = uiHeight;
    if (bColor) {
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
    } else {
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
    }
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, iQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    const size_t cbRow = bColor ? size_t(uiWidth) * 3 : size_t(uiWidth);
    unsigned char* pRows = bColor ? pRgb : pGray;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW pRow = pRows + size_t(cinfo.next_scanline) * cbRow;
        jpeg_write_scanlines(&cinfo, &pRow, 1);
    }

    jpeg_finish_compress(&cinfo);
    CloseHandle(hFile);
    jpeg_destroy_compress(&cinfo);
    delete[] pGray;
    return true;
}

bool JpegFile::BGRFromRGB(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight)
{
    if (pBuffer == nullptr)
        return false;
    size_t nPixels = size_t(uiWidth) * uiHeight;
    for (size_t i = 0; i < nPixels; ++i, pBuffer += 3) {
        unsigned char t = pBuffer[0];
        pBuffer[0] = pBuffer[2];
        pBuffer[2] = t;
    }
    return true;
}

unsigned char* JpegFile::MakeDwordAlignedBuf(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight,
                                             unsigned int* puiStride)
{
    if (pBuffer == nullptr)
        return nullptr;
    // Width x 3 raised to a multiple of 4, computed in 64 bits so that no width wraps it round.
    uint64_t uStride = ((uint64_t(uiWidth) * 24 + 31) / 32) * 4;
    if (uStride > UINT32_MAX)
        return nullptr;
    size_t cbOut = ByteCount(size_t(uStride), uiHeight);
    if (cbOut == 0 && uStride != 0 && uiHeight != 0)
        return nullptr;
    unsigned char* pOut = new (std::nothrow) unsigned char[cbOut ? cbOut : 1];
    if (pOut == nullptr)
        return nullptr;
    const size_t cbRow = size_t(uiWidth) * 3;
    for (unsigned int y = 0; y < uiHeight; ++y)
        std::memcpy(pOut + size_t(y) * uStride, pBuffer + size_t(y) * cbRow, cbRow);
    *puiStride = static_cast<unsigned int>(uStride);
    return pOut;
}

bool JpegFile::VertFlipBuf(unsigned char* pBuffer, unsigned int uiRowBytes, unsigned int uiHeight)
{
    if (pBuffer == nullptr)
        return false;
    unsigned char* pTop = new (std::nothrow) unsigned char[uiRowBytes ? uiRowBytes : 1];
    unsigned char* pBottom = new (std::nothrow) unsigned char[uiRowBytes ? uiRowBytes : 1];
    if (pTop == nullptr || pBottom == nullptr) {
        delete[] pTop;
        delete[] pBottom;
        return false;
    }
    for (unsigned int i = 0; i < (uiHeight + uint64_t(1)) / 2; ++i) {
        unsigned char* pRowA = pBuffer + size_t(i) * uiRowBytes;
        unsigned char* pRowB = pBuffer + size_t(uiHeight - 1 - i) * uiRowBytes;
        std::memcpy(pTop, pRowA, uiRowBytes);
        std::memcpy(pBottom, pRowB, uiRowBytes);
        std::memcpy(pRowA, pBottom, uiRowBytes);
        std::memcpy(pRowB, pTop, uiRowBytes);
    }
    delete[] pTop;
    delete[] pBottom;
    return true;
}

bool JpegFile::MakeGrayScale(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight)
{
    if (pBuffer == nullptr)
        return false;
    size_t nPixels = size_t(uiWidth) * uiHeight;
    for (size_t i = 0; i < nPixels; ++i, pBuffer += 3)
        pBuffer[0] = pBuffer[1] = pBuffer[2] = GrayOf(pBuffer[0], pBuffer[1], pBuffer[2]);
    return true;
}

unsigned char* JpegFile::RGBFromDWORDAligned(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiStride,
                                             unsigned int uiHeight)
{
    if (pBuffer == nullptr)
        return nullptr;
    const size_t cbRow = size_t(uiWidth) * 3;
    // A stride shorter than the pixels of a row would read past the end of the caller's buffer.
    if (uiStride < cbRow)
        return nullptr;
    size_t cbOut = ByteCount(cbRow, uiHeight);
    if (cbOut == 0 && cbRow != 0 && uiHeight != 0)
        return nullptr;
    unsigned char* pOut = new (std::nothrow) unsigned char[cbOut ? cbOut : 1];
    if (pOut == nullptr)
        return nullptr;
    for (unsigned int y = 0; y < uiHeight; ++y)
        std::memcpy(pOut + size_t(y) * cbRow, pBuffer + size_t(y) * uiStride, cbRow);
    return pOut;
}

unsigned char* JpegFile::JpegFileToRGBFitted(char* szFileName, unsigned int uiBoxWidth, unsigned int uiBoxHeight)
{
    const DecodeRule rule = {uiBoxWidth, uiBoxHeight, kMaxFittedRowBytes};
    unsigned int uiWidth = 0, uiHeight = 0;
    unsigned char* pDecoded = nullptr;
    if (!DecodeFile(szFileName, rule, &uiWidth, &uiHeight, &pDecoded))
        return nullptr;
    unsigned char* pFitted = PictureFitRGB(pDecoded, uiWidth, uiHeight, uiBoxWidth, uiBoxHeight);
    delete[] pDecoded;
    if (pFitted == nullptr)
        ShowOutOfMemory(szFileName);
    return pFitted;
}
