// SeaShader.h — the colour of the sea at a point: the sky and the islands mirrored in the waves (more of
// them at grazing angles), the water's own colour over the deep and the shallows, the glitter of the
// light on the waves, and foam.
#pragma once

#include "tools/artgen/Scenery.h"
#include "tools/artgen/Sea.h"
#include "tools/artgen/SkyBuffer.h"
#include "tools/artgen/SkyModel.h"

class SeaShader {
public:
    SeaShader(const SceneRecipe& recipe, const Camera& camera, const SkyModel& sky, const SkyBuffer& skyBuffer,
              const Scenery& scenery);

    // Radiance toward the eye from the sea at pos, seen along the unit direction d from dDistance away;
    // dCloudShadow is the fraction of the light the clouds let through there.
    Vec3 Shade(const Vec3& pos, const Vec3& d, double dDistance, double dCloudShadow) const;

private:
    Vec3 Reflection(const Vec3& pos, const Vec3& r, double dCloudShadow) const;

    Sea m_sea;
    const Camera& m_camera;
    const SkyModel& m_sky;
    const SkyBuffer& m_skyBuffer;
    const Scenery& m_scenery;
    Vec3 m_dirLight;
};
