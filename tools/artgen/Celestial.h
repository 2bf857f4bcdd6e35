// Celestial.h — what shines from beyond the air: the sun's disc with its close glow, the moon with its
// phase, maria and earthshine, and the stars; all dimmed by the air they cross.
#pragma once

#include "tools/artgen/Atmosphere.h"
#include "tools/artgen/GradientNoise.h"

class Celestial {
public:
    // dStarScale sets how bright the stars are; dFocal the pixel size, for edges and star sizes.
    Celestial(const SceneRecipe& recipe, const Atmosphere& air, double dFocal);

    // Light along the unit direction dir from the sun's and the moon's discs; *pdCover is how much of the
    // sky behind a disc hides (the stars behind the moon). Clouds in front are the caller's to apply.
    Vec3 Discs(const Vec3& dir, double* pdCover) const;
    // The stars along dir, in front of a sky of the given radiance: they fade out where it is bright, as
    // they do in the glow round the moon and toward dawn.
    Vec3 Stars(const Vec3& dir, const Vec3& rgbSky) const;

private:
    Vec3 Disc(const DiscRecipe& disc, const Vec3& centre, const Vec3& dir, double* pdCover) const;
    Vec3 StarField(const Vec3& dir) const;

    DiscRecipe m_sun, m_moon;
    Vec3 m_dirSun, m_dirMoon;
    const Atmosphere& m_air;
    double m_dIntensity, m_dFocal, m_dStarScale, m_dExposure;
    uint32_t m_uSeed;
    GradientNoise m_nMaria;
};
