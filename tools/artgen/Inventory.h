// Inventory.h — every small picture of the saver (icons, strand pictures, cursor): its id, kind, file name
// under resources/ and the painter that makes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Raster.h"

enum PictureType { PICTURE_ICON, PICTURE_BITMAP, PICTURE_CURSOR };

struct InventoryItem {
    int iId;
    PictureType eType;
    const char* szFile;
    std::function<Picture()> fnPaint;
};

std::vector<InventoryItem> SmallPictures();

// The program's own icons (the window class's, 1000 and 1001) painted at the other sides that Windows shows a
// program's icon at: the file is the icon's own name with "_SIDE" before ".png". Not in the manifest: the Windows
// build finds them beside the icon's picture.
struct ProgramIconSize {
    int iId;
    int iSide;
    std::string sFile;
    std::function<Picture()> fnPaint;
};
std::vector<ProgramIconSize> ProgramIconSizes();
