// SceneBuilders.h — short ways to write the islands and cloud layers of a SceneRecipe; the fields not given
// keep their defaults and can be set afterwards.
#pragma once

#include "tools/artgen/SceneRecipe.h"

IslandRecipe MakeIsland(LandFormKind e, double dScreenX, double dDistance, double dRadius, double dHeight,
                        uint32_t uSeed, const LandPalette& palette);
CloudLayerRecipe MakeClouds(CloudKind e, double dBase, double dTop, double dCoverage, double dDensity, double dScale,
                            uint32_t uSeed);
// The sun's disc at the light's own place in the sky.
DiscRecipe SunAtLight(const LightRecipe& light, double dRadius, double dBrightness, double dHalo);
