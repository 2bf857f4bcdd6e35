// SkyModel.h — the whole sky along a direction: the clear sky, the discs and stars behind the clouds, the
// cloud layers from the lowest up, each fading into the haze with its distance, and morning mist over it all.
#pragma once

#include <memory>
#include <vector>

#include "tools/artgen/Atmosphere.h"
#include "tools/artgen/Celestial.h"
#include "tools/artgen/CloudLayer.h"

class SkyModel {
public:
    SkyModel(const SceneRecipe& recipe, double dFocal);

    const Atmosphere& Air() const { return m_air; }
    // The clear sky's light on an upward-facing white surface, as radiance, less what the clouds hide.
    Vec3 Ambient() const { return m_rgbAmbient; }
    // How much of the clear sky the clouds leave open, 0 to 1.
    double SkyShare() const { return m_dShare; }
    // The clouds seen from the eye along the unit direction dir: the light they send (with the haze in
    // front of them) and the fraction of the sky behind that still shows. dJitter in [0, 1) shifts the cloud
    // steps (a different value for neighbouring pixels turns step patterns into fine noise).
    Vec3 Clouds(const Vec3& dir, double dJitter, double* pdTransmittance) const;
    // The whole sky along dir, given what the clouds there send and let through.
    Vec3 Radiance(const Vec3& dir, const Vec3& rgbClouds, double dTransmittance) const;
    // Fraction of the light that the clouds let through to the point pos (x, height, z).
    double CloudShadow(const Vec3& pos) const;
    // What fraction of the light from a point at distance dDistance and height dHeight along dir still
    // reaches the eye through the haze and the mist.
    double Clearness(const Vec3& dir, double dDistance, double dHeight) const;

private:
    double m_dEyeHeight, m_dPixel;
    Atmosphere m_air;
    Celestial m_celestial;
    std::vector<std::unique_ptr<CloudLayer>> m_vLayers;
    Vec3 m_rgbAmbient;
    double m_dShare;
};
