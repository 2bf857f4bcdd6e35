// CloudLayer.cpp — ray marching through the layer on a curved Earth: the layer is the shell between two
// altitudes, so toward the horizon the clouds crowd together and fade into the haze, as they do.
#include "tools/artgen/CloudLayer.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Raster.h"

namespace {
const double kPi = 3.14159265358979;
const double kEarth = 6360e3;
const double kMaxDistance = 90e3;

double ExitDistance(const Vec3& pos, const Vec3& dir, double dR)
{
    double b = Dot(pos, dir), c = Dot(pos, pos) - dR * dR;
    double d = b * b - c;
    return d > 0 ? -b + std::sqrt(d) : 0;
}

// The z with Phi(z) = p for the standard normal distribution, by Newton steps on erf.
double NormalQuantile(double p)
{
    p = std::max(1e-4, std::min(1.0 - 1e-4, p));
    double z = 0;
    for (int i = 0; i < 30; ++i) {
        double f = 0.5 * (1.0 + std::erf(z / std::sqrt(2.0))) - p;
        double d = std::exp(-0.5 * z * z) / std::sqrt(2.0 * kPi);
        z -= f / d;
    }
    return z;
}

double PhaseHg(double mu, double g)
{
    double d = 1.0 + g * g - 2.0 * g * mu;
    return (1.0 - g * g) / (4.0 * kPi * d * std::sqrt(d));
}
} // namespace

CloudLayer::CloudLayer(const CloudLayerRecipe& recipe, const Atmosphere& air)
    : m_recipe(recipe), m_air(air), m_nShape(recipe.uSeed * 13 + 1), m_nDetail(recipe.uSeed * 13 + 2),
      m_dirLight(air.LightDir()), m_dCos(std::cos(recipe.dStretchAngle * kPi / 180)),
      m_dSin(std::sin(recipe.dStretchAngle * kPi / 180))
{
    for (int i = 0; i < kQuantiles; ++i)
        m_aQuantile[i] = NormalQuantile(1.0 - i / (kQuantiles - 1.0));
}

// Positive inside the cloud columns: about how far above the threshold of the layer's coverage.
double CloudLayer::Coverage(double x, double z) const
{
    double dCover = m_recipe.dCoverage;
    if (m_recipe.dCoverageFar >= 0)
        dCover += (m_recipe.dCoverageFar - dCover) * SmoothStep(0.0, m_recipe.dFarDistance, std::hypot(x, z));
    x += m_recipe.dOffsetX;
    z += m_recipe.dOffsetZ;
    double u = (x * m_dCos + z * m_dSin) / (m_recipe.dScale * m_recipe.dStretch);
    double v = (-x * m_dSin + z * m_dCos) / m_recipe.dScale;
    // The noise is spread about normally round 0 with a deviation of 0.2: the threshold at the quantile
    // leaves about dCover of the plane inside clouds.
    double c = m_nShape.Fbm(u, v, 3, 0.5);
    double f = Clamp01(dCover) * (kQuantiles - 1);
    int i = std::min(kQuantiles - 2, static_cast<int>(f));
    double q = m_aQuantile[i] + (m_aQuantile[i + 1] - m_aQuantile[i]) * (f - i);
    return (c - 0.2 * q) / 0.5;
}

double CloudLayer::Density(double x, double dAltitude, double z, double w, int iOctaves) const
{
    double hr = (dAltitude - m_recipe.dBase) / (m_recipe.dTop - m_recipe.dBase);
    if (hr <= 0 || hr >= 1)
        return 0;
    double f;
    switch (m_recipe.eKind) {
    case CLOUD_CUMULUS: {
        // Heaps: each level holds the part of the cell that is strong enough for it, so the cloud
        // narrows upward into a dome over a flat base.
        f = std::min(w - 0.05 - 0.8 * hr * hr, hr * 3.0);
        break;
    }
    case CLOUD_STRATOCUMULUS:
        f = 0.45 * std::min(1.0, w) - std::fabs(hr - 0.45) * 0.9;
        break;
    default: { // storm deck: a lumpy base, tops that fall off toward the breaks
        double dLumps = 0.15 * m_nShape.Fbm(x / (m_recipe.dScale * 0.3), z / (m_recipe.dScale * 0.3), 3);
        f = std::min(w * 1.2, std::min((hr - 0.1 - dLumps) * 3.0, (1.0 - hr) * 1.5 - 0.3 * (1.0 - std::min(1.0, w))));
        break;
    }
    }
    if (f < -0.3)
        return 0;
    double s = 1.0 / (m_recipe.dScale * 0.16);
    x += m_recipe.dOffsetX;
    z += m_recipe.dOffsetZ;
    double n = m_nDetail.Fbm(x * s, dAltitude * s * 1.3, z * s, iOctaves, 0.5);
    f += 0.4 * n - 0.04;
    return m_recipe.dDensity * SmoothStep(0.0, 0.3, f);
}

