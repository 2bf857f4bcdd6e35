// Celestial.h — what shines from beyond the air: the sun's disc with its close glow, the moon with its
// phase, maria and earthshine, and the stars; all dimmed by the air they cross.
#pragma once

#include "Atmosphere.h"
#include "GradientNoise.h"

class Celestial {
public:
    // dStarScale sets how bright the stars are; dFocal the pixel size, for edges and star sizes.
    Celestial(const SceneSpec& spec, const Atmosphere& air, double dFocal);

    // Light along the unit direction dir from the discs and stars, in front of a sky of the given radiance
    // (stars fade out where it is bright, as they do in the glow round the moon and toward dawn). The moon
    // hides the stars behind it; clouds in front are the caller's to apply.
    Vec3 Radiance(const Vec3& dir, const Vec3& rgbSky) const;
    // The same without the stars, for reflections off rough water.
    Vec3 Discs(const Vec3& dir, double* pdCover) const;

private:
    Vec3 Disc(const DiscSpec& disc, const Vec3& centre, const Vec3& dir, double* pdCover) const;
    Vec3 Stars(const Vec3& dir) const;

    DiscSpec m_sun, m_moon;
    Vec3 m_dirSun, m_dirMoon;
    const Atmosphere& m_air;
    double m_dIntensity, m_dFocal, m_dStarScale, m_dExposure;
    uint32_t m_uSeed;
    GradientNoise m_nMaria;
};
