// ScreenshotLandscapes.cpp — the six pictures the saver reads beside it: dawn, lagoon, red sunset, crescent
// twilight, storm break and the cove.
#include "tools/artgen/LandPalettes.h"
#include "tools/artgen/Landscapes.h"
#include "tools/artgen/SceneBuilders.h"

namespace {
// First light: the sun just up beside a far island chain, long bands of cloud lit pink and gold from
// below under a blue morning sky, a wooded point on the left mirrored in a calm sea.
SceneRecipe Dawn()
{
    SceneRecipe s;
    s.uSeed = 606;
    s.camera.dHeight = 2.5;
    s.camera.dHorizonY = 405;
    s.light.dAzimuth = 8;
    s.light.dElevation = 2.6;
    s.sun = SunAtLight(s.light, 0.55, 7, 0.12);
    s.atmosphere.dMie = 1.0;
    s.atmosphere.dMieG = 0.72;
    s.atmosphere.dVisibility = 26000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 7500, 8000, 0.4, 0.7, 6000, 65));
    s.vClouds.back().dStretch = 6;
    s.vClouds.back().dStretchAngle = -15;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 3200, 3700, 0.3, 0.025, 2600, 61));
    s.vClouds.back().dStretch = 6;
    s.vClouds.back().dStretchAngle = 0;
    s.sea.dWaveSlope = 0.08;
    s.sea.dWaveLength = 22;
    IslandRecipe point = MakeIsland(LAND_HEADLAND, 150, 800, 240, 75, 62, VolcanicPalette());
    point.dAngle = 15;
    point.dBeach = 0.1;
    s.vIslands.push_back(point);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 600, 11000, 1500, 260, 63, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 760, 14000, 1200, 180, 64, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 330, 17000, 1100, 330, 66, VolcanicPalette()));
    s.grade.dExposure = 1.0;
    s.grade.rgbBalance = Vec3{0.9, 0.95, 1.1};
    s.grade.dSaturation = 1.05;
    return s;
}

// From a rise on the rim of an atoll: the lagoon's shallows and patch reefs, the far rim of wooded islets
// with the surf beyond them, the deep blue ocean, and towers of cumulus on the horizon.
SceneRecipe LagoonAfternoon()
{
    SceneRecipe s;
    s.uSeed = 707;
    s.camera.dHeight = 16;
    s.camera.dHorizonY = 250;
    s.light.dAzimuth = 110;
    s.light.dElevation = 40;
    s.atmosphere.dVisibility = 60000;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 800, 2600, 0.02, 0.05, 1800, 71));
    s.vClouds.back().dCoverageFar = 0.25;
    s.vClouds.back().dFarDistance = 25000;
    s.sea.dWaveSlope = 0.1;
    s.sea.dSurf = 0.6;
    s.sea.rgbBottom = Vec3{0.52, 0.52, 0.46};
    s.sea.rgbAbsorb = Vec3{0.45, 0.12, 0.09};
    IslandRecipe atoll = MakeIsland(LAND_ATOLL, 330, 1000, 1500, 9, 72, TropicalPalette());
    atoll.dStretch = 1.1;
    atoll.dAngle = 25;
    s.vIslands.push_back(atoll);
    IslandRecipe cay = MakeIsland(LAND_CAY, 700, 420, 120, 4, 73, TropicalPalette());
    cay.dBeach = 0.5;
    cay.dStretch = 1.7;
    cay.dAngle = 70;
    s.vIslands.push_back(cay);
    // A second, smaller motu across the lagoon on the left, with a sandbar running off it.
    IslandRecipe motu = MakeIsland(LAND_CAY, 95, 650, 70, 3.5, 74, TropicalPalette());
    motu.dBeach = 0.7;
    motu.dStretch = 2.0;
    motu.dAngle = 10;
    motu.dForest = 0.7;
    s.vIslands.push_back(motu);
    s.grade.dExposure = 0.42;
    s.grade.dSaturation = 0.78;
    s.grade.rgbBalance = Vec3{1.05, 1.0, 0.95};
    return s;
}

// Sunset: the sun's red disc touching the sea between two dark islands, bands of cloud lit red from below.
SceneRecipe RedSunset()
{
    SceneRecipe s;
    s.uSeed = 808;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 350;
    s.light.dAzimuth = -3;
    s.light.dElevation = 2.4;
    s.sun = SunAtLight(s.light, 0.6, 5, 0.12);
    s.atmosphere.dMie = 1.3;
    s.atmosphere.dOzone = 2.5;
    s.atmosphere.dMist = 0.00025;
    s.atmosphere.dMistHeight = 35;
    s.atmosphere.dMieG = 0.6;
    s.atmosphere.dVisibility = 25000;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 2200, 2900, 0.45, 0.04, 3000, 81));
    s.vClouds.back().dStretch = 3;
    s.vClouds.back().dStretchAngle = -8;
    s.vClouds.back().dCoverageFar = 0.1;
    s.vClouds.back().dFarDistance = 60000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 7500, 8000, 0.35, 0.6, 7000, 84));
    s.vClouds.back().dStretch = 4;
    s.vClouds.back().dStretchAngle = 30;
    s.sea.dWaveSlope = 0.09;
    IslandRecipe cliffs = MakeIsland(LAND_CLIFFS, 660, 2400, 650, 150, 82, VolcanicPalette());
    cliffs.dStretch = 1.8;
    cliffs.dAngle = 10;
    cliffs.dBeach = 0;
    cliffs.dForest = 0.4;
    s.vIslands.push_back(cliffs);
    IslandRecipe stacks = MakeIsland(LAND_TOWERS, 432, 2200, 90, 90, 85, VolcanicPalette());
    stacks.iTowers = 2;
    stacks.dForest = 0;
    s.vIslands.push_back(stacks);
    IslandRecipe peak = MakeIsland(LAND_PEAK, 140, 4200, 700, 260, 83, VolcanicPalette());
    peak.dStretch = 1.3;
    s.vIslands.push_back(peak);
    s.grade.dExposure = 0.45;
    s.grade.rgbBalance = Vec3{1.05, 0.82, 0.95};
    s.grade.dSaturation = 1.1;
    return s;
}

