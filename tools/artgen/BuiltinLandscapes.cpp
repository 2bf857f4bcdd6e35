// BuiltinLandscapes.cpp — the five pictures built into the program: noon, golden hour, a volcano in the
// morning, night, mist.
#include "tools/artgen/LandPalettes.h"
#include "tools/artgen/Landscapes.h"
#include "tools/artgen/SceneBuilders.h"

namespace {
// A high green island of old volcanoes with a basalt spire, left of centre under a late-morning sun, its
// ridges mirrored in a calm sea; fair-weather cumulus building over its peaks; a wooded cay with a white beach
// and turquoise shallows off to the right.
SceneRecipe TropicalNoon()
{
    SceneRecipe s;
    s.uSeed = 101;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 335;
    s.light.dAzimuth = 62;
    s.light.dElevation = 50;
    s.atmosphere.dMie = 1.1;
    s.atmosphere.dVisibility = 45000;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 1000, 2400, 0.13, 0.05, 1400, 11));
    s.vClouds.back().dOffsetX = 2600;
    s.sea.dWaveSlope = 0.065;
    s.sea.dWaveLength = 20;
    s.sea.dWindAngle = 35;
    s.sea.dSurf = 0.35;
    IslandRecipe peak = MakeIsland(LAND_RIDGE, 300, 3000, 900, 560, 12, TropicalPalette());
    peak.dStretch = 1.35;
    peak.dAngle = 12;
    peak.dBeach = 0.0;
    peak.dSpire = 0.45;
    peak.dTreeline = 1.2;
    peak.dRoughness = 1.2;
    peak.dRockSlope = 1.7;
    s.vIslands.push_back(peak);
    IslandRecipe cay = MakeIsland(LAND_CAY, 650, 700, 80, 4, 13, TropicalPalette());
    cay.dBeach = 0.5;
    cay.dStretch = 1.6;
    cay.dAngle = 25;
    cay.dForest = 0.55;
    s.vIslands.push_back(cay);
    s.grade.dExposure = 0.45;
    s.grade.dSaturation = 1.05;
    return s;
}

// Sandstone cliffs and sea stacks lit gold by a low sun from the left, long shadows in their gullies,
// altocumulus catching the same light.
SceneRecipe GoldenHour()
{
    SceneRecipe s;
    s.uSeed = 202;
    s.camera.dHeight = 6;
    s.camera.dHorizonY = 380;
    s.light.dAzimuth = -125;
    s.light.dElevation = 5;
    s.atmosphere.dMie = 2.2;
    s.atmosphere.dVisibility = 30000;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 3000, 3700, 0.42, 0.035, 2200, 21));
    s.vClouds.back().dStretch = 1.6;
    s.vClouds.back().dStretchAngle = 70;
    s.sea.dWaveSlope = 0.1;
    s.sea.dWaveLength = 16;
    IslandRecipe cliffs = MakeIsland(LAND_CLIFFS, 760, 1500, 900, 210, 22, RedRockPalette());
    cliffs.dStretch = 2.2;
    cliffs.dAngle = 140;
    cliffs.dBeach = 0.0;
    cliffs.dForest = 0.6;
    s.vIslands.push_back(cliffs);
    IslandRecipe stack = MakeIsland(LAND_TOWERS, 300, 1150, 110, 110, 24, RedRockPalette());
    stack.iTowers = 3;
    stack.dBeach = 0.0;
    stack.dForest = 0.3;
    s.vIslands.push_back(stack);
    IslandRecipe stack2 = MakeIsland(LAND_TOWERS, 205, 1700, 120, 70, 25, RedRockPalette());
    stack2.iTowers = 2;
    stack2.dBeach = 0.0;
    stack2.dForest = 0;
    s.vIslands.push_back(stack2);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 90, 8000, 1100, 200, 23, VolcanicPalette()));
    s.grade.dExposure = 0.85;
    s.grade.rgbBalance = Vec3{1.08, 1.0, 0.9};
    return s;
}

// A volcano in the clear light of mid-morning, seen from the deck of a boat: bare ash and lava on its upper
// slopes, gullies cut into them, woods round its foot; a second, older island behind; a deep blue sea under
// high streaks of cirrus.
SceneRecipe VolcanoMorning()
{
    SceneRecipe s;
    s.uSeed = 303;
    s.camera.dHeight = 14;
    s.camera.dHorizonY = 262;
    s.light.dAzimuth = -58;
    s.light.dElevation = 28;
    s.atmosphere.dMie = 1.4;
    s.atmosphere.dVisibility = 38000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 8000, 8500, 0.45, 0.55, 7000, 31));
    s.vClouds.back().dStretch = 4;
    s.vClouds.back().dStretchAngle = 65;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 1100, 2000, 0.06, 0.05, 1300, 34));
    s.sea.dWaveSlope = 0.12;
    s.sea.dWaveLength = 18;
    s.sea.dWindAngle = 60;
    s.sea.dWhitecaps = 0.15;
    s.sea.dSurf = 0.4;
    LandPalette ash = VolcanicPalette();
    ash.rgbGrass = Vec3{0.075, 0.085, 0.035};
    ash.rgbForest = Vec3{0.022, 0.055, 0.02};
    ash.rgbRock = Vec3{0.13, 0.11, 0.1};
    IslandRecipe peak = MakeIsland(LAND_PEAK, 470, 5200, 1900, 1050, 32, ash);
    peak.dStretch = 1.15;
    peak.dAngle = 20;
    peak.dTreeline = 0.42;
    peak.dBareAbove = 0.5;
    peak.dRockSlope = 0.8;
    peak.dRoughness = 1.5;
    peak.dForest = 0.8;
    peak.dBeach = 0.0;
    s.vIslands.push_back(peak);
    IslandRecipe old = MakeIsland(LAND_RIDGE, 95, 9500, 1500, 260, 33, TropicalPalette());
    old.dStretch = 1.6;
    s.vIslands.push_back(old);
    s.grade.dExposure = 0.5;
    s.grade.rgbBalance = Vec3{0.98, 1.0, 1.03};
    s.grade.dVignette = 0.18;
    return s;
}

