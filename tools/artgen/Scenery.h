// Scenery.h — the islands of one picture placed in front of the camera, with what rays need of them:
// the nearest island a ray meets, its colour there, the depth of the water over their shores, and
// whether they stand between a point and the light.
#pragma once

#include <memory>
#include <vector>

#include "tools/artgen/Camera.h"
#include "tools/artgen/Island.h"
#include "tools/artgen/LandShader.h"

struct LandHit {
    const Island* pIsland = nullptr;
    double dT = 0;
    Vec3 pos;
};

class Scenery {
public:
    Scenery(const SceneRecipe& recipe, const Camera& camera, const Vec3& dirLight);

    // The nearest island along the ray from o in the unit direction d, closer than dMax.
    bool Trace(const Vec3& o, const Vec3& d, double dMax, LandHit* pHit) const;
    Vec3 Shade(const LandHit& hit, const LightAt& light) const;
    // Depth of the sea over the ground at (x, z); large away from every island.
    double Depth(double x, double z) const;
    // True when an island blocks the light from the point pos.
    bool Shadowed(const Vec3& pos, const Vec3& dirLight) const;

private:
    std::vector<std::unique_ptr<Island>> m_vIslands;
    LandShader m_shader;
    double m_dNearDepth, m_dNearFalloff;
    GradientNoise m_nFloor;
};
