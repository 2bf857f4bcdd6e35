// LandShader.h — the colour of a point on an island: its ground by height and slope (beach, wet sand,
// grass, rock, bare summit) under its trees, lit by the light from its direction with the island's own
// shadows, and by the sky as far as the point is open to it.
#pragma once

#include "tools/artgen/GradientNoise.h"
#include "tools/artgen/Island.h"

// The light at a point: the light source's irradiance and direction, the sky's, and any cloud shadow; and, for
// the rim that the bright sky toward the light draws round an outline, the unit direction the point is seen
// along and the sky's radiance low toward the light (zero: no rim).
struct LightAt {
    Vec3 rgbSun;
    Vec3 dirLight;
    Vec3 rgbAmbient;
    double dCloudShadow = 1;
    Vec3 dirView;
    Vec3 rgbGlow;
};

class LandShader {
public:
    explicit LandShader(uint32_t uSeed) : m_nTone(uSeed * 19 + 5) {}

    // Radiance leaving the island at the point pos (on its surface) toward the eye.
    Vec3 Shade(const Island& island, const Vec3& pos, const LightAt& light) const;
    // The albedo alone; *pdCover is how much of it is tree crowns, *pdRock how much bare rock.
    Vec3 Albedo(const Island& island, const Vec3& pos, double* pdCover, double* pdRock) const;

private:
    GradientNoise m_nTone;
};