// A full moon high over an archipelago, stars between moonlit clouds, the moon's path on the sea broken into
// glints that spread wider toward the eye.
SceneRecipe MoonlitNight()
{
    SceneRecipe s;
    s.uSeed = 404;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 410;
    s.light.dAzimuth = -6;
    s.light.dElevation = 11;
    s.light.dIntensity = 0.05;
    s.moon.bShown = true;
    s.moon.bMoon = true;
    s.moon.dAzimuth = -6;
    s.moon.dElevation = 11;
    s.moon.dRadius = 0.9;
    s.moon.dBrightness = 0.12;
    s.moon.dHalo = 0.004;
    s.moon.dHaloWidth = 4;
    s.atmosphere.dMie = 1.5;
    s.atmosphere.dStars = 0.6;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 2400, 3200, 0.3, 0.012, 5200, 41));
    s.vClouds.back().dOffsetX = 1500;
    s.vClouds.back().dStretch = 1.7;
    s.vClouds.back().dStretchAngle = 25;
    s.vClouds.back().dCoverageFar = 0.08;
    s.vClouds.back().dFarDistance = 30000;
    s.sea.dWaveSlope = 0.2;
    s.sea.dWaveLength = 45;
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 110, 5200, 900, 230, 42, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 410, 9000, 700, 120, 43, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 690, 4200, 800, 330, 44, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_CAY, 560, 2600, 120, 5, 45, TropicalPalette()));
    s.grade.dExposure = 12;
    s.grade.rgbBalance = Vec3{0.8, 0.92, 1.2};
    s.grade.dSaturation = 0.75;
    return s;
}

// Limestone towers in layers that fade into the morning mist, the sun a soft disc, the water nearly still.
SceneRecipe MistyMorning()
{
    SceneRecipe s;
    s.uSeed = 505;
    s.camera.dHeight = 2;
    s.camera.dHorizonY = 315;
    s.light.dAzimuth = 14;
    s.light.dElevation = 8;
    s.sun = SunAtLight(s.light, 0.8, 6, 0.25);
    s.sun.dHaloWidth = 3;
    s.atmosphere.dMie = 3;
    s.atmosphere.dVisibility = 8000;
    s.atmosphere.dMist = 0.0002;
    s.atmosphere.dMistHeight = 60;
    s.sea.dWaveSlope = 0.07;
    s.sea.dWaveLength = 8;
    s.sea.rgbDeep = Vec3{0.01, 0.02, 0.025};
    IslandRecipe near = MakeIsland(LAND_TOWERS, 150, 1100, 420, 190, 51, LimestonePalette());
    near.dStretch = 1.6;
    s.vIslands.push_back(near);
    IslandRecipe mid = MakeIsland(LAND_TOWERS, 470, 2600, 650, 240, 52, LimestonePalette());
    mid.dStretch = 2.0;
    s.vIslands.push_back(mid);
    IslandRecipe far = MakeIsland(LAND_TOWERS, 700, 4300, 800, 260, 53, LimestonePalette());
    far.dStretch = 1.8;
    s.vIslands.push_back(far);
    IslandRecipe farthest = MakeIsland(LAND_TOWERS, 260, 6500, 1200, 300, 54, LimestonePalette());
    farthest.dStretch = 2.5;
    s.vIslands.push_back(farthest);
    s.grade.dExposure = 0.5;
    s.grade.rgbBalance = Vec3{0.93, 1.0, 1.1};
    return s;
}
} // namespace

std::vector<LandscapeJob> BuiltinLandscapes()
{
    return {
        {2000, "2000_picture_tropical_noon.bmp", "tropical noon", TropicalNoon()},
        {2001, "2001_picture_golden_hour.bmp", "golden hour", GoldenHour()},
        {2002, "2002_picture_volcano_morning.bmp", "volcano morning", VolcanoMorning()},
        {2003, "2003_picture_moonlit_night.bmp", "moonlit night", MoonlitNight()},
        {2004, "2004_picture_misty_morning.bmp", "misty morning", MistyMorning()},
    };
}
