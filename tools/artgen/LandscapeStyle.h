// LandscapeStyle.h — everything that sets one full-screen sea picture apart: time of day (sky, sun or moon,
// stars), weather (clouds, mist), the sea's colours and the islands.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
    double r, g, b;
};

struct IslandShape {
    double dCx;         // centre x
    double dHalfWidth;  // half the width at the waterline
    double dHeight;     // about the highest point above the waterline
    double dBase;       // waterline y: the horizon for distant islands, lower for near ones
    double dSkew;       // -0.5 to 0.5: leans the peak left or right
    double dHaze;       // 0 near and crisp, toward 1 far and blended into the haze colour
    uint32_t uSeed;
};

struct LandscapeStyle {
    uint32_t uSeed;
    double dHorizon;               // y of the sea's horizon
    Rgb rgbZenith, rgbHorizon;     // sky at the top and at the horizon
    double dSkyCurve;              // how quickly the horizon colour takes over (exponent)
    double dSunX, dSunY, dSunRadius;
    Rgb rgbSun, rgbGlow;
    double dGlowRadius, dGlowStrength;
    bool bMoon;                    // the disc is a moon: cratered, and a crescent when dMoonPhase > 0
    double dMoonPhase;
    double dStars;                 // 0 none, 1 a clear night sky
    double dCloudCover;            // 0 clear to 1 overcast
    double dCloudScale;            // larger makes smaller clouds
    double dCloudOpacity;
    Rgb rgbCloudLit, rgbCloudShade;
    Rgb rgbWaterFar, rgbWaterNear;
    double dReflectivity, dWaveStrength, dGlitter;
    Rgb rgbVegLit, rgbVegShade, rgbRock, rgbSand;
    Rgb rgbHaze;
    double dMist;                  // 0 clear, toward 1 a misty morning
    std::vector<IslandShape> vIslands;
};
