// Landscapes.cpp — the list of all eleven pictures.
#include "Landscapes.h"

std::vector<LandscapeJob> Landscapes() {
    std::vector<LandscapeJob> v = BuiltinLandscapes();
    for (LandscapeJob& j : ScreenshotLandscapes()) v.push_back(j);
    return v;
}
