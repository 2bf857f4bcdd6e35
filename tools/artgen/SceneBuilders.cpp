// SceneBuilders.cpp — the builders of SceneBuilders.h.
#include "tools/artgen/SceneBuilders.h"

// Fills scene recipes from positional arguments, leaving the fields not named here at the defaults
// of their types. Each builder returns a value that the caller can go on changing.
IslandRecipe MakeIsland(LandFormKind e, double dScreenX, double dDistance, double dRadius, double dHeight,
                        uint32_t uSeed, const LandPalette& palette)
{
    IslandRecipe s;
    s.eForm = e;
    s.dScreenX = dScreenX;
    s.dDistance = dDistance;
    s.dRadius = dRadius;
    s.dHeight = dHeight;
    s.uSeed = uSeed;
    s.palette = palette;
    return s;
}

CloudLayerRecipe MakeClouds(CloudKind e, double dBase, double dTop, double dCoverage, double dDensity, double dScale,
                            uint32_t uSeed)
{
    CloudLayerRecipe c;
    c.eKind = e;
    c.dBase = dBase;
    c.dTop = dTop;
    c.dCoverage = dCoverage;
    c.dDensity = dDensity;
    c.dScale = dScale;
    c.uSeed = uSeed;
    return c;
}

DiscRecipe SunAtLight(const LightRecipe& light, double dRadius, double dBrightness, double dHalo)
{
    DiscRecipe d;
    d.bShown = true;
    // Both angles are copied from the light, so the disc matches the direction of the lighting.
    // Moving the light afterwards does not move the disc; build it again.
    d.dAzimuth = light.dAzimuth;
    d.dElevation = light.dElevation;
    d.dRadius = dRadius;
    d.dBrightness = dBrightness;
    d.dHalo = dHalo;
    return d;
}
