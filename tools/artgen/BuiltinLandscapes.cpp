// BuiltinLandscapes.cpp — the five pictures built into the program: noon, golden hour, dusk, night, mist.
#include "LandPalettes.h"
#include "Landscapes.h"
#include "SceneParts.h"

namespace {
// A high green island of old volcanoes with a basalt spire, under a noon sun and fair-weather cumulus that
// builds over its peaks; a small sandy islet off its shore; a deep blue sea.
SceneSpec TropicalNoon() {
    SceneSpec s;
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
    IslandSpec peak = MakeIsland(LAND_PEAK, 360, 2900, 1200, 480, 12, TropicalPalette());
    peak.dStretch = 1.5;
    peak.dAngle = 10;
    peak.dBeach = 0.05;
    peak.dSpire = 0.7;
    peak.dTreeline = 1.2;
    peak.dRoughness = 1.6;
    s.vIslands.push_back(peak);
    IslandSpec cay = MakeIsland(LAND_CAY, 680, 1300, 150, 6, 13, TropicalPalette());
    cay.dBeach = 0.35;
    cay.dStretch = 1.8;
    s.vIslands.push_back(cay);
    s.grade.dExposure = 0.45;
    s.grade.dSaturation = 1.05;
    return s;
}

SceneSpec GoldenHour() {
    SceneSpec s;
    s.uSeed = 202;
    s.camera.dHeight = 5;
    s.camera.dHorizonY = 350;
    s.light.dAzimuth = -70;
    s.light.dElevation = 6;
    s.atmosphere.dMie = 1.8;
    s.atmosphere.dVisibility = 30000;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 2500, 3300, 0.45, 0.04, 3000, 21));
    s.sea.dWaveSlope = 0.07;
    IslandSpec cliffs = MakeIsland(LAND_CLIFFS, 560, 2200, 900, 140, 22, RedRockPalette());
    cliffs.dStretch = 2.0;
    cliffs.dAngle = 20;
    cliffs.dBeach = 0.0;
    s.vIslands.push_back(cliffs);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 130, 6000, 900, 180, 23, VolcanicPalette()));
    s.grade.dExposure = 0.8;
    return s;
}

SceneSpec PurpleDusk() {
    SceneSpec s;
    s.uSeed = 303;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 360;
    s.light.dAzimuth = 8;
    s.light.dElevation = -1.5;
    s.atmosphere.dMie = 1.5;
    s.atmosphere.dStars = 0.3;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 4500, 5400, 0.4, 0.03, 4000, 31));
    s.sea.dWaveSlope = 0.06;
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 230, 5000, 1500, 600, 32, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 640, 7000, 900, 150, 33, VolcanicPalette()));
    s.grade.dExposure = 8;
    return s;
}

SceneSpec MoonlitNight() {
    SceneSpec s;
    s.uSeed = 404;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 380;
    s.light.dAzimuth = 16;
    s.light.dElevation = 22;
    s.light.dIntensity = 0.05;
    s.moon.bShown = true;
    s.moon.bMoon = true;
    s.moon.dAzimuth = 16;
    s.moon.dElevation = 22;
    s.moon.dRadius = 1.4;
    s.moon.dBrightness = 0.5;
    s.atmosphere.dStars = 1.0;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 1200, 2200, 0.3, 0.04, 2500, 41));
    s.sea.dWaveSlope = 0.08;
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 180, 3500, 800, 200, 42, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 480, 6000, 600, 120, 43, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 730, 4500, 700, 260, 44, VolcanicPalette()));
    s.grade.dExposure = 40;
    return s;
}

SceneSpec MistyMorning() {
    SceneSpec s;
    s.uSeed = 505;
    s.camera.dHeight = 2;
    s.camera.dHorizonY = 340;
    s.light.dAzimuth = -12;
    s.light.dElevation = 9;
    s.sun.bShown = true;
    s.sun.dAzimuth = -12;
    s.sun.dElevation = 9;
    s.sun.dRadius = 0.8;
    s.sun.dBrightness = 20;
    s.sun.dHalo = 0.3;
    s.atmosphere.dMie = 3;
    s.atmosphere.dVisibility = 9000;
    s.atmosphere.dMist = 0.0004;
    s.atmosphere.dMistHeight = 60;
    s.sea.dWaveSlope = 0.03;
    s.vIslands.push_back(MakeIsland(LAND_TOWERS, 120, 1500, 500, 160, 51, LimestonePalette()));
    s.vIslands.push_back(MakeIsland(LAND_TOWERS, 430, 3000, 700, 240, 52, LimestonePalette()));
    s.vIslands.push_back(MakeIsland(LAND_TOWERS, 700, 5000, 900, 320, 53, LimestonePalette()));
    s.grade.dExposure = 0.6;
    return s;
}
}  // namespace

std::vector<LandscapeJob> BuiltinLandscapes() {
    return {
        {2000, "2000_picture_tropical_noon.bmp", "tropical noon", TropicalNoon()},
        {2001, "2001_picture_golden_hour.bmp", "golden hour", GoldenHour()},
        {2002, "2002_picture_purple_dusk.bmp", "purple dusk", PurpleDusk()},
        {2003, "2003_picture_moonlit_night.bmp", "moonlit night", MoonlitNight()},
        {2004, "2004_picture_misty_morning.bmp", "misty morning", MistyMorning()},
    };
}
