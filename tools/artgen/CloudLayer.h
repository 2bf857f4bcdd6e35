// CloudLayer.h — one layer of clouds as a volume: density from noise shaped by the kind of cloud, lit by
// the light through the cloud itself (dark cores, bright edges toward the sun), by forward scattering
// (silver linings) and by the sky; cirrus is a thin sheet with the same light.
#pragma once

#include "tools/artgen/Atmosphere.h"
#include "tools/artgen/GradientNoise.h"

struct CloudSample {
    Vec3 rgbLight;             // light the layer sends toward the eye along the ray
    double dTransmittance = 1; // how much of what lies behind still shows
    double dDistance = 0;      // where along the ray the layer's light mostly comes from
};

class CloudLayer {
public:
    CloudLayer(const CloudLayerRecipe& recipe, const Atmosphere& air);

    double Base() const { return m_recipe.dBase; }
    // The layer along the ray from the eye (altitude dEyeHeight) in the unit direction dir; dPixel is the
    // angle of a pixel, so that detail finer than a pixel is left out, and dJitter in [0, 1) shifts the
    // steps so that their pattern turns into fine noise instead of bands.
    CloudSample Trace(double dEyeHeight, const Vec3& dir, double dPixel, double dJitter) const;
    // Fraction of the light that comes through the layer to the point pos (x, altitude, z) below it.
    double Shadow(const Vec3& pos) const;
    // About how much of the clear sky's light still reaches the ground under the layer.
    double SkyShare() const;

private:
    double Coverage(double x, double z) const;
    double Density(double x, double dAltitude, double z, double dCoverage, int iOctaves) const;
    double LightDepth(double x, double dAltitude, double z, int iOctaves) const;
    CloudSample TraceSheet(double dEyeHeight, const Vec3& dir) const;
    // Rain falling from the layer's base, between the eye and the base along the ray.
    void TraceRain(const Vec3& eye, const Vec3& dir, double t1, double dJitter, CloudSample* pOut) const;

    CloudLayerRecipe m_recipe;
    const Atmosphere& m_air;
    GradientNoise m_nShape, m_nDetail;
    Vec3 m_dirLight;
    double m_dCos, m_dSin; // the stretch direction
    static const int kQuantiles = 65;
    double m_aQuantile[kQuantiles]; // the normal quantile of 1 - coverage, for coverage 0 to 1
};
