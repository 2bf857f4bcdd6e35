// Atmosphere.cpp — the scattering integrals, tabulated once per picture and read back with bilinear
// interpolation; the phase functions are applied per direction so the glow round the sun stays sharp.
#include "tools/artgen/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.14159265358979;
// Positions are in metres from the Earth's centre, so altitude is the vector's length minus
// kEarth; the air ends 80 km up.
const double kEarth = 6360e3, kTop = 6440e3;
const double kScaleR = 8000, kScaleM = 1200;
const double kElevMin = -0.03;
const int kLightTable = 257;
const double kLightStep = 50;

// Distance along dir from pos (inside the sphere) to where it leaves the sphere of radius dR.
double ExitDistance(const Vec3& pos, const Vec3& dir, double dR)
{
    // Solves the ray-sphere quadratic for a unit dir. From inside, c is negative, so the root with
    // plus is the one ahead.
    double b = Dot(pos, dir), c = Dot(pos, pos) - dR * dR;
    double d = b * b - c;
    return d > 0 ? -b + std::sqrt(d) : 0;
}

// True when the ray from pos along dir meets the ground.
bool HitsGround(const Vec3& pos, const Vec3& dir, double* pdDistance)
{
    double b = Dot(pos, dir), c = Dot(pos, pos) - kEarth * kEarth;
    double d = b * b - c;
    // A negative d misses the sphere and a positive b climbs away from it. From below the surface
    // the near root is negative, which also counts as no hit.
    if (d < 0 || b > 0)
        return false;
    double t = -b - std::sqrt(d);
    if (t < 0)
        return false;
    if (pdDistance)
        *pdDistance = t;
    return true;
}

double PhaseRayleigh(double mu)
{
    return 3.0 / (16.0 * kPi) * (1.0 + mu * mu);
}
double PhaseMie(double mu, double g)
{
    double g2 = g * g;
    // With g = 0 this reduces to PhaseRayleigh; as g nears 1 the light gathers round mu = 1.
    return 3.0 / (8.0 * kPi) * (1.0 - g2) * (1.0 + mu * mu) / ((2.0 + g2) * std::pow(1.0 + g2 - 2.0 * g * mu, 1.5));
}

double Elevation(double v)
{
    // Squaring v packs rows near the horizon, where the sky changes fastest: v = 0.5 gives 0.37
    // rad, so half the rows lie below about 21 degrees.
    return kElevMin + (kPi / 2 - kElevMin) * v * v;
}
double ElevationIndex(double e)
{
    // Inverse of Elevation. Directions under kElevMin clamp to row 0 instead of taking the root of
    // a negative number.
    return std::sqrt(std::max(0.0, (e - kElevMin) / (kPi / 2 - kElevMin)));
}
} // namespace

