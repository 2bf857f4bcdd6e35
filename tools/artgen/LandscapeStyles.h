// LandscapeStyles.h — the eleven full-screen pictures: five built into the program, six beside it.
#pragma once

#include <vector>

#include "tools/artgen/LandscapeStyle.h"

struct LandscapeJob {
    int iId;               // bitmap resource id, or 0 for a screenshot file
    const char* szFile;    // under resources/ for bitmaps, under Screenshots/ for screenshots
    const char* szTitle;   // what the picture shows
    LandscapeStyle style;
};

std::vector<LandscapeJob> Landscapes();
