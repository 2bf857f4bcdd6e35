// jpegfile.h — conversion between JPEG files and pixel buffers, and the buffer layouts of device-independent bitmaps.
#pragma once

// Every buffer returned is allocated with new[] and released by the caller with delete[].
class JpegFile {
public:
    JpegFile() {}
    ~JpegFile() {}

    // Packed RGB rows, top row first; null, with a message box, when the file cannot be opened (a path that names
    // no regular file cannot), is damaged, has more scans than any encoder writes, or claims too many pixels.
    static unsigned char* JpegFileToRGB(char* szFileName, unsigned int* puiWidth, unsigned int* puiHeight);
    // Packed RGB rows of uiBoxWidth x uiBoxHeight, top row first: the picture scaled to fit with its aspect kept,
    // centred on black, shrunk by the decoder as far as that allows; null (with a message box, as above) when the
    // file cannot be read or the box is empty.
    static unsigned char* JpegFileToRGBFitted(char* szFileName, unsigned int uiBoxWidth, unsigned int uiBoxHeight);
    static bool GetJPGDimensions(char* szFileName, unsigned int* puiWidth, unsigned int* puiHeight);
    // Writes packed RGB rows (bColor) or their gray values as a baseline JPEG of the given quality.
    static bool RGBToJpegFile(char* szFileName, unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight,
                              int bColor, int iQuality);
    static bool BGRFromRGB(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight);
    // A copy with rows padded to a multiple of 4 bytes; *puiStride gets the padded row length.
    static unsigned char* MakeDwordAlignedBuf(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight,
                                              unsigned int* puiStride);
    static bool VertFlipBuf(unsigned char* pBuffer, unsigned int uiRowBytes, unsigned int uiHeight);
    static bool MakeGrayScale(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiHeight);
    static unsigned char* RGBFromDWORDAligned(unsigned char* pBuffer, unsigned int uiWidth, unsigned int uiStride,
                                              unsigned int uiHeight);
};

// Copy one decoded row into a packed RGB buffer at row uiRow: unchanged, or each gray byte three times.
void j_putRGBScanline(unsigned char* pRow, unsigned int uiWidth, unsigned char* pBuffer, unsigned int uiRow);
void j_putGrayScanlineToRGB(unsigned char* pRow, unsigned int uiWidth, unsigned char* pBuffer, unsigned int uiRow);
