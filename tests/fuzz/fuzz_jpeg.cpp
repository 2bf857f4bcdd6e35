// fuzz_jpeg.cpp — libFuzzer target: JpegFileToRGB on arbitrary bytes, then the buffer steps a picture goes through;
// and the fitted decode of a photograph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "jpeg/jpegfile.h"
#include "testing/TestSeams.h"
#include "tests/fuzz/FuzzTempFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TestRecordMessageBoxes(true); // boxes are recorded and answered, never shown
    std::atexit(RemoveFuzzTempFile);
    return 0;
}

// Every input is decoded: the fuzz build's JpegFile refuses pictures over 512 x 512 pixels (and a fitted decode
// files of more than 32 times that), so no claim in the header costs more than a moment, and a claim over the
// bound reaches the refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    if (!WriteFuzzTempFile(pData, cbData))
        return 0;
    char* szPath = &FuzzTempPath()[0];

    unsigned int uiDimWidth = 0, uiDimHeight = 0;
    JpegFile::GetJPGDimensions(szPath, &uiDimWidth, &uiDimHeight);

    unsigned int uiWidth = 0, uiHeight = 0;
    unsigned char* pRgb = JpegFile::JpegFileToRGB(szPath, &uiWidth, &uiHeight);
    if (pRgb != nullptr) {
        // What a picture made from the file does with the buffer: every byte of it must be there.
        JpegFile::BGRFromRGB(pRgb, uiWidth, uiHeight);
        unsigned int uiStride = 0;
        unsigned char* pAligned = JpegFile::MakeDwordAlignedBuf(pRgb, uiWidth, uiHeight, &uiStride);
        if (pAligned != nullptr)
            JpegFile::VertFlipBuf(pAligned, uiStride, uiHeight);
        delete[] pAligned;
        delete[] pRgb;
    }

    // A photograph of the picture folder: shrunk by the decoder as far as a small box allows, then scaled into it.
    delete[] JpegFile::JpegFileToRGBFitted(szPath, 64, 48);

    TestTakeMessageBoxes();
    return 0;
}
