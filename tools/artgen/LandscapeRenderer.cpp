// LandscapeRenderer.cpp — the order of work for one picture, and the path of one sample: the nearest of
// island, sea and sky along the ray, on a sea that curves away so that the horizon is a true one.
#include "tools/artgen/LandscapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Camera.h"
#include "tools/artgen/Parallel.h"
#include "tools/artgen/Scenery.h"
#include "tools/artgen/SeaShader.h"
#include "tools/artgen/SkyBuffer.h"
#include "tools/artgen/SkyModel.h"
#include "tools/artgen/ToneMapper.h"

namespace {
const double kEarth = 6360e3;
// Each pixel takes 2 x 2 samples; where they differ clearly (an outline, glitter) 4 x 4 more.
const int kBaseSamples = 2, kFineSamples = 4;
const int kShadowCell = 4; // cloud shadows are smooth: one value per 4 x 4 pixels

// Distance along d from the eye (height dEye) to the curved sea, or -1 when the ray passes above it.
double SeaDistance(double dEye, const Vec3& d)
{
    if (d.y >= 0)
        return -1;
    double a = (1.0 - d.y * d.y) / (2.0 * kEarth), b = d.y, c = dEye;
    double dDisc = b * b - 4 * a * c;
    if (dDisc < 0)
        return -1;
    return (-b - std::sqrt(dDisc)) / (2 * a);
}

struct Scene {
    Scene(const SceneRecipe& recipe, int iWidth, int iHeight)
        : camera(recipe.camera, iWidth), sky(recipe, recipe.camera.dFocal),
          scenery(recipe, camera, sky.Air().LightDir()),
          skyBuffer(sky, camera, -80, iWidth + 80,
                    std::min(0, static_cast<int>(2 * recipe.camera.dHorizonY) - iHeight) - 120,
                    static_cast<int>(recipe.camera.dHorizonY) + 3),
          sea(recipe, camera, sky, skyBuffer, scenery)
    {
    }

    // Where the centre ray of a pixel meets land or sea, for the cloud shadow there; false for sky.
    bool SurfacePoint(double x, double y, Vec3* pPos) const
    {
        Vec3 d = camera.Ray(x, y);
        double tSea = SeaDistance(camera.Height(), d);
        LandHit hit;
        if (scenery.Trace(camera.Eye(), d, tSea > 0 ? tSea : 60000.0, &hit)) {
            *pPos = hit.pos;
            return true;
        }
        if (tSea <= 0)
            return false;
        *pPos = camera.Eye() + d * tSea;
        pPos->y = 0;
        return true;
    }

    Vec3 Sample(double x, double y, double dCloudShadow) const
    {
        Vec3 d = camera.Ray(x, y), eye = camera.Eye();
        double tSea = SeaDistance(camera.Height(), d);
        LandHit hit;
        const Atmosphere& air = sky.Air();
        if (scenery.Trace(eye, d, tSea > 0 ? tSea : 60000.0, &hit)) {
            LightAt light{air.Light(std::max(0.0, hit.pos.y)),
                          air.LightDir(),
                          skyBuffer.Ambient(),
                          dCloudShadow,
                          d,
                          air.Haze(air.LightDir())};
            Vec3 c = scenery.Shade(hit, light);
            return Lerp(air.Haze(d), c, sky.Clearness(d, hit.dT, hit.pos.y));
        }
        if (tSea > 0) {
            Vec3 pos = eye + d * tSea;
            pos.y = 0;
            Vec3 c = sea.Shade(pos, d, tSea, dCloudShadow);
            return Lerp(air.Haze(d), c, sky.Clearness(d, tSea, 0.0));
        }
        return skyBuffer.At(d, x, y);
    }

    Camera camera;
    SkyModel sky;
    Scenery scenery;
    SkyBuffer skyBuffer;
    SeaShader sea;
};
} // namespace

Picture LandscapeRenderer::Paint(int iWidth, int iHeight) const
{
    Scene scene(m_recipe, iWidth, iHeight);
    // Cloud shadows on a coarse grid of screen points.
    int iSw = iWidth / kShadowCell + 2, iSh = iHeight / kShadowCell + 2;
    std::vector<double> vShadow(static_cast<size_t>(iSw) * iSh, 1.0);
    if (!m_recipe.vClouds.empty())
        ParallelFor(iSh, [&](int j) {
            for (int i = 0; i < iSw; ++i) {
                Vec3 pos;
                if (scene.SurfacePoint(i * kShadowCell + 0.5, j * kShadowCell + 0.5, &pos))
                    vShadow[static_cast<size_t>(j) * iSw + i] = scene.sky.CloudShadow(pos);
            }
        });
    auto shadowAt = [&](double x, double y) {
        double fx = std::min(iSw - 1.001, x / kShadowCell), fy = std::min(iSh - 1.001, y / kShadowCell);
        int i = static_cast<int>(fx), j = static_cast<int>(fy);
        double tx = fx - i, ty = fy - j;
        const double* p = &vShadow[static_cast<size_t>(j) * iSw + i];
        return (p[0] * (1 - tx) + p[1] * tx) * (1 - ty) + (p[iSw] * (1 - tx) + p[iSw + 1] * tx) * ty;
    };
    std::vector<Vec3> vImage(static_cast<size_t>(iWidth) * iHeight);
    ParallelFor(iHeight, [&](int y) {
        for (int x = 0; x < iWidth; ++x) {
            auto grid = [&](int n, double* pdMin, double* pdMax) {
                Vec3 sum;
                for (int sj = 0; sj < n; ++sj)
                    for (int si = 0; si < n; ++si) {
                        double sx = x + (si + 0.5) / n, sy = y + (sj + 0.5) / n;
                        Vec3 c = scene.Sample(sx, sy, shadowAt(sx, sy));
                        double l = Luminance(c);
                        *pdMin = std::min(*pdMin, l);
                        *pdMax = std::max(*pdMax, l);
                        sum += c;
                    }
                return sum;
            };
            double dMin = 1e30, dMax = -1e30;
            Vec3 sum = grid(kBaseSamples, &dMin, &dMax);
            int iCount = kBaseSamples * kBaseSamples;
            double dMean = 0.5 * (dMin + dMax);
            if (dMax - dMin > 0.01 + 0.08 * dMean) {
                sum += grid(kFineSamples, &dMin, &dMax);
                iCount += kFineSamples * kFineSamples;
            }
            vImage[static_cast<size_t>(y) * iWidth + x] = sum * (1.0 / iCount);
        }
    });
    return ToneMapper(m_recipe.grade, m_recipe.uSeed).Map(vImage, iWidth, iHeight);
}
