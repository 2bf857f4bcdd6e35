// Atmosphere.h — the clear sky from single scattering in a spherical atmosphere: air molecules (blue sky,
// red sunsets), aerosols (the glow round the sun, haze) and ozone (the deep blue of twilight). The sky's
// radiance depends on the light's height, so one model gives noon, golden hour and dusk.
#pragma once

#include <vector>

#include "tools/artgen/SceneRecipe.h"

class Atmosphere {
public:
    Atmosphere(const AtmosphereRecipe& recipe, const LightRecipe& light, double dEyeHeight);

    Vec3 LightDir() const { return m_dirLight; }
    // Radiance of the clear sky seen from the eye along the unit direction dir (no discs, no clouds).
    Vec3 Sky(const Vec3& dir) const;
    // Irradiance of the light reaching a point at the given altitude, coloured by the air it crossed;
    // zero when the Earth stands in between.
    Vec3 Light(double dAltitude) const;
    // Fraction of light that crosses the whole air column from the eye along dir (discs and stars).
    Vec3 ViewTransmittance(const Vec3& dir) const;
    // The sky's light on an upward-facing white surface, as radiance (irradiance over pi).
    Vec3 Ambient() const { return m_rgbAmbient; }
    // The colour distant things fade into, in the azimuth of dir.
    Vec3 Haze(const Vec3& dir) const;
    const AtmosphereRecipe& Recipe() const { return m_recipe; }

private:
    Vec3 Extinction(double dAltitude) const;
    Vec3 OpticalDepth(const Vec3& pos, const Vec3& dir, double dLength, int iSteps) const;
    void Integrate(const Vec3& dir, Vec3* pRayleigh, Vec3* pMie) const;

    AtmosphereRecipe m_recipe;
    Vec3 m_dirLight;
    double m_dIntensity, m_dEyeHeight;
    Vec3 m_rgbBetaR, m_rgbBetaM, m_rgbBetaO;
    // Sky table over (azimuth from the light, elevation): the two scattering integrals without their phase.
    int m_iAz, m_iEl;
    std::vector<Vec3> m_vRayleigh, m_vMie;
    std::vector<Vec3> m_vLightByAltitude; // every 50 m up to 12.8 km
    std::vector<Vec3> m_vViewByElevation; // view transmittance by elevation
    Vec3 m_rgbAmbient;
};