// The order matters: Integrate needs the light, eye height and coefficients set by the
// initialisers, and the ambient sum calls Sky, which reads the finished sky tables.
Atmosphere::Atmosphere(const AtmosphereRecipe& recipe, const LightRecipe& light, double dEyeHeight)
    : m_recipe(recipe), m_dirLight(Direction(light.dAzimuth, light.dElevation)), m_dIntensity(light.dIntensity),
      m_dEyeHeight(std::max(1.0, dEyeHeight)), m_rgbBetaR{5.802e-6, 13.558e-6, 33.1e-6},
      m_rgbBetaM{3.996e-6 * recipe.dMie, 3.996e-6 * recipe.dMie, 3.996e-6 * recipe.dMie},
      m_rgbBetaO{0.650e-6 * recipe.dOzone, 1.881e-6 * recipe.dOzone, 0.085e-6 * recipe.dOzone}, m_iAz(48), m_iEl(96)
{
    m_vRayleigh.resize(static_cast<size_t>(m_iAz) * m_iEl);
    m_vMie.resize(m_vRayleigh.size());
    // The table's azimuths run from the light's own (0) to the opposite side, closer together near it.
    for (int j = 0; j < m_iEl; ++j) {
        double e = Elevation(j / (m_iEl - 1.0));
        for (int i = 0; i < m_iAz; ++i) {
            // Half a turn is enough because the sky is symmetric about the light's vertical plane.
            // Column 1 is only 0.08 degrees from the light.
            double u = i / (m_iAz - 1.0), a = kPi * u * u;
            double la = std::atan2(m_dirLight.x, m_dirLight.z) + a;
            Vec3 dir{std::sin(la) * std::cos(e), std::sin(e), std::cos(la) * std::cos(e)};
            Integrate(dir, &m_vRayleigh[j * m_iAz + i], &m_vMie[j * m_iAz + i]);
        }
    }
    for (int k = 0; k < kLightTable; ++k) {
        Vec3 pos{0, kEarth + k * kLightStep + 0.5, 0};
        if (HitsGround(pos, m_dirLight, nullptr)) {
            // A black entry keeps index k equal to altitude k * 50 m.
            m_vLightByAltitude.push_back(Vec3{});
            continue;
        }
        Vec3 tau = OpticalDepth(pos, m_dirLight, ExitDistance(pos, m_dirLight, kTop), 48);
        m_vLightByAltitude.push_back(Exp(tau * -1.0) * m_dIntensity);
    }
    for (int k = 0; k < 256; ++k) {
        double e = Elevation(k / 255.0);
        // One azimuth serves all, since the air is the same in every direction round the vertical.
        Vec3 dir{0, std::sin(e), std::cos(e)};
        Vec3 pos{0, kEarth + m_dEyeHeight, 0};
        if (HitsGround(pos, dir, nullptr)) {
            m_vViewByElevation.push_back(Vec3{});
            continue;
        }
        m_vViewByElevation.push_back(Exp(OpticalDepth(pos, dir, ExitDistance(pos, dir, kTop), 48) * -1.0));
    }
    // Ambient: the sky integrated over the upper hemisphere with the cosine weight, over pi.
    Vec3 sum;
    const int kRings = 16, kSectors = 32;
    for (int j = 0; j < kRings; ++j) {
        // sin(e) is the cosine weight and cos(e) narrows the rings toward the zenith. The weights
        // sum to about pi, so a uniform sky gives back its own radiance.
        double e = (j + 0.5) / kRings * kPi / 2,
               dW = std::cos(e) * std::sin(e) * (kPi / 2 / kRings) * (2 * kPi / kSectors);
        for (int i = 0; i < kSectors; ++i) {
            double a = (i + 0.5) / kSectors * 2 * kPi;
            sum += Sky(Vec3{std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)}) * dW;
        }
    }
    m_rgbAmbient = sum * (1.0 / kPi);
}

Vec3 Atmosphere::Extinction(double h) const
{
    double dR = std::exp(-h / kScaleR), dM = std::exp(-h / kScaleM);
    // Ozone forms a layer: full at 25 km, half at 17.5 km, none below 10 km or above 40 km.
    double dO = std::max(0.0, 1.0 - std::fabs(h - 25000.0) / 15000.0);
    return m_rgbBetaR * dR + m_rgbBetaM * (1.11 * dM) + m_rgbBetaO * dO;
}

Vec3 Atmosphere::OpticalDepth(const Vec3& pos, const Vec3& dir, double dLength, int iSteps) const
{
    Vec3 tau;
    for (int i = 0; i < iSteps; ++i) {
        // Squared spacing puts short steps near pos: with 12 steps the first covers 1/144 of the
        // path and the last 23/144.
        double t0 = dLength * (i / static_cast<double>(iSteps)) * (i / static_cast<double>(iSteps));
        double t1 = dLength * ((i + 1.0) / iSteps) * ((i + 1.0) / iSteps);
        Vec3 p = pos + dir * (0.5 * (t0 + t1));
        tau += Extinction(Length(p) - kEarth) * (t1 - t0);
    }
    return tau;
}

