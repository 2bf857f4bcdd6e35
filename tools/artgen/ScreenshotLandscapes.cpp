// ScreenshotLandscapes.cpp — the six pictures the saver reads beside it: dawn, lagoon, red sunset, crescent
// twilight, storm break and the cove.
#include "LandPalettes.h"
#include "Landscapes.h"
#include "SceneParts.h"

namespace {
// The sun just clear of the horizon behind a far island chain, a dark headland on the left, a calm sea.
SceneSpec Dawn() {
    SceneSpec s;
    s.uSeed = 606;
    s.camera.dHeight = 4;
    s.camera.dHorizonY = 345;
    s.light.dAzimuth = 6;
    s.light.dElevation = 1.2;
    s.sun = SunAtLight(s.light, 0.75, 60, 0.4);
    s.atmosphere.dMie = 2.0;
    s.atmosphere.dVisibility = 30000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 7000, 7500, 0.5, 0.8, 9000, 61));
    s.vClouds.back().dStretch = 4;
    s.vClouds.back().dStretchAngle = 80;
    s.sea.dWaveSlope = 0.06;
    IslandSpec head = MakeIsland(LAND_HEADLAND, 60, 1600, 700, 160, 62, VolcanicPalette());
    head.dAngle = 150;
    head.dStretch = 1.0;
    s.vIslands.push_back(head);
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 560, 9000, 900, 140, 63, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 720, 12000, 700, 100, 64, VolcanicPalette()));
    s.grade.dExposure = 1.2;
    return s;
}

// From a low rise on an atoll: the turquoise lagoon, the far rim of islets, towers of cumulus beyond.
SceneSpec LagoonAfternoon() {
    SceneSpec s;
    s.uSeed = 707;
    s.camera.dHeight = 7;
    s.camera.dHorizonY = 300;
    s.light.dAzimuth = 100;
    s.light.dElevation = 38;
    s.atmosphere.dVisibility = 50000;
    s.vClouds.push_back(MakeClouds(CLOUD_CUMULUS, 700, 2600, 0.22, 0.06, 1500, 71));
    s.sea.dWaveSlope = 0.1;
    s.sea.dSurf = 0.3;
    IslandSpec atoll = MakeIsland(LAND_ATOLL, 380, 900, 2600, 5, 72, TropicalPalette());
    atoll.dStretch = 1.3;
    s.vIslands.push_back(atoll);
    IslandSpec cay = MakeIsland(LAND_CAY, 690, 320, 110, 4, 73, TropicalPalette());
    cay.dBeach = 0.4;
    s.vIslands.push_back(cay);
    s.grade.dExposure = 0.4;
    return s;
}

// The sun's red disc on the horizon under bands of lit cloud, two dark islands standing in its path.
SceneSpec RedSunset() {
    SceneSpec s;
    s.uSeed = 808;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 370;
    s.light.dAzimuth = -4;
    s.light.dElevation = 0.9;
    s.sun = SunAtLight(s.light, 0.9, 40, 0.6);
    s.atmosphere.dMie = 4.0;
    s.atmosphere.dVisibility = 25000;
    s.vClouds.push_back(MakeClouds(CLOUD_STRATOCUMULUS, 2600, 3300, 0.45, 0.05, 3500, 81));
    s.vClouds.back().dStretch = 3;
    s.sea.dWaveSlope = 0.08;
    IslandSpec cliffs = MakeIsland(LAND_CLIFFS, 640, 2600, 700, 110, 82, VolcanicPalette());
    cliffs.dStretch = 1.6;
    cliffs.dBeach = 0;
    s.vIslands.push_back(cliffs);
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 130, 5000, 600, 180, 83, VolcanicPalette()));
    s.grade.dExposure = 2.0;
    return s;
}

