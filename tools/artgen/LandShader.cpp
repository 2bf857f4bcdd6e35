// LandShader.cpp — materials blended by weights that change over a few metres, with noise so no boundary
// runs as a straight line; then a diffuse light from the sun and from the sky.
#include "tools/artgen/LandShader.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Raster.h"

namespace {
const double kPi = 3.14159265358979;
} // namespace

Vec3 LandShader::Albedo(const Island& island, const Vec3& pos, double* pdCover, double* pdRock) const
{
    double x = pos.x, z = pos.z;
    const IslandRecipe& recipe = island.Recipe();
    const LandPalette& pal = recipe.palette;
    double g = island.Ground(x, z), top = island.Top(x, z);
    Vec3 nG = island.GroundNormal(x, z);
    double dSlope = std::sqrt(std::max(0.0, 1.0 - nG.y * nG.y)) / std::max(0.05, nG.y);
    // Tone noise over the ground's own height too, so that steep faces take no streaks from it.
    double n1 = m_nTone.Fbm(x / 30.0, g / 30.0, z / 30.0, 3), n2 = m_nTone.Fbm(x / 5.0, g / 5.0, z / 5.0, 2);
    // Grass, drier and yellower in patches.
    Vec3 rgbGrass = Lerp(pal.rgbGrass, pal.rgbGrass * Vec3{1.25, 1.1, 0.85}, Clamp01(0.5 + 1.2 * n1));
    rgbGrass = rgbGrass * (0.85 + 0.3 * n2);
    // Rock with strata across the slope, bent and broken so that no band runs on ruler-straight, and
    // joints down the faces; over the point's own height, so that steep faces take no streaks.
    double h = pos.y, n4 = m_nTone.Fbm(x / 4.0 + 13, h / 4.0, z / 4.0, 3);
    double dStrata = m_nTone.At(x / 70.0 + 0.8 * n1, h / 2.6 + 1.2 * n1 + 0.5 * n4);
    double dJoints = SmoothStep(0.05, 0.0, std::fabs(m_nTone.Fbm(x / 9.0 + 3, h / 55.0, z / 9.0, 3)));
    Vec3 rgbRock = pal.rgbRock * (0.78 + 0.3 * dStrata + 0.16 * n4 + 0.08 * n2) * (1.0 - 0.35 * dJoints);
    double dRock = SmoothStep(recipe.dRockSlope - 0.05, recipe.dRockSlope + 0.35, dSlope + 0.3 * n1);
    double dUp = recipe.dBareAbove;
    dRock = std::max(dRock, SmoothStep(dUp - 0.1, dUp + 0.05, g / recipe.dHeight + 0.1 * n1));
    if (recipe.eForm == LAND_TOWERS)
        dRock = std::max(dRock, SmoothStep(0.5, 0.9, dSlope));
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
    // No woods hang down a face too steep for them: the grid of the woods is smooth across a cliff's edge.
    double dCover = SmoothStep(0.8, 3.5, top - g) * island.Forest(x, z) *
                    SmoothStep(recipe.dRockSlope + 1.6, recipe.dRockSlope + 0.6, dSlope);
    double dTint = island.Form().CrownTint(x, z);
    // Crowns differ: most a deep green, some yellower, some darker or greyer.
    double dTint2 = std::fmod(dTint * 7.31, 1.0);
    Vec3 rgbTree = pal.rgbForest * Vec3{0.75 + 0.7 * dTint, 0.8 + 0.45 * dTint, 0.85 + 0.2 * dTint2};
    rgbTree = rgbTree * (0.75 + 0.45 * dTint2);
    // Over the point's own height too: the steep face of the woods at their edge takes no streaks.
    double n3 = m_nTone.Fbm(x / 2.5 + 40, pos.y / 2.5, z / 2.5, 2);
    // Groves of other trees: the woods change tone over a hundred metres or so.
    double dGrove = SmoothStep(-0.25, 0.25, m_nTone.Fbm(x / 140.0 + 70, z / 140.0, 3));
    rgbTree = Lerp(rgbTree * Vec3{0.8, 0.85, 0.9}, rgbTree * Vec3{1.2, 1.15, 0.95}, dGrove);
    c = Lerp(c, rgbTree * (0.8 + 0.5 * n3), dCover);
    *pdCover = dCover;
    *pdRock = dRock * (1.0 - dSand) * (1.0 - dCover);
    return c;
}

