// LandscapePainter.h — renders a LandscapeStyle as an 800 x 600 picture: sky gradient, sun or moon with its
// glow, stars, clouds on a sky plane, islands with lit slopes, vegetation, rock and beaches, and a sea that
// mirrors them through its waves.
#pragma once

#include "tools/artgen/LandscapeStyle.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Raster.h"

class LandscapePainter {
public:
    explicit LandscapePainter(const LandscapeStyle& style);

    Picture Paint(int iWidth, int iHeight) const;

private:
    Rgb Sample(double x, double y) const;
    Rgb Sky(double x, double y, bool bReflected) const;
    Rgb Disc(double x, double y, double* pdCover) const;
    Rgb Stars(double x, double y) const;
    double CloudDensity(double x, double y) const;
    double IslandHeight(size_t i, double x) const;
    Rgb IslandColour(size_t i, double x, double y) const;
    Rgb Water(double x, double y) const;

    LandscapeStyle m_style;
    Noise m_nCloud, m_nLand, m_nWave, m_nWave2;
    double m_dHeight;  // picture height, for the sea's near-to-far colour
};
