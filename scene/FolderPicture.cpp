// FolderPicture.cpp — a photograph decoded fitted to the frame and made a picture (by Bitmap's own making from
// the decoder's rows); the choice of the folder's files for the photograph slots.
#include "scene/FolderPicture.h"

#include <cstdlib>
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
    if (CreateFromRgb(hDC, pRgb, iWidth, iHeight)) {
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
