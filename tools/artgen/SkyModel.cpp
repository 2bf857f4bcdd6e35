// SkyModel.cpp — compositing front to back: what a layer hides of the sky behind it is replaced by the
// layer's own light and by the haze between the eye and the layer.
#include "tools/artgen/SkyModel.h"

#include <algorithm>
#include <cmath>

SkyModel::SkyModel(const SceneRecipe& recipe, double dFocal)
    : m_dEyeHeight(recipe.camera.dHeight), m_dPixel(1.0 / dFocal),
      m_air(recipe.atmosphere, recipe.light, recipe.camera.dHeight), m_celestial(recipe, m_air, dFocal), m_dShare(1.0)
{
    std::vector<CloudLayerRecipe> v = recipe.vClouds;
    std::stable_sort(v.begin(), v.end(),
                     [](const CloudLayerRecipe& a, const CloudLayerRecipe& b) { return a.dBase < b.dBase; });
    for (const CloudLayerRecipe& c : v) {
        m_vLayers.push_back(std::make_unique<CloudLayer>(c, m_air));
        m_dShare *= m_vLayers.back()->SkyShare();
    }
    m_rgbAmbient = m_air.Ambient() * m_dShare;
}

double SkyModel::Clearness(const Vec3& dir, double dDistance, double dHeight) const
{
    const AtmosphereRecipe& a = m_air.Recipe();
    double tau = dDistance / a.dVisibility;
    if (a.dMist > 0) {
        // Fog that thins with height: its depth between the eye and the point, integrated in closed form.
        double h0 = m_dEyeHeight, h1 = std::max(0.0, dHeight), H = a.dMistHeight;
        double dMean =
            std::fabs(h1 - h0) < 0.01 ? std::exp(-h0 / H) : H * (std::exp(-h0 / H) - std::exp(-h1 / H)) / (h1 - h0);
        tau += a.dMist * dDistance * dMean;
    }
    (void)dir;
    return std::exp(-tau);
}

Vec3 SkyModel::Clouds(const Vec3& dir, double dJitter, double* pdTransmittance) const
{
    Vec3 rgbSky = m_air.Sky(dir);
    Vec3 c;
    double dT = 1.0;
    for (const auto& pLayer : m_vLayers) {
        if (dT < 0.01)
            break;
        CloudSample s = pLayer->Trace(m_dEyeHeight, dir, m_dPixel, dJitter);
        if (s.dTransmittance >= 1.0)
            continue;
        double e = std::exp(-s.dDistance / m_air.Recipe().dVisibility);
        c += (s.rgbLight * e + rgbSky * ((1.0 - s.dTransmittance) * (1.0 - e))) * dT;
        dT *= s.dTransmittance;
    }
    *pdTransmittance = dT;
    return c;
}

Vec3 SkyModel::Radiance(const Vec3& dir, const Vec3& rgbClouds, double dTransmittance) const
{
    Vec3 rgbSky = m_air.Sky(dir);
    double dCover;
    Vec3 rgbDiscs = m_celestial.Discs(dir, &dCover);
    // A veil of cloud that still shows the moon's disc already hides the faint stars: their light fades with
    // a higher power of what the cloud lets through.
    double dT2 = dTransmittance * dTransmittance;
    Vec3 rgbStars = m_celestial.Stars(dir, rgbSky) * ((1.0 - dCover) * dT2 * dT2);
    Vec3 c = rgbClouds + (rgbSky + rgbDiscs) * dTransmittance + rgbStars;
    const AtmosphereRecipe& a = m_air.Recipe();
    if (a.dMist > 0) {
        double tau = a.dMist * a.dMistHeight * std::exp(-m_dEyeHeight / a.dMistHeight) / std::max(0.004, dir.y);
        c = Lerp(m_air.Haze(dir), c, std::exp(-tau));
    }
    return c;
}

double SkyModel::CloudShadow(const Vec3& pos) const
{
    double s = 1.0;
    for (const auto& pLayer : m_vLayers)
        s *= pLayer->Shadow(pos);
    return s;
}
