// Inventory.h — every small picture of the saver (icons, strand pictures, cursor): its id, kind, file name
// under resources/ and the painter that makes it.
#pragma once

#include <functional>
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