Vec3 LandShader::Shade(const Island& island, const Vec3& pos, const LightAt& light) const
{
    double x = pos.x, z = pos.z;
    double dCover, dRock;
    Vec3 albedo = Albedo(island, pos, &dCover, &dRock);
    Vec3 n = island.TopNormal(x, z);
    // On a face steeper than about 60 degrees the grids hold only a cell or two across it: what they store
    // (the normal's detail, the baked shadow, the openness) would run down the face as streaks. There the
    // face's own relief comes from noise over its height, and its light from its facing alone.
    double dFace = SmoothStep(1.4, 3.0, std::sqrt(std::max(0.0, 1.0 - n.y * n.y)) / std::max(0.05, n.y));
    if (dRock > 0.05) {
        // Rock is broken into blocks and ledges a few metres across, finer than the grid: bump its normal.
        // The grid is about half a pixel where the island comes nearest: blocks of some ten cells show.
        double g = island.Ground(x, z) * (1.0 - dFace) + pos.y * dFace;
        double k = 1.0 / std::max(3.0, 10.0 * island.Cell()), e = 0.15;
        double n0 = m_nTone.Fbm(x * k, g * k, z * k, 3);
        double nx = m_nTone.Fbm(x * k + e, g * k, z * k, 3) - n0;
        double ny = m_nTone.Fbm(x * k, g * k + e, z * k, 3) - n0;
        double nz = m_nTone.Fbm(x * k, g * k, z * k + e, 3) - n0;
        n = Normalize(n - Vec3{nx, ny, nz} * (dRock * (0.3 + 0.2 * dFace) / e));
    }
    if (dCover > 0.05) {
        // Leaves clump within each crown: a fine bump that catches the light on one side of each clump.
        double k = 1.0 / std::max(1.2, 3.0 * island.Cell()), e = 0.2, t = pos.y;
        double n0 = m_nTone.Fbm(x * k + 50, t * k, z * k, 2);
        double nx = m_nTone.Fbm(x * k + 50 + e, t * k, z * k, 2) - n0;
        double ny = m_nTone.Fbm(x * k + 50, t * k + e, z * k, 2) - n0;
        double nz = m_nTone.Fbm(x * k + 50, t * k, z * k + e, 2) - n0;
        // Where the woods show a steep face (at their edge) the grid's normals alone would streak it.
        n = Normalize(n - Vec3{nx, ny, nz} * (dCover * (0.35 + 0.8 * (1.0 - n.y)) / e));
    }
    double dNdl = std::max(0.0, Dot(n, light.dirLight));
    // Foliage passes some light through and scatters it sideways: crowns never go fully dark on the lit side.
    double dWrap = dCover * 0.25 * std::max(0.0, Dot(n, light.dirLight) + 0.5) / 1.5;
    double dSunlit = island.Sunlit(x, z), dOpen = island.Openness(x, z);
    dSunlit += (std::max(dSunlit, 0.85) - dSunlit) * dFace;
    dOpen += (0.8 - dOpen) * dFace;
    double dSun = (dNdl * (1.0 - dCover * 0.25) + dWrap) * dSunlit * light.dCloudShadow;
    double dSky = dOpen * (0.6 + 0.4 * n.y);
    // Where the ground turns away at the outline it faces the bright sky behind it: a rim of that light, on the
    // side toward the light, strongest on leaves, which let it through.
    // The outline is the shape's, not the leaves': the grid's smooth normal tells where it lies.
    Vec3 nShape = island.TopNormal(x, z);
    double dGrazing = 1.0 - std::fabs(Dot(nShape, light.dirView));
    Vec3 h{light.dirLight.x, 0, light.dirLight.z};
    double dToward = Length(h) > 1e-6 ? 0.35 + 0.65 * std::max(0.0, Dot(nShape, Normalize(h))) : 0.35;
    double dRim = dGrazing * dGrazing * dGrazing * dGrazing * dToward * dOpen * (0.5 + 0.9 * dCover);
    return albedo * (light.rgbSun * (dSun / kPi) + light.rgbAmbient * dSky) + light.rgbGlow * (0.12 * dRim);
}