// The blue hour: the sun well down, a thin crescent moon and the first stars over a still sea.
SceneRecipe CrescentTwilight()
{
    SceneRecipe s;
    s.uSeed = 909;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 430;
    s.light.dAzimuth = -25;
    s.light.dElevation = -4.5;
    s.moon.bShown = true;
    s.moon.bMoon = true;
    s.moon.dAzimuth = -12;
    s.moon.dElevation = 13;
    s.moon.dRadius = 1.1;
    s.moon.dBrightness = 2;
    s.moon.dPhase = 0.78;
    s.moon.dLitAngle = 235;
    s.moon.dEarthshine = 0.0008;
    s.atmosphere.dStars = 0.8;
    s.sea.dWaveSlope = 0.07;
    s.sea.dWaveLength = 30;
    IslandRecipe cone = MakeIsland(LAND_PEAK, 560, 4000, 1100, 420, 92, VolcanicPalette());
    cone.dRoughness = 0.55;
    s.vIslands.push_back(cone);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 120, 6000, 800, 120, 93, VolcanicPalette()));
    s.grade.dExposure = 30;
    s.grade.rgbBalance = Vec3{0.85, 0.95, 1.15};
    return s;
}

// A storm moving off: a dark deck overhead trailing rain, its far edge lit from below, and under that edge
// the low sun in a band of clear sky, silvering the rough sea and lighting the island's flank.
SceneRecipe StormBreak()
{
    SceneRecipe s;
    s.uSeed = 1010;
    s.camera.dHeight = 5;
    s.camera.dHorizonY = 300;
    s.light.dAzimuth = 16;
    s.light.dElevation = 8.5;
    s.sun = SunAtLight(s.light, 0.65, 25, 0.5);
    s.atmosphere.dMie = 1.8;
    s.atmosphere.dVisibility = 24000;
    s.vClouds.push_back(MakeClouds(CLOUD_STORM, 900, 3000, 0.86, 0.03, 2400, 101));
    s.vClouds.back().dCoverageFar = 0.0;
    s.vClouds.back().dFarDistance = 17000;
    s.vClouds.back().dRain = 0.0015;
    s.sea.dWaveSlope = 0.22;
    s.sea.dWaveLength = 30;
    s.sea.dWhitecaps = 0.8;
    s.sea.rgbDeep = Vec3{0.006, 0.018, 0.022};
    IslandRecipe ridge = MakeIsland(LAND_RIDGE, 220, 3600, 1300, 380, 102, VolcanicPalette());
    ridge.dStretch = 1.5;
    ridge.dAngle = -10;
    s.vIslands.push_back(ridge);
    s.grade.dExposure = 0.5;
    s.grade.rgbBalance = Vec3{0.84, 0.97, 1.16};
    s.grade.dSaturation = 0.9;
    s.grade.dVignette = 0.3;
    return s;
}

// Late afternoon in a cove: a wooded headland on the left lit warm from the side, a lower point on the
// right, a far volcano framed between them, clear shallows over sand at the eye's feet.
SceneRecipe Cove()
{
    SceneRecipe s;
    s.uSeed = 1111;
    s.camera.dHeight = 1.8;
    s.camera.dHorizonY = 305;
    s.light.dAzimuth = 72;
    s.light.dElevation = 10;
    s.atmosphere.dVisibility = 26000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 8000, 8500, 0.42, 0.6, 7000, 111));
    s.vClouds.back().dStretch = 3;
    s.vClouds.back().dStretchAngle = 30;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 1000, 1600, 0.08, 0.05, 1800, 115));
    s.sea.dWaveSlope = 0.06;
    s.sea.dWaveLength = 9;
    s.sea.dNearDepth = 0.8;
    s.sea.dNearFalloff = 45;
    s.sea.rgbBottom = Vec3{0.6, 0.62, 0.58};
    s.sea.rgbAbsorb = Vec3{0.6, 0.08, 0.05};
    IslandRecipe left = MakeIsland(LAND_HEADLAND, 60, 650, 270, 140, 112, TropicalPalette());
    left.dAngle = 25;
    left.dBeach = 0.12;
    left.dRoughness = 1.3;
    s.vIslands.push_back(left);
    IslandRecipe right = MakeIsland(LAND_HEADLAND, 790, 1500, 380, 90, 113, TropicalPalette());
    right.dAngle = 165;
    right.dBeach = 0.08;
    s.vIslands.push_back(right);
    IslandRecipe far = MakeIsland(LAND_PEAK, 455, 16000, 1800, 700, 114, VolcanicPalette());
    far.dStretch = 1.2;
    s.vIslands.push_back(far);
    s.grade.dExposure = 0.65;
    s.grade.rgbBalance = Vec3{0.96, 1.0, 1.05};
    return s;
}
} // namespace

std::vector<LandscapeJob> ScreenshotLandscapes()
{
    return {
        {0, "Island1.jpg", "dawn", Dawn()},
        {0, "Island2.jpg", "lagoon afternoon", LagoonAfternoon()},
        {0, "Island3.jpg", "red sunset", RedSunset()},
        {0, "Island4.jpg", "crescent twilight", CrescentTwilight()},
        {0, "Island5.jpg", "storm break", StormBreak()},
        {0, "Zuvivir.jpg", "late afternoon cove", Cove()},
    };
}