double CloudLayer::LightDepth(double x, double dAltitude, double z, int iOctaves) const
{
    // Toward the light, to where its path leaves the layer (never further than a few thicknesses), in steps
    // that lengthen with distance: the near cloud matters most.
    static const double kSteps[6] = {0.02, 0.05, 0.09, 0.15, 0.25, 0.44};
    double dThick = m_recipe.dTop - m_recipe.dBase;
    double dOut = m_dirLight.y > 0.02 ? (m_recipe.dTop - dAltitude) / m_dirLight.y
                                      : (m_dirLight.y < -0.02 ? (dAltitude - m_recipe.dBase) / -m_dirLight.y : 1e9);
    double dLength = std::max(0.1 * dThick, std::min(dOut, 4.0 * dThick));
    double s = 0, tau = 0;
    for (double k : kSteps) {
        double ds = k * dLength;
        double sm = s + 0.5 * ds;
        double px = x + m_dirLight.x * sm, pa = dAltitude + m_dirLight.y * sm, pz = z + m_dirLight.z * sm;
        double w = Coverage(px, pz);
        if (w > -0.6)
            tau += Density(px, pa, pz, w, iOctaves) * ds;
        s += ds;
    }
    return tau;
}

CloudSample CloudLayer::TraceSheet(double dEyeHeight, const Vec3& dir) const
{
    CloudSample out;
    Vec3 eye{0, kEarth + dEyeHeight, 0};
    double t = ExitDistance(eye, dir, kEarth + m_recipe.dBase);
    if (t <= 0 || t > 2.0 * kMaxDistance)
        return out;
    Vec3 p = eye + dir * t;
    double x = p.x + m_recipe.dOffsetX, z = p.z + m_recipe.dOffsetZ;
    double u = (x * m_dCos + z * m_dSin) / (m_recipe.dScale * m_recipe.dStretch);
    double v = (-x * m_dSin + z * m_dCos) / m_recipe.dScale;
    // Streaks: noise drawn out along the wind, warped so the strands curl.
    double dWarp = m_nDetail.Fbm(u * 0.7, v * 0.7, 3);
    double n = 0.5 + m_nShape.Fbm(u + dWarp * 0.3, v + dWarp * 0.7, 6, 0.6);
    double dThreshold = 0.92 - 0.84 * m_recipe.dCoverage;
    double dMask = SmoothStep(dThreshold, dThreshold + 0.3, n);
    if (dMask <= 0)
        return out;
    double tau = m_recipe.dDensity * dMask;
    double mu = Dot(dir, m_dirLight);
    Vec3 rgbSun = m_air.Light(m_recipe.dBase);
    Vec3 s = rgbSun * (0.75 * PhaseHg(mu, 0.7) + 0.25 * PhaseHg(mu, -0.2)) * 1.5 + m_air.Ambient() * 0.6;
    out.dTransmittance = std::exp(-tau);
    out.rgbLight = s * (1.0 - out.dTransmittance);
    out.dDistance = t;
    return out;
}

void CloudLayer::TraceRain(const Vec3& eye, const Vec3& dir, double t1, double dJitter, CloudSample* pOut) const
{
    // Shafts under the strongest parts of the deck, leaning with the wind, thinning toward the sea.
    const int kSteps = 24;
    double dt = std::min(t1, 30000.0) / kSteps, dT = 1.0;
    Vec3 rgbLight = m_air.Ambient() * 0.5 + m_air.Light(0.0) * 0.03;
    for (int i = 0; i < kSteps && dT > 0.02; ++i) {
        double t = (i + dJitter) * dt;
        Vec3 p = eye + dir * t;
        double dAlt = Length(p) - kEarth;
        if (dAlt >= m_recipe.dBase)
            break;
        double x = p.x + dAlt * 0.35, z = p.z;
        double w = Coverage(x, z);
        double dShaft = SmoothStep(0.5, 1.0, w) * SmoothStep(0.0, 0.25, m_nDetail.Fbm(x / 700.0, z / 700.0, 3) + 0.1);
        if (dShaft <= 0)
            continue;
        dShaft *= 0.7 + 0.3 * m_nDetail.Fbm(x / 60.0, dAlt / 900.0, z / 60.0, 2);
        double dSigma = m_recipe.dRain * dShaft * SmoothStep(0.0, 0.4 * m_recipe.dBase, dAlt + 0.2 * m_recipe.dBase);
        double dStep = std::exp(-dSigma * dt);
        pOut->rgbLight += rgbLight * (dT * (1.0 - dStep));
        dT *= dStep;
    }
    pOut->dTransmittance *= dT;
}

