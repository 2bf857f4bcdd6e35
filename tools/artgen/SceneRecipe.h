// SceneRecipe.h — everything that sets one full-screen sea picture apart: the camera, the light, the sky and
// its discs, the clouds, the sea, the islands and the grade. Distances in metres, angles in degrees, colours
// linear RGB. The camera stands at (0, height, 0) and looks along +z; +x is to the right.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Vec3.h"

struct CameraRecipe {
    double dHeight = 4;     // eye above the sea
    double dHorizonY = 330; // screen row of the level line, where the sea's horizon lies
    double dFocal = 700;    // in pixels; 700 spans about 60 degrees across 800 pixels
};

// The light of the scene: the sun, or the moon on a night picture.
struct LightRecipe {
    double dAzimuth = 0;    // degrees to the right of straight ahead
    double dElevation = 30; // degrees above the horizon; below zero for twilight
    double dIntensity = 20; // irradiance above the atmosphere
};

// A disc in the sky: the sun or the moon, drawn larger than life.
struct DiscRecipe {
    bool bShown = false;
    bool bMoon = false;
    double dAzimuth = 0, dElevation = 10;
    double dRadius = 0.7;    // apparent radius in degrees
    double dBrightness = 50; // disc radiance per unit of light that reaches it through the air
    double dHalo = 0;        // strength of the glow close around the disc
    double dHaloWidth = 1.5; // degrees
    double dPhase = 0;       // moon: 0 full, toward 1 a thinner crescent
    double dLitAngle = 0;    // moon: screen direction of the lit limb, degrees counter-clockwise from right
    double dEarthshine = 0;  // moon: faint light on the unlit part
};

struct AtmosphereRecipe {
    double dMie = 1;            // aerosol amount: 1 clear, larger hazier with a wider glow round the sun
    double dMieG = 0.76;        // forward bias of the aerosol glow
    double dOzone = 1;          // deepens the blue of twilight
    double dVisibility = 40000; // distance over which land, sea and clouds fade into the haze
    double dMist = 0;           // extra fog near the water, per metre at sea level
    double dMistHeight = 40;    // how quickly that fog thins with height
    double dStars = 0;          // 0 none, 1 a clear night
    Vec3 rgbSkyTint{1, 1, 1};   // multiplies the sky's light, for the grade of the picture
};

enum CloudKind {
    CLOUD_CUMULUS,       // separate heaps with flat bases and rounded tops
    CLOUD_STRATOCUMULUS, // a broken layer of rolls and patches
    CLOUD_STORM,         // a deep, dark, nearly closed deck
    CLOUD_CIRRUS         // thin high streaks, drawn as a sheet
};

struct CloudLayerRecipe {
    CloudKind eKind = CLOUD_CUMULUS;
    double dBase = 1200, dTop = 2600;  // altitude of the layer
    double dCoverage = 0.4;            // 0 clear to 1 closed
    double dDensity = 0.05;            // extinction per metre inside a full cloud
    double dScale = 3000;              // size of the largest cloud cells
    double dStretchAngle = 0;          // direction in which cells are drawn out, degrees from +x
    double dStretch = 1;               // 1 round, larger streakier
    double dOffsetX = 0, dOffsetZ = 0; // moves the pattern over the sky
    double dCoverageFar = -1;          // >= 0: the coverage changes toward this value with distance ...
    double dFarDistance = 20000;       // ... reaching it this far from the eye
    double dRain = 0;                  // storm decks: extinction per metre in the heaviest rain below them
    uint32_t uSeed = 1;
};

struct SeaRecipe {
    Vec3 rgbDeep{0.004, 0.02, 0.04};  // light scattered back out of deep water, per unit of daylight
    Vec3 rgbAbsorb{0.45, 0.09, 0.05}; // per metre: how quickly shallow water hides the bottom
    Vec3 rgbBottom{0.55, 0.5, 0.38};  // albedo of the sea floor near the shores
    double dWaveSlope = 0.08;         // typical slope of the waves
    double dWaveLength = 25;          // longest waves, metres
    double dWindAngle = 20;           // direction the waves travel, degrees from +x
    double dWhitecaps = 0;            // open-sea foam, 0 to 1
    double dSurf = 1;                 // foam where the sea meets the shore
    double dNearDepth = 0;            // > 0: the sea floor under the eye is this deep ...
    double dNearFalloff = 300;        // ... and falls away over about this distance
};

enum LandFormKind {
    LAND_PEAK,    // a volcanic cone with gullies down its flanks
    LAND_RIDGE,   // a mountainous island with ridges and valleys
    LAND_CLIFFS,  // a plateau that ends in cliffs
    LAND_ATOLL,   // a ring of low islets round a lagoon
    LAND_TOWERS,  // steep limestone towers
    LAND_CAY,     // a low sandy islet with trees
    LAND_HEADLAND // a ridge that runs in from outside the picture and ends in a bluff
};

struct LandPalette {
    Vec3 rgbSand{0.62, 0.55, 0.40};
    Vec3 rgbRock{0.22, 0.20, 0.18};
    Vec3 rgbGrass{0.16, 0.22, 0.06};
    Vec3 rgbForest{0.035, 0.085, 0.03};
};

struct IslandRecipe {
    LandFormKind eForm = LAND_RIDGE;
    double dScreenX = 400;   // where its centre stands on the screen, in pixels
    double dDistance = 3000; // from the camera to its centre
    double dRadius = 600;    // half its length along its long axis
    double dHeight = 150;
    double dAngle = 0;       // direction of the long axis, degrees from +x
    double dStretch = 1;     // long axis over short axis
    double dForest = 1;      // 0 bare, 1 wooded wherever the ground allows
    double dTreeline = 0.95; // fraction of dHeight above which no trees grow
    double dBareAbove = 1.5; // fraction of dHeight above which the ground is bare rock
    double dRockSlope = 1.0; // slope (rise over run) beyond which bare rock shows; higher keeps steep
                             // ground green, as in the tropics
    double dBeach = 0.1;     // width of the flat shore, fraction of the radius
    double dRoughness = 1;   // scales the relief noise
    int iTowers = 14;        // towers: how many stand on the island
    double dSpire = 0;       // peak and ridge: a steep-walled plug of old lava near the top, this high
                             // (fraction of dHeight above the slopes round it)
    uint32_t uSeed = 1;
    LandPalette palette;
};

struct GradeRecipe {
    double dExposure = 1;
    Vec3 rgbBalance{1, 1, 1}; // white balance, multiplies the light before the tone curve
    double dSaturation = 1;
    double dVignette = 0.15;
};

struct SceneRecipe {
    uint32_t uSeed = 1;
    CameraRecipe camera;
    LightRecipe light;
    DiscRecipe sun, moon;
    AtmosphereRecipe atmosphere;
    std::vector<CloudLayerRecipe> vClouds;
    SeaRecipe sea;
    std::vector<IslandRecipe> vIslands;
    GradeRecipe grade;
};
