// fuzz_bmp.cpp — libFuzzer target: a picture made from a BMP file of arbitrary bytes, then drawn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/Bitmap.h"
#include "testing/TestSeams.h"
#include "tests/fuzz/FuzzTempFile.h"
#include <windows.h>

namespace {
HDC g_hReference = nullptr; // a window-free memory context, the reference for the picture
HDC g_hTarget = nullptr;    // a small memory context the picture is drawn into
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TestRecordMessageBoxes(true); // boxes are recorded and answered, never shown
    std::atexit(RemoveFuzzTempFile);
    g_hReference = CreateCompatibleDC(nullptr);
    g_hTarget = CreateCompatibleDC(nullptr);
    if (g_hReference == nullptr || g_hTarget == nullptr)
        std::abort();
    HBITMAP hTargetBitmap = CreateCompatibleBitmap(g_hReference, 64, 64);
    if (hTargetBitmap == nullptr)
        std::abort();
    SelectObject(g_hTarget, hTargetBitmap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    if (!WriteFuzzTempFile(pData, cbData))
        return 0;
    Bitmap bitmap;
    if (bitmap.Create(g_hReference, &FuzzTempPath()[0])) {
        // Drawing converts the pixels read from the file: opaque and keyed, at the origin and off it. Pictures
        // over 1 Mi pixels are made but not drawn: converting them costs much and reaches no other code.
        int64_t iPixels = int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
        if (iPixels >= -(int64_t(1) << 20) && iPixels <= (int64_t(1) << 20)) {
            bitmap.Draw(g_hTarget, 0, 0);
            bitmap.Draw(g_hTarget, -3, 5, TRUE, RGB(255, 0, 255));
            bitmap.DrawPart(g_hTarget, 10, 10, 1, 1, 20, 20);
        }
    }
    TestTakeMessageBoxes();
    return 0;
}
