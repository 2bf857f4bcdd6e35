// SeaShader.cpp — Fresnel reflection off the filtered wave normal; a Beckmann highlight whose width is the
// slope of the waves too small to draw, so that the glitter spreads into a path toward the light.
#include "tools/artgen/SeaShader.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Raster.h"

namespace {
const double kPi = 3.14159265358979;
double Fresnel(double dCos)
{
    double k = 1.0 - Clamp01(dCos);
    return 0.02 + 0.98 * k * k * k * k * k;
}
} // namespace

SeaShader::SeaShader(const SceneRecipe& recipe, const Camera& camera, const SkyModel& sky, const SkyBuffer& skyBuffer,
                     const Scenery& scenery)
    : m_sea(recipe.sea, recipe.uSeed), m_camera(camera), m_sky(sky), m_skyBuffer(skyBuffer), m_scenery(scenery),
      m_dirLight(sky.Air().LightDir())
{
}

Vec3 SeaShader::Reflection(const Vec3& pos, const Vec3& r, double dCloudShadow) const
{
    LandHit hit;
    if (m_scenery.Trace(pos + Vec3{0, 0.02, 0}, r, 40000.0, &hit)) {
        LightAt light{m_sky.Air().Light(hit.pos.y), m_dirLight, m_skyBuffer.Ambient(), dCloudShadow, r,
                      m_sky.Air().Haze(m_dirLight)};
        Vec3 c = m_scenery.Shade(hit, light);
        double k = m_sky.Clearness(r, hit.dT, hit.pos.y);
        return Lerp(m_sky.Air().Haze(r), c, k);
    }
    if (r.z > 0.15) {
        double x, y;
        m_camera.ScreenOf(r, &x, &y);
        return m_skyBuffer.At(r, x, y);
    }
    return m_sky.Radiance(r, Vec3{}, 1.0);
}

Vec3 SeaShader::Shade(const Vec3& pos, const Vec3& d, double dDistance, double dCloudShadow) const
{
    const SeaRecipe& recipe = m_sea.Recipe();
    double dGrazing = std::max(0.004, -d.y);
    double dFootprint = dDistance / m_camera.Focal() / std::sqrt(dGrazing);
    double dRough;
    Vec3 n = m_sea.Normal(pos.x, pos.z, dFootprint, &dRough);
    // At grazing angles the backs of the waves hide behind their crests: the facets that show lean toward
    // the eye, and mirror a higher, bluer sky.
    double dHoriz = std::hypot(d.x, d.z);
    // Only waves big enough to draw lean this way; the smaller ones blur the mirror instead (below).
    double dResolved = Clamp01(1.0 - dRough / (recipe.dWaveSlope * recipe.dWaveSlope + 1e-12));
    double dLean = recipe.dWaveSlope * 0.8 * (1.0 - SmoothStep(0.0, 0.5, dGrazing)) * dResolved;
    n = Normalize(Vec3{n.x - d.x / dHoriz * dLean * n.y, n.y, n.z - d.z / dHoriz * dLean * n.y});
    double dCosV = std::max(0.02, -Dot(d, n));
    Vec3 r = Reflect(d, n);
    if (r.y < 0.003)
        r = Normalize(Vec3{r.x, 0.003, r.z});
    double dF = Fresnel(dCosV);
    Vec3 rgbRefl = Reflection(pos, r, dCloudShadow);

    const Atmosphere& air = m_sky.Air();
    double dSunUp = std::max(0.0, m_dirLight.y);
    bool bLit = dSunUp > 0 && dCloudShadow > 0.02 && !m_scenery.Shadowed(pos, m_dirLight);
    Vec3 rgbSun = bLit ? air.Light(0.0) * dCloudShadow : Vec3{};
    Vec3 rgbDown = rgbSun * (dSunUp / kPi) + m_skyBuffer.Ambient();
    // The water's body: light scattered back from the deep, or the bottom seen through the shallows.
    Vec3 rgbBody = recipe.rgbDeep * rgbDown;
    double dDepth = m_scenery.Depth(pos.x, pos.z);
    if (dDepth < 40.0) {
        // The floor: its own pattern, lit by the sun with the waves' caustics on it, and by the sky.
        double dCaustic = dDepth < 6.0 ? m_sea.Caustics(pos.x, pos.z) * SmoothStep(6.0, 0.5, dDepth) : 0.0;
        Vec3 rgbOnFloor = rgbSun * (dSunUp / kPi * (0.7 + 1.6 * dCaustic)) + m_skyBuffer.Ambient();
        Vec3 rgbBottom = recipe.rgbBottom * rgbOnFloor * (dDepth < 12.0 ? m_sea.Floor(pos.x, pos.z) : 1.0);
        Vec3 rgbT = Exp(recipe.rgbAbsorb * (-2.2 * dDepth));
        rgbBody = rgbBottom * rgbT + rgbBody * (Vec3{1, 1, 1} - rgbT);
    }
    Vec3 c = rgbBody * (1.0 - dF) + rgbRefl * dF;
    // Glitter: the waves too small to draw, as a spread of facets that mirror the light.
    if (bLit) {
        Vec3 h = Normalize(m_dirLight - d);
        double dCosH = Dot(n, h);
        if (dCosH > 0) {
            // Only part of the unresolved slope widens the lobe: the rest shows as separate glints on the
            // drawn waves, so that the path of the light breaks up instead of being one smooth column.
            double m2 = 0.0015 + 0.4 * dRough;
            double dCos2 = dCosH * dCosH, dTan2 = (1.0 - dCos2) / dCos2;
            double dD = std::exp(-dTan2 / m2) / (kPi * m2 * dCos2 * dCos2);
            double dSpecular = std::min(400.0, dD * Fresnel(Dot(h, d * -1.0)) / (4.0 * dCosV));
            c += rgbSun * dSpecular;
        }
    }
    double dFoam = m_sea.Foam(pos.x, pos.z, dDepth);
    // Foam scatters all colours alike: white under the light that falls on it, a little whiter than that.
    if (dFoam > 0)
        c = Lerp(c, Lerp(rgbDown, Vec3{1, 1, 1} * Luminance(rgbDown), 0.5) * 0.85, dFoam);
    return c;
}
