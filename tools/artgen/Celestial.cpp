// Celestial.cpp — discs with analytic anti-aliased edges (one pixel wide) and a star field hashed over
// cells of azimuth and elevation, each star a small Gaussian so that it covers about a pixel.
#include "tools/artgen/Celestial.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Prng.h"
#include "tools/artgen/Raster.h"

namespace {
const double kDeg = 3.14159265358979 / 180.0;
} // namespace

Celestial::Celestial(const SceneRecipe& recipe, const Atmosphere& air, double dFocal)
    : m_sun(recipe.sun), m_moon(recipe.moon), m_dirSun(Direction(recipe.sun.dAzimuth, recipe.sun.dElevation)),
      m_dirMoon(Direction(recipe.moon.dAzimuth, recipe.moon.dElevation)), m_air(air),
      m_dIntensity(recipe.light.dIntensity), m_dFocal(dFocal),
      m_dStarScale(recipe.atmosphere.dStars / std::max(1e-9, recipe.grade.dExposure)),
      m_dExposure(recipe.grade.dExposure), m_uSeed(recipe.uSeed), m_nMaria(recipe.uSeed * 31 + 7)
{
}

Vec3 Celestial::Disc(const DiscRecipe& disc, const Vec3& centre, const Vec3& dir, double* pdCover) const
{
    *pdCover = 0;
    if (!disc.bShown)
        return Vec3{};
    double dGamma = 2.0 * std::asin(std::min(1.0, Length(dir - centre) * 0.5));
    double dR = disc.dRadius * kDeg;
    Vec3 rgbT = m_air.ViewTransmittance(centre);
    Vec3 c;
    // The sun's brightness follows the scene's light; the moon's is its own.
    double dScale = disc.bMoon ? 1.0 : m_dIntensity;
    if (disc.dHalo > 0)
        c += rgbT * (dScale * disc.dHalo * std::exp(-dGamma / (disc.dHaloWidth * kDeg)));
    double dCover = Clamp01((dR - dGamma) * m_dFocal + 0.5);
    if (dCover <= 0)
        return c;
    *pdCover = dCover;
    // Position on the disc: right and up as seen on the screen, 1 at the limb.
    Vec3 ex = Normalize(Cross(Vec3{0, 1, 0}, centre)), ey = Cross(centre, ex);
    double u = Dot(dir - centre, ex) / dR, v = Dot(dir - centre, ey) / dR;
    double r2 = std::min(1.0, u * u + v * v);
    double mu = std::sqrt(1.0 - r2);
    if (!disc.bMoon) {
        // Limb darkening: the sun's edge is cooler and dimmer than its centre.
        double dLimb = 1.0 - 0.55 * (1.0 - mu) - 0.12 * (1.0 - mu) * (1.0 - mu);
        return c + rgbT * (m_dIntensity * disc.dBrightness * dLimb * dCover);
    }
    double a = disc.dLitAngle * kDeg, p = disc.dPhase * 3.14159265358979;
    Vec3 l{std::cos(a) * std::sin(p), std::sin(a) * std::sin(p), std::cos(p)};
    double dNdl = u * l.x + v * l.y + mu * l.z;
    double dLit = SmoothStep(-0.04, 0.1, dNdl) * (0.72 + 0.28 * std::sqrt(std::max(0.0, dNdl)));
    // Maria: large dark patches; craters: a finer mottling.
    double dMaria = m_nMaria.Fbm(u * 1.7 + 3.1, v * 1.7 - 1.3, 4);
    double dAlbedo = 0.78 - 0.3 * SmoothStep(-0.02, 0.22, dMaria) + 0.08 * m_nMaria.Fbm(u * 9 + 11, v * 9, 3);
    double k = dAlbedo * (disc.dBrightness * dLit + disc.dEarthshine) * dCover;
    return c + rgbT * k;
}

Vec3 Celestial::Discs(const Vec3& dir, double* pdCover) const
{
    double dSunCover, dMoonCover;
    Vec3 c = Disc(m_sun, m_dirSun, dir, &dSunCover) + Disc(m_moon, m_dirMoon, dir, &dMoonCover);
    *pdCover = std::max(dSunCover, dMoonCover);
    return c;
}

Vec3 Celestial::StarField(const Vec3& dir) const
{
    if (m_dStarScale <= 0 || dir.y <= 0)
        return Vec3{};
    // One chance of a star per cell of about eight pixels; brightness by a power law, so that most stars
    // are faint and a few stand out.
    const double kCell = 8.0 / m_dFocal;
    double az = std::atan2(dir.x, dir.z), el = std::asin(std::min(1.0, dir.y));
    int cx = static_cast<int>(std::floor(az / kCell)), cy = static_cast<int>(std::floor(el / kCell));
    double dSigma = 0.55 / m_dFocal;
    Vec3 sum;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            uint32_t h = HashInts(i, j, 901, m_uSeed);
            if ((h & 0xFFFF) > 0.5 * 65535)
                continue;
            double sx = (i + ((h >> 16) & 0xFF) / 256.0) * kCell, sy = (j + (h >> 24) / 256.0) * kCell;
            double dx = (az - sx) * std::cos(el), dy = el - sy;
            double d2 = (dx * dx + dy * dy) / (dSigma * dSigma);
            if (d2 > 14)
                continue;
            double u = (HashInts(i, j, 902, m_uSeed) + 1.0) / 4294967297.0;
            double dBright = std::min(4.0, 0.02 * std::pow(u, -1.5));
            double t = (HashInts(i, j, 903, m_uSeed) & 255) / 255.0;
            Vec3 rgbTint{0.85 + 0.3 * t, 0.92 + 0.04 * t, 1.15 - 0.35 * t};
            sum += rgbTint * (dBright * std::exp(-0.5 * d2));
        }
    return sum * m_air.ViewTransmittance(dir) * m_dStarScale;
}

Vec3 Celestial::Stars(const Vec3& dir, const Vec3& rgbSky) const
{
    double dGlare = Luminance(rgbSky) * m_dExposure / 0.05;
    return StarField(dir) * (1.0 / (1.0 + dGlare * dGlare));
}
