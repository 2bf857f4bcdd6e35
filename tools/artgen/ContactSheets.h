// ContactSheets.h — the two sheets a developer looks at to judge the pictures: every picture on a
// checkerboard with its id (the small ones at 1:1, the full-screen ones at half size, for the overview), and
// the pictures composed as the saver's building phase shows them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/Raster.h"

struct SheetEntry {
    std::string sLabel; // digits only
    Picture pic;
    bool bKeyed; // magenta marks undrawn pixels
};

bool WritePictureSheet(const std::string& sPath, const std::vector<SheetEntry>& vEntries);
// vById holds every small picture by resource id.
bool WriteSceneSheet(const std::string& sPath, const std::map<int, Picture>& mById);

// Draws a picture into a raster: through its alpha, or opaquely leaving out the magenta key.
void BlitPicture(Raster& r, const Picture& pic, int x, int y, bool bKeyed);
