// BuiltinLandscapes.cpp — the five pictures built into the program: noon, golden hour, dusk, night, mist.
#include "tools/artgen/LandPalettes.h"
#include "tools/artgen/Landscapes.h"
#include "tools/artgen/SceneBuilders.h"

namespace {
// A high green island of old volcanoes with a basalt spire, under a noon sun and fair-weather cumulus that
// builds over its peaks; a small sandy islet off its shore; a deep blue sea.
SceneRecipe TropicalNoon()
{
    SceneRecipe s;
    s.uSeed = 101;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 340;
    s.light.dAzimuth = 55;
    s.light.dElevation = 56;
    s.atmosphere.dMie = 1.1;
    s.atmosphere.dVisibility = 45000;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 1000, 2400, 0.13, 0.05, 1400, 11));
    s.vClouds.back().dOffsetX = 2600;
    s.sea.dWaveSlope = 0.16;
    s.sea.dWaveLength = 14;
    IslandRecipe peak = MakeIsland(LAND_RIDGE, 360, 2800, 1150, 560, 12, TropicalPalette());
    peak.dStretch = 1.6;
    peak.dAngle = 8;
    peak.dBeach = 0.05;
    peak.dSpire = 0.45;
    peak.dTreeline = 1.2;
    peak.dRoughness = 1.2;
    peak.dRockSlope = 1.7;
    s.vIslands.push_back(peak);
    IslandRecipe cay = MakeIsland(LAND_CAY, 680, 1300, 150, 6, 13, TropicalPalette());
    cay.dBeach = 0.35;
    cay.dStretch = 1.8;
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
    s.camera.dHorizonY = 345;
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

// Dusk after the sun has gone: a narrow band of fire on the horizon, violet above, high clouds lit pink from
// below by the last light, a volcano and a low island in silhouette, the first stars.
SceneRecipe PurpleDusk()
{
    SceneRecipe s;
    s.uSeed = 303;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 370;
    s.light.dAzimuth = 8;
    s.light.dElevation = -2.2;
    s.atmosphere.dMie = 1.3;
    s.atmosphere.dOzone = 2.0;
    s.atmosphere.dStars = 0.35;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 5200, 6000, 0.42, 0.03, 4200, 31));
    s.vClouds.back().dStretch = 1.8;
    s.vClouds.back().dStretchAngle = 40;
    s.sea.dWaveSlope = 0.06;
    IslandRecipe peak = MakeIsland(LAND_PEAK, 250, 5200, 1700, 720, 32, VolcanicPalette());
    peak.dStretch = 1.2;
    s.vIslands.push_back(peak);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 650, 8000, 1000, 150, 33, VolcanicPalette()));
    s.grade.dExposure = 6.5;
    s.grade.rgbBalance = Vec3{0.85, 0.9, 1.15};
    s.grade.dSaturation = 0.92;
    s.grade.dVignette = 0.3;
    return s;
}

// A full moon over an archipelago, stars between moonlit clouds, the moon's path of light on the sea.
SceneRecipe MoonlitNight()
{
    SceneRecipe s;
    s.uSeed = 404;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 390;
    s.light.dAzimuth = 9;
    s.light.dElevation = 14;
    s.light.dIntensity = 0.05;
    s.moon.bShown = true;
    s.moon.bMoon = true;
    s.moon.dAzimuth = 9;
    s.moon.dElevation = 14;
    s.moon.dRadius = 1.3;
    s.moon.dBrightness = 0.16;
    s.moon.dHalo = 0.004;
    s.moon.dHaloWidth = 4;
    s.atmosphere.dMie = 1.5;
    s.atmosphere.dStars = 0.6;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 1800, 2500, 0.32, 0.03, 2600, 41));
    s.vClouds.back().dOffsetX = 1500;
    s.sea.dWaveSlope = 0.09;
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 110, 5200, 900, 230, 42, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 410, 9000, 700, 120, 43, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 690, 4200, 800, 330, 44, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_CAY, 560, 2600, 120, 5, 45, TropicalPalette()));
    s.grade.dExposure = 14;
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
    s.camera.dHorizonY = 350;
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
        {2002, "2002_picture_purple_dusk.bmp", "purple dusk", PurpleDusk()},
        {2003, "2003_picture_moonlit_night.bmp", "moonlit night", MoonlitNight()},
        {2004, "2004_picture_misty_morning.bmp", "misty morning", MistyMorning()},
    };
}