CloudSample CloudLayer::Trace(double dEyeHeight, const Vec3& dir, double dPixel, double dJitter) const
{
    if (m_recipe.eKind == CLOUD_CIRRUS)
        return TraceSheet(dEyeHeight, dir);
    CloudSample out;
    Vec3 eye{0, kEarth + dEyeHeight, 0};
    double t0 = ExitDistance(eye, dir, kEarth + m_recipe.dBase), t1 = ExitDistance(eye, dir, kEarth + m_recipe.dTop);
    if (m_recipe.dRain > 0)
        TraceRain(eye, dir, t0, dJitter, &out);
    if (t0 >= kMaxDistance)
        return out;
    t1 = std::min(t1, kMaxDistance);
    const int kSteps = 64;
    double dt = (t1 - t0) / kSteps, mu = Dot(dir, m_dirLight);
    // Light that scatters once (strong forward peak, some back), then fainter wider terms for the light that
    // scatters several times inside the cloud.
    double aPhase[3] = {0.8 * PhaseHg(mu, 0.75) + 0.2 * PhaseHg(mu, -0.25), PhaseHg(mu, 0.4), PhaseHg(mu, 0.15)};
    double dT = out.dTransmittance, dWeighted = 0, dTaken = 0;
    Vec3 rgbAmbient = m_air.Ambient();
    // The sky lights a cloud from above: the base of a deep deck gets little of it.
    double dBaseAmbient = m_recipe.eKind == CLOUD_STORM ? 0.1 : (m_recipe.eKind == CLOUD_CUMULUS ? 0.4 : 0.55);
    double dDetail = m_recipe.dScale * 0.16;
    for (int i = 0; i < kSteps && dT > 0.01; ++i) {
        double t = t0 + (i + dJitter) * dt;
        Vec3 p = eye + dir * t;
        double dAlt = Length(p) - kEarth;
        double w = Coverage(p.x, p.z);
        if (w < -0.6)
            continue;
        // Detail finer than a pixel or than the step between samples would only turn into noise.
        double dFootprint = std::max(std::max(1.0, t * dPixel), 0.5 * dt);
        int iOct = std::max(1, std::min(5, static_cast<int>(std::log2(dDetail / (2.0 * dFootprint))) + 1));
        double dSigma = Density(p.x, dAlt, p.z, w, iOct);
        if (dSigma <= 1e-6)
            continue;
        double tau = LightDepth(p.x, dAlt, p.z, std::min(iOct, 2));
        double hr = Clamp01((dAlt - m_recipe.dBase) / (m_recipe.dTop - m_recipe.dBase));
        double dSun = aPhase[0] * std::exp(-tau) + 0.6 * aPhase[1] * std::exp(-tau * 0.25) +
                      0.35 * aPhase[2] * std::exp(-tau * 0.08);
        Vec3 s = m_air.Light(dAlt) * (dSun * 3.0) + rgbAmbient * (dBaseAmbient + (1.2 - dBaseAmbient) * hr);
        double dStepT = std::exp(-dSigma * dt);
        out.rgbLight += s * (dT * (1.0 - dStepT));
        dWeighted += t * dT * (1.0 - dStepT);
        dTaken += dT * (1.0 - dStepT);
        dT *= dStepT;
    }
    out.dTransmittance = dT < 0.01 ? 0.0 : dT;
    out.dDistance = dTaken > 0 ? dWeighted / dTaken : t0 * 0.5;
    return out;
}

double CloudLayer::SkyShare() const
{
    double k = m_recipe.eKind == CLOUD_STORM ? 0.85 : (m_recipe.eKind == CLOUD_CIRRUS ? 0.1 : 0.35);
    return 1.0 - k * Clamp01(m_recipe.dCoverage);
}

double CloudLayer::Shadow(const Vec3& pos) const
{
    if (m_dirLight.y < 0.08)
        return 1.0;
    if (m_recipe.eKind == CLOUD_CIRRUS)
        return 1.0;
    double s0 = (m_recipe.dBase - pos.y) / m_dirLight.y, s1 = (m_recipe.dTop - pos.y) / m_dirLight.y;
    const int kSteps = 6;
    double ds = (s1 - s0) / kSteps, tau = 0;
    for (int i = 0; i < kSteps; ++i) {
        double s = s0 + (i + 0.5) * ds;
        double x = pos.x + m_dirLight.x * s, a = pos.y + m_dirLight.y * s, z = pos.z + m_dirLight.z * s;
        double w = Coverage(x, z);
        if (w > -0.6)
            tau += Density(x, a, z, w, 2) * ds;
    }
    // Light scattered forward through a cloud still reaches the ground: a diffuse transmission that falls
    // off as one over the optical depth (forward-peaked scattering, g about 0.85), not exponentially.
    return 1.0 / (1.0 + 0.11 * tau);
}
