// FolderPicture.cpp — a photograph decoded fitted to the frame and made a device-independent bitmap; the choice
// of the folder's files for the photograph slots.
#include "scene/FolderPicture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "jpeg/jpegfile.h"

namespace {
// A number from 0 to iBelow - 1; rand's range may be as small as 32768, so two draws make up larger ones.
int RandomBelow(int iBelow)
{
    if (iBelow <= RAND_MAX)
        return rand() % iBelow;
    long long llDraw = static_cast<long long>(rand()) * (static_cast<long long>(RAND_MAX) + 1) + rand();
    return static_cast<int>(llDraw % iBelow);
}
} // namespace

FolderPicture::FolderPicture(HDC hDC, char* szFileName, int iWidth, int iHeight)
{
    if (iWidth <= 0 || iHeight <= 0)
        return;
    const unsigned int uiWidth = static_cast<unsigned int>(iWidth);
    const unsigned int uiHeight = static_cast<unsigned int>(iHeight);
    unsigned char* pRgb = JpegFile::JpegFileToRGBFitted(szFileName, uiWidth, uiHeight);
    if (pRgb == nullptr)
        return;
    JpegFile::BGRFromRGB(pRgb, uiWidth, uiHeight);
    unsigned int uiStride = 0;
    unsigned char* pAligned = JpegFile::MakeDwordAlignedBuf(pRgb, uiWidth, uiHeight, &uiStride);
    delete[] pRgb;
    if (pAligned == nullptr)
        return;
    JpegFile::VertFlipBuf(pAligned, uiStride, uiHeight);

    BITMAPINFO bmInfo;
    std::memset(&bmInfo, 0, sizeof bmInfo);
    BITMAPINFOHEADER& bmHeader = bmInfo.bmiHeader;
    bmHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmHeader.biWidth = iWidth;
    bmHeader.biHeight = iHeight; // positive: the flipped rows are stored bottom-up
    bmHeader.biPlanes = 1;
    bmHeader.biBitCount = 24;
    bmHeader.biCompression = BI_RGB;
    m_hBitmap = CreateDIBitmap(hDC, &bmHeader, CBM_INIT, pAligned, &bmInfo, DIB_RGB_COLORS);
    delete[] pAligned;
    if (m_hBitmap != nullptr) {
        m_iWidth = iWidth;
        m_iHeight = iHeight;
    }
}

void FolderPicture::ChooseFiles(int iFiles, int iSlots, int* piChosen)
{
    if (iFiles <= 0) {
        for (int i = 0; i < iSlots; i++)
            piChosen[i] = 0;
        return;
    }
    std::vector<int> vOrder(static_cast<size_t>(iFiles));
    for (int i = 0; i < iFiles; i++)
        vOrder[i] = i;
    // As many steps of a shuffle as there are slots to fill (all of them when the files are fewer).
    for (int i = 0; i < iSlots && i < iFiles - 1; i++) {
        int j = i + RandomBelow(iFiles - i);
        int iKept = vOrder[i];
        vOrder[i] = vOrder[j];
        vOrder[j] = iKept;
    }
    for (int i = 0; i < iSlots; i++)
        piChosen[i] = vOrder[i % iFiles];
}
