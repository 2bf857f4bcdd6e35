// SceneBuilders.h — short ways to write the islands and cloud layers of a SceneSpec; the fields not given
// keep their defaults and can be set afterwards.
#pragma once

#include "tools/artgen/SceneSpec.h"

IslandSpec MakeIsland(LandFormKind e, double dScreenX, double dDistance, double dRadius, double dHeight, uint32_t uSeed,
                      const LandPalette& palette);
CloudLayerSpec MakeClouds(CloudKind e, double dBase, double dTop, double dCoverage, double dDensity, double dScale,
                          uint32_t uSeed);
// The sun's disc at the light's own place in the sky.
DiscSpec SunAtLight(const LightSpec& light, double dRadius, double dBrightness, double dHalo);
