// LandShader.cpp — materials blended by weights that change over a few metres, with noise so no boundary
// runs as a straight line; then a diffuse light from the sun and from the sky.
#include "LandShader.h"

#include <algorithm>
#include <cmath>

#include "Raster.h"

namespace {
const double kPi = 3.14159265358979;
}  // namespace

Vec3 LandShader::Albedo(const Island& island, double x, double z, double* pdCover) const {
    const IslandSpec& spec = island.Spec();
    const LandPalette& pal = spec.palette;
    double g = island.Ground(x, z), top = island.Top(x, z);
    Vec3 nG = island.GroundNormal(x, z);
    double dSlope = std::sqrt(std::max(0.0, 1.0 - nG.y * nG.y)) / std::max(0.05, nG.y);
    double n1 = m_nTone.Fbm(x / 30.0, z / 30.0, 3), n2 = m_nTone.Fbm(x / 5.0, z / 5.0, 2);
    // Grass, drier and yellower in patches.
    Vec3 rgbGrass = Lerp(pal.rgbGrass, pal.rgbGrass * Vec3{1.5, 1.25, 0.8}, Clamp01(0.5 + 1.2 * n1));
    rgbGrass = rgbGrass * (0.85 + 0.3 * n2);
    // Rock with strata across the slope.
    double dStrata = m_nTone.At(x / 300.0, g / 2.2 + 0.4 * n1);
    Vec3 rgbRock = pal.rgbRock * (0.8 + 0.35 * dStrata + 0.15 * n2);
    double dRock = SmoothStep(1.0, 1.4, dSlope + 0.3 * n1);
    double dUp = spec.dBareAbove;
    dRock = std::max(dRock, SmoothStep(dUp - 0.1, dUp + 0.05, g / spec.dHeight + 0.1 * n1));
    if (spec.eForm == LAND_TOWERS) dRock = std::max(dRock, SmoothStep(0.5, 0.9, dSlope));
    Vec3 c = Lerp(rgbGrass, rgbRock, dRock);
    // Beach: sand below the beach line where the ground is flat, darker where the sea keeps it wet.
    double dBeachTop = island.Form().BeachTop(x, z);
    double dSand = SmoothStep(dBeachTop + 0.5, dBeachTop - 0.3, g) * SmoothStep(0.5, 0.25, dSlope + 0.1 * n2);
    Vec3 rgbSand = pal.rgbSand * (0.92 + 0.16 * n2);
    rgbSand = Lerp(rgbSand * 0.62, rgbSand, SmoothStep(0.1, 0.55, g + 0.1 * n2));
    c = Lerp(c, rgbSand, dSand);
    // Wet rock at the waterline.
    c = c * (1.0 - 0.35 * SmoothStep(0.8, 0.0, g) * (1.0 - dSand));
    // Trees: each crown a little different.
    double dCover = SmoothStep(0.8, 3.5, top - g) * island.Forest(x, z);
    double dTint = island.Form().CrownTint(x, z);
    Vec3 rgbTree = pal.rgbForest * Vec3{0.8 + 0.5 * dTint, 0.85 + 0.35 * dTint, 0.9 + 0.1 * dTint};
    c = Lerp(c, rgbTree * (0.9 + 0.25 * n2), dCover);
    *pdCover = dCover;
    return c;
}

Vec3 LandShader::Shade(const Island& island, double x, double z, const LightAt& light) const {
    double dCover;
    Vec3 albedo = Albedo(island, x, z, &dCover);
    Vec3 n = island.TopNormal(x, z);
    double dNdl = std::max(0.0, Dot(n, light.dirLight));
    // Foliage passes some light through and scatters it sideways: crowns never go fully dark on the lit side.
    double dWrap = dCover * 0.25 * std::max(0.0, Dot(n, light.dirLight) + 0.5) / 1.5;
    double dSun = (dNdl * (1.0 - dCover * 0.25) + dWrap) * island.Sunlit(x, z) * light.dCloudShadow;
    double dSky = island.Openness(x, z) * (0.6 + 0.4 * n.y);
    return albedo * (light.rgbSun * (dSun / kPi) + light.rgbAmbient * dSky);
}
