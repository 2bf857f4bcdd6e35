// Sea.cpp — nine octaves of waves from the longest down to a few centimetres, each turned a little off the
// wind; slopes by finite differences of each octave.
#include "tools/artgen/Sea.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Raster.h"

namespace {
const double kPi = 3.14159265358979;
const int kOctaves = 9;
} // namespace

Sea::Sea(const SeaRecipe& recipe, uint32_t uSeed)
    : m_recipe(recipe), m_nWaves(uSeed * 23 + 1), m_nFoam(uSeed * 23 + 2),
      m_dCos(std::cos(recipe.dWindAngle * kPi / 180)), m_dSin(std::sin(recipe.dWindAngle * kPi / 180))
{
}

Vec3 Sea::Normal(double x, double z, double dFootprint, double* pdRoughness) const
{
    double gx = 0, gz = 0, dResidual = 0;
    double dLambda = m_recipe.dWaveLength;
    // Each octave's share of the slope, so that the octaves together give about dWaveSlope.
    double dSlope = m_recipe.dWaveSlope / std::sqrt(static_cast<double>(kOctaves));
    const double e = 0.02;
    for (int k = 0; k < kOctaves; ++k, dLambda *= 0.55) {
        double w = Clamp01((dLambda / dFootprint - 2.0) / 2.0);
        if (w < 1)
            dResidual += (1.0 - w * w) * dSlope * dSlope;
        if (w <= 0)
            continue;
        double an = (k % 3 - 1) * 0.35;
        double c = m_dCos * std::cos(an) - m_dSin * std::sin(an), s = m_dSin * std::cos(an) + m_dCos * std::sin(an);
        // Along the wind (u) the waves are short; across it (v) their crests run long.
        double u = (x * c + z * s) / dLambda + k * 7.1, v = (-x * s + z * c) / (dLambda * 2.2) + k * 3.3;
        double n0 = m_nWaves.At(u, v), nu = (m_nWaves.At(u + e, v) - n0) / e, nv = (m_nWaves.At(u, v + e) - n0) / e;
        // Height amplitude that turns the noise's unit slope into this octave's share.
        double a = dSlope * dLambda * 0.45 * w;
        double dhdu = nu * a / dLambda, dhdv = nv * a / (dLambda * 2.2);
        gx += dhdu * c - dhdv * s;
        gz += dhdu * s + dhdv * c;
    }
    *pdRoughness = dResidual;
    return Normalize(Vec3{-gx, 1.0, -gz});
}

double Sea::Foam(double x, double z, double dDepth) const
{
    double dFoam = 0;
    if (dDepth < 3.0 && m_recipe.dSurf > 0) {
        double n = m_nFoam.Fbm(x / 4.0, z / 4.0, 3);
        double dShore = SmoothStep(0.5, 0.04, dDepth + 0.15 * n);
        // Lines of broken water that follow the depth, broken up along their length.
        double dPhase = dDepth / 0.85 + 0.8 * m_nFoam.Fbm(x / 45.0, z / 45.0, 3);
        double dBand = std::pow(0.5 + 0.5 * std::cos(2 * kPi * dPhase), 8.0) * SmoothStep(2.2, 0.6, dDepth);
        dBand *= SmoothStep(-0.1, 0.25, m_nFoam.Fbm(x / 20.0, z / 20.0, 3));
        dFoam = Clamp01(dShore * (0.7 + 0.3 * n) + 0.8 * dBand) * m_recipe.dSurf;
    }
    if (m_recipe.dWhitecaps > 0) {
        // Crests breaking here and there, each drawn out along the wind into a streak.
        double u = x * m_dCos + z * m_dSin, v = -x * m_dSin + z * m_dCos;
        double dCap = SmoothStep(0.18, 0.34, m_nFoam.Fbm(u / 3.0 + 40, v / 9.0, 4)) *
                      SmoothStep(0.0, 0.3, m_nFoam.Fbm(u / 30.0, v / 30.0, 2) + 0.15);
        dFoam = std::max(dFoam, dCap * m_recipe.dWhitecaps);
    }
    if (dFoam <= 0)
        return 0;
    // Foam is lace: bright threads and patches with dark water between them, never a flat fill.
    double dLace = m_nFoam.Ridged(x / 1.6 + 9, z / 1.1, 4);
    return Clamp01(dFoam * 1.6 * SmoothStep(0.35, 0.85, dLace + 0.35 * dFoam));
}

double Sea::Floor(double x, double z) const
{
    double u = x * m_dCos + z * m_dSin, v = -x * m_dSin + z * m_dCos;
    double dRipples = 0.5 + 0.5 * std::sin(u * 5.0 + 2.0 * m_nFoam.Fbm(u / 3.0, v / 3.0, 2));
    double dWeed = SmoothStep(0.1, 0.3, m_nFoam.Fbm(x / 9.0 + 17, z / 9.0, 4));
    double dMottle = m_nFoam.Fbm(x / 1.5 + 3, z / 1.5, 3);
    return (0.88 + 0.12 * dRipples + 0.25 * dMottle) * (1.0 - 0.35 * dWeed);
}

double Sea::Caustics(double x, double z) const
{
    double a = m_nFoam.Ridged(x / 1.7 + 31, z / 1.7, 2), b = m_nFoam.Ridged(x / 1.1 + 7, z / 1.3 + 5, 2);
    return std::pow(a, 6.0) + 0.6 * std::pow(b, 6.0);
}
