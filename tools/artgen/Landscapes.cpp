// Landscapes.cpp — the list of all eleven pictures.
#include "tools/artgen/Landscapes.h"

std::vector<LandscapeJob> Landscapes()
{
    std::vector<LandscapeJob> v = BuiltinLandscapes();
    for (LandscapeJob& j : ScreenshotLandscapes())
        v.push_back(j);
    return v;
}
