// FolderPicture.h — a photograph from the picture folder the user named, fitted to the scene's frame.
#pragma once

#include "graphics/Bitmap.h"
#include <windows.h>

class FolderPicture : public Bitmap {
public:
    // The JPEG file scaled to fit iWidth x iHeight with its aspect kept, centred on black; an empty picture
    // (0 x 0) when the file cannot be read, which has been reported as for any JPEG picture.
    FolderPicture(HDC hDC, char* szFileName, int iWidth, int iHeight);

    // Which of iFiles files fills each of iSlots slots (piChosen[0] to piChosen[iSlots - 1]): the files in a
    // random order (rand), none taken a second time before every one has been taken once.
    static void ChooseFiles(int iFiles, int iSlots, int* piChosen);
};
