// Landscapes.h — the eleven full-screen pictures: five built into the program, six beside it.
#pragma once

#include <vector>

#include "tools/artgen/SceneRecipe.h"

struct LandscapeJob {
    int iId;             // bitmap resource id, or 0 for a screenshot file
    const char* szFile;  // under resources/ for bitmaps, under Screenshots/ for screenshots
    const char* szTitle; // what the picture shows
    SceneRecipe recipe;
};

// All eleven, the bitmaps 2000 to 2004 first, then the screenshots in the order the saver loads them.
std::vector<LandscapeJob> Landscapes();
// The two halves of that list, each defined in its own file.
std::vector<LandscapeJob> BuiltinLandscapes();
std::vector<LandscapeJob> ScreenshotLandscapes();
