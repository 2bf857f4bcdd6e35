// LandPalettes.cpp — albedos in linear light, measured-ish: dry sand about 0.4 to 0.6, basalt 0.1, leaves
// 0.05 to 0.15 in green.
#include "tools/artgen/LandPalettes.h"

// Each function fills a plain LandPalette by value with four linear-light base albedos and keeps
// no state. LandShader::Albedo reads them from the island's recipe, then varies and blends them by
// slope, height and noise.
LandPalette TropicalPalette()
{
    LandPalette p;
    p.rgbSand = Vec3{0.70, 0.62, 0.46};
    p.rgbRock = Vec3{0.16, 0.14, 0.12};
    p.rgbGrass = Vec3{0.07, 0.1, 0.04};
    p.rgbForest = Vec3{0.028, 0.05, 0.022};
    return p;
}

LandPalette VolcanicPalette()
{
    LandPalette p;
    // Give the dry tone here: Albedo multiplies sand by 0.62 at the waterline, so this red becomes
    // about 0.124 when wet.
    p.rgbSand = Vec3{0.20, 0.18, 0.16};
    p.rgbRock = Vec3{0.10, 0.09, 0.085};
    p.rgbGrass = Vec3{0.12, 0.19, 0.05};
    p.rgbForest = Vec3{0.03, 0.08, 0.025};
    return p;
}

LandPalette LimestonePalette()
{
    LandPalette p;
    p.rgbSand = Vec3{0.55, 0.50, 0.40};
    p.rgbRock = Vec3{0.36, 0.35, 0.32};
    p.rgbGrass = Vec3{0.10, 0.18, 0.05};
    p.rgbForest = Vec3{0.03, 0.075, 0.03};
    return p;
}

LandPalette RedRockPalette()
{
    LandPalette p;
    p.rgbSand = Vec3{0.58, 0.45, 0.30};
    p.rgbRock = Vec3{0.42, 0.22, 0.12};
    p.rgbGrass = Vec3{0.22, 0.22, 0.08};
    p.rgbForest = Vec3{0.05, 0.09, 0.03};
    return p;
}