void Atmosphere::Integrate(const Vec3& dir, Vec3* pRayleigh, Vec3* pMie) const
{
    Vec3 pos{0, kEarth + m_dEyeHeight, 0};
    double dLen = ExitDistance(pos, dir, kTop), dGround;
    if (HitsGround(pos, dir, &dGround))
        dLen = dGround;
    const int kSteps = 32;
    Vec3 sumR, sumM, tauView;
    for (int i = 0; i < kSteps; ++i) {
        double t0 = dLen * (i / double(kSteps)) * (i / double(kSteps));
        double t1 = dLen * ((i + 1.0) / kSteps) * ((i + 1.0) / kSteps);
        double ds = t1 - t0;
        Vec3 p = pos + dir * (0.5 * (t0 + t1));
        double h = Length(p) - kEarth;
        Vec3 ext = Extinction(h);
        // Half a step's extinction reaches the midpoint, where the light is sampled. The full step
        // is added before the shadow test because air in the Earth's shadow still dims what lies
        // behind it.
        Vec3 tauHere = tauView + ext * (0.5 * ds);
        tauView += ext * ds;
        if (HitsGround(p, m_dirLight, nullptr))
            continue;
        Vec3 tauLight = OpticalDepth(p, m_dirLight, ExitDistance(p, m_dirLight, kTop), 12);
        Vec3 t = Exp((tauHere + tauLight) * -1.0);
        sumR += t * (std::exp(-h / kScaleR) * ds);
        sumM += t * (std::exp(-h / kScaleM) * ds);
    }
    *pRayleigh = sumR * m_rgbBetaR * m_dIntensity;
    *pMie = sumM * m_rgbBetaM * m_dIntensity;
}

Vec3 Atmosphere::Sky(const Vec3& dir) const
{
    double e = std::asin(std::max(-1.0, std::min(1.0, dir.y)));
    // remainder wraps the difference across the ±180 degree seam: 170 and -170 degrees are 20
    // apart, not 340.
    double a = std::fabs(std::remainder(std::atan2(dir.x, dir.z) - std::atan2(m_dirLight.x, m_dirLight.z), 2 * kPi));
    // The square root undoes the constructor's squared azimuths: 45 degrees gives 23.5, midway
    // between columns 23 and 24.
    double fu = std::sqrt(a / kPi) * (m_iAz - 1), fv = ElevationIndex(e) * (m_iEl - 1);
    fv = std::min(fv, m_iEl - 1.0);
    // Stopping one short of the last row and column keeps the +1 neighbours in range; at the edge
    // the weight becomes 1.
    int iu = std::min(static_cast<int>(fu), m_iAz - 2), iv = std::min(static_cast<int>(fv), m_iEl - 2);
    double tu = fu - iu, tv = fv - iv;
    auto at = [&](const std::vector<Vec3>& v) {
        Vec3 a0 = Lerp(v[iv * m_iAz + iu], v[iv * m_iAz + iu + 1], tu);
        Vec3 a1 = Lerp(v[(iv + 1) * m_iAz + iu], v[(iv + 1) * m_iAz + iu + 1], tu);
        return Lerp(a0, a1, tv);
    };
    double mu = Dot(dir, m_dirLight);
    Vec3 c = at(m_vRayleigh) * PhaseRayleigh(mu) + at(m_vMie) * PhaseMie(mu, m_recipe.dMieG);
    return c * m_recipe.rgbSkyTint;
}

Vec3 Atmosphere::Light(double dAltitude) const
{
    // The cap of 255.999 keeps i + 1 within the table, so higher points get practically the top
    // entry. 1230 m gives 24.6: entry 24 blended 0.6 toward 25.
    double f = std::max(0.0, std::min(dAltitude / kLightStep, kLightTable - 1.001));
    int i = static_cast<int>(f);
    return Lerp(m_vLightByAltitude[i], m_vLightByAltitude[i + 1], f - i);
}

Vec3 Atmosphere::ViewTransmittance(const Vec3& dir) const
{
    double e = std::asin(std::max(-1.0, std::min(1.0, dir.y)));
    double f = std::min(ElevationIndex(e) * 255.0, 254.999);
    int i = static_cast<int>(f);
    return Lerp(m_vViewByElevation[i], m_vViewByElevation[i + 1], f - i);
}

Vec3 Atmosphere::Haze(const Vec3& dir) const
{
    double dH = std::hypot(dir.x, dir.z);
    // Samples the sky about 1.1 degrees above the horizon whatever the height of dir; 0.9998 and
    // 0.02 keep the vector at unit length.
    return Sky(Vec3{dir.x / dH * 0.9998, 0.02, dir.z / dH * 0.9998});
}