// The blue hour: the sun well down, a thin crescent moon and the first stars over a still sea.
SceneSpec CrescentTwilight() {
    SceneSpec s;
    s.uSeed = 909;
    s.camera.dHeight = 3;
    s.camera.dHorizonY = 360;
    s.light.dAzimuth = -25;
    s.light.dElevation = -6;
    s.moon.bShown = true;
    s.moon.bMoon = true;
    s.moon.dAzimuth = -12;
    s.moon.dElevation = 13;
    s.moon.dRadius = 1.1;
    s.moon.dBrightness = 2;
    s.moon.dPhase = 0.78;
    s.moon.dLitAngle = 235;
    s.moon.dEarthshine = 0.003;
    s.atmosphere.dStars = 0.8;
    s.sea.dWaveSlope = 0.04;
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 560, 4000, 1100, 420, 92, VolcanicPalette()));
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 120, 6000, 800, 120, 93, VolcanicPalette()));
    s.grade.dExposure = 30;
    return s;
}

// A storm moving off: a dark deck with a break where the sun comes through onto a rough sea.
SceneSpec StormBreak() {
    SceneSpec s;
    s.uSeed = 1010;
    s.camera.dHeight = 5;
    s.camera.dHorizonY = 320;
    s.light.dAzimuth = 22;
    s.light.dElevation = 16;
    s.sun = SunAtLight(s.light, 0.7, 40, 0.3);
    s.atmosphere.dMie = 2.0;
    s.atmosphere.dVisibility = 20000;
    s.vClouds.push_back(MakeClouds(CLOUD_STORM, 800, 2800, 0.85, 0.03, 4000, 101));
    s.vClouds.back().dCoverageFar = 0.25;
    s.vClouds.back().dFarDistance = 30000;
    s.vClouds.back().dBreakAzimuth = 22;
    s.vClouds.back().dBreakElevation = 16;
    s.vClouds.back().dBreakRadius = 2500;
    s.sea.dWaveSlope = 0.22;
    s.sea.dWaveLength = 30;
    s.sea.dWhitecaps = 0.5;
    s.sea.rgbDeep = Vec3{0.006, 0.018, 0.022};
    s.vIslands.push_back(MakeIsland(LAND_RIDGE, 250, 3500, 1200, 330, 102, VolcanicPalette()));
    s.grade.dExposure = 0.7;
    return s;
}

// Late afternoon in a cove between two wooded headlands, the open sea and a far island between them.
SceneSpec Cove() {
    SceneSpec s;
    s.uSeed = 1111;
    s.camera.dHeight = 2;
    s.camera.dHorizonY = 320;
    s.light.dAzimuth = 55;
    s.light.dElevation = 18;
    s.atmosphere.dVisibility = 35000;
    s.vClouds.push_back(MakeClouds(CLOUD_CIRRUS, 8000, 8500, 0.45, 0.6, 7000, 111));
    s.vClouds.back().dStretch = 3;
    s.vClouds.back().dStretchAngle = 30;
    s.sea.dWaveSlope = 0.1;
    s.sea.dNearDepth = 1.5;
    s.sea.dNearFalloff = 60;
    IslandSpec left = MakeIsland(LAND_HEADLAND, 90, 700, 380, 120, 112, TropicalPalette());
    left.dAngle = 60;
    left.dBeach = 0.1;
    s.vIslands.push_back(left);
    IslandSpec right = MakeIsland(LAND_HEADLAND, 700, 1000, 420, 150, 113, TropicalPalette());
    right.dAngle = 120;
    right.dBeach = 0.06;
    s.vIslands.push_back(right);
    s.vIslands.push_back(MakeIsland(LAND_PEAK, 420, 14000, 1500, 500, 114, VolcanicPalette()));
    s.grade.dExposure = 0.6;
    return s;
}
}  // namespace

std::vector<LandscapeJob> ScreenshotLandscapes() {
    return {
        {0, "Island1.jpg", "dawn", Dawn()},
        {0, "Island2.jpg", "lagoon afternoon", LagoonAfternoon()},
        {0, "Island3.jpg", "red sunset", RedSunset()},
        {0, "Island4.jpg", "crescent twilight", CrescentTwilight()},
        {0, "Island5.jpg", "storm break", StormBreak()},
        {0, "Zuvivir.jpg", "late afternoon cove", Cove()},
    };
}
