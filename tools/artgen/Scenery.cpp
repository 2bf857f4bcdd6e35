// Scenery.cpp — each island gridded finely enough that a cell is about half a pixel where it comes nearest.
#include "tools/artgen/Scenery.h"

#include <algorithm>
#include <cmath>

// Places every island of the recipe in the world and answers questions about them for rays and for
// the sea. The constructor grids each island once; afterwards the const methods only read those
// grids. Shadowed is a Trace toward the light, and Shade takes the hit that a successful Trace
// filled in.
Scenery::Scenery(const SceneRecipe& recipe, const Camera& camera, const Vec3& dirLight)
    : m_shader(recipe.uSeed), m_dNearDepth(recipe.sea.dNearDepth), m_dNearFalloff(recipe.sea.dNearFalloff),
      m_nFloor(recipe.uSeed * 29 + 3)
{
    for (const IslandRecipe& is : recipe.vIslands) {
        double dCx = camera.WorldX(is.dScreenX, is.dDistance), dCz = is.dDistance;
        double dExtent = LandForm(is, dCx, dCz).Extent();
        double dNearest = std::max(60.0, std::hypot(dCx, dCz) - dExtent);
        // At focal 700 an island 3500 m off gets 3 m cells; one nearer than about 467 m gets the
        // 0.4 m minimum.
        double dCell = std::max(0.4, std::min(40.0, 0.6 * dNearest / camera.Focal()));
        m_vIslands.push_back(std::make_unique<Island>(is, dCx, dCz, dCell, dirLight));
    }
}

bool Scenery::Trace(const Vec3& o, const Vec3& d, double dMax, LandHit* pHit) const
{
    bool bHit = false;
    for (const auto& p : m_vIslands) {
        double t;
        if (p->Intersect(o, d, dMax, &t)) {
            // Shortening the ray makes a later island count only if nearer, so their order is
            // free. On a miss pHit stays untouched.
            dMax = t;
            pHit->pIsland = p.get();
            pHit->dT = t;
            pHit->pos = o + d * t;
            bHit = true;
        }
    }
    return bHit;
}

Vec3 Scenery::Shade(const LandHit& hit, const LightAt& light) const
{
    return m_shader.Shade(*hit.pIsland, hit.pos, light);
}

double Scenery::Depth(double x, double z) const
{
    double d = 1e9;
    if (m_dNearDepth > 0) {
        // A sandy floor near the eye with hollows and banks, falling away into the deep.
        double dRange = std::hypot(x, z) / m_dNearFalloff;
        double dBanks = 1.0 + 0.6 * m_nFloor.Fbm(x / 40.0, z / 40.0, 4);
        // With depth 0.8 and falloff 45, before the banks: about 2.2 m at 45 m, 44 m at 90 m.
        d = m_dNearDepth * dBanks * std::exp(dRange * dRange);
    }
    for (const auto& p : m_vIslands)
        if (p->Contains(x, z))
            d = std::min(d, std::max(0.0, -p->Ground(x, z)));
    return d;
}

bool Scenery::Shadowed(const Vec3& pos, const Vec3& dirLight) const
{
    if (dirLight.y <= 0)
        return true;
    LandHit hit;
    return Trace(pos + Vec3{0, 0.05, 0}, dirLight, 40000.0, &hit);
}
