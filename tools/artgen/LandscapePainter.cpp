// LandscapePainter.cpp — the sea picture as a function of the point, sampled 3 x 3 times a pixel.
// Islands are sorted nearest first (lowest waterline), so a nearer island hides a farther one.
#include "tools/artgen/LandscapePainter.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Prng.h"

namespace {
// Paints a stylised sea view by evaluating a colour for each sample point, with y growing downward
// and the frame centred on (400, 300). Paint hands points to Sample, which takes the first island
// covering the point, or else the sky above the horizon or the water below it. Water looks back
// into the island and sky code at a mirrored, wave-shifted point, so reflections match what stands
// above them. The constructor must sort the islands first, because the searches stop at the first
// hit; after that the painting methods only read the style and noise fields.
Rgb Lerp(const Rgb& a, const Rgb& b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Add(const Rgb& a, const Rgb& b, double k) { return Rgb{a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }
Rgb Mul(const Rgb& a, double k) { return Rgb{a.r * k, a.g * k, a.b * k}; }
const Rgb kWhite{1, 1, 1};
}  // namespace

LandscapePainter::LandscapePainter(const LandscapeStyle& style)
    : m_style(style),
      m_nCloud(style.uSeed * 7 + 1),
      m_nLand(style.uSeed * 7 + 2),
      m_nWave(style.uSeed * 7 + 3),
      m_nWave2(style.uSeed * 7 + 4),
      m_dHeight(600) {
    // Islands with equal dBase keep the order the style gave them, the earlier one in front. The
    // index i taken by IslandHeight and IslandColour refers to this sorted list.
    std::stable_sort(m_style.vIslands.begin(), m_style.vIslands.end(),
                     [](const IslandShape& a, const IslandShape& b) { return a.dBase > b.dBase; });
}

double LandscapePainter::CloudDensity(double x, double y) const {
    double h = m_style.dHorizon - y;
    // No cloud at or below the horizon. The 40 added to h below keeps the divisions finite there:
    // cv runs from 9 at h = 0 down to 1 at h = 320.
    if (h <= 0) return 0;
    // Clouds lie on a plane above the sea: toward the horizon they shrink and crowd together.
    double cu = (x - 400.0) / (h + 40.0) * 1.2, cv = 360.0 / (h + 40.0);
    double s = m_style.dCloudScale;
    double n = m_nCloud.Fractal(cu * 1.6 * s + 11.0, cv * 3.2 * s, 6, 0.55);
    double dBroad = m_nCloud.Fractal(cu * 0.35 + 3.0, cv * 0.7, 2);
    n += (dBroad - 0.5) * 0.25;
    // More cover lowers the threshold: 0.66 at cover 0, 0.30 at cover 1. Density then climbs from
    // 0 to 1 over the next 0.13 of noise, which gives soft edges.
    double th = 0.66 - m_style.dCloudCover * 0.36;
    return SmoothStep(th, th + 0.13, n);
}

Rgb LandscapePainter::Disc(double x, double y, double* pdCover) const {
    const LandscapeStyle& s = m_style;
    double d = std::hypot(x - s.dSunX, y - s.dSunY);
    *pdCover = 0;
    // Outside the disc the cover stays 0 and the returned colour carries no meaning, so callers
    // must test *pdCover before blending.
    if (d >= s.dSunRadius) return s.rgbSun;
    *pdCover = 1;
    double t = d / s.dSunRadius;
    // The sun is half white at its centre and pure rgbSun at the rim. The factor 1.3 may push it
    // above 1; Paint clamps at the end.
    if (!s.bMoon) return Mul(Lerp(s.rgbSun, kWhite, 0.5 * (1.0 - t * t)), 1.3);
    // The moon: grey maria from noise, darker toward the limb, and the unlit part of a crescent faint.
    double dMaria = m_nLand.Fractal((x - s.dSunX) * 0.09 + 40, (y - s.dSunY) * 0.09, 4);
    Rgb c = Mul(s.rgbSun, (0.95 - 0.22 * SmoothStep(0.45, 0.65, dMaria)) * (1.0 - 0.18 * t * t));
    if (s.dMoonPhase > 0) {
        // The dark part is a second circle of the same radius, shifted left by the phase and
        // slightly up: phase 1 and radius 20 put it 20 left and 4 up. Points outside that circle
        // are lit, with an edge 1.6 units wide.
        double dShadow = std::hypot(x - (s.dSunX - s.dMoonPhase * s.dSunRadius), y - s.dSunY + 0.2 * s.dSunRadius);
        double dLit = SmoothStep(s.dSunRadius - 0.8, s.dSunRadius + 0.8, dShadow);
        *pdCover = 0.35 + 0.65 * dLit;
        c = Lerp(Mul(s.rgbZenith, 1.6), c, dLit);
    }
    return c;
}

Rgb LandscapePainter::Stars(double x, double y) const {
    if (m_style.dStars <= 0) return Rgb{0, 0, 0};
    const double kCell = 5.0;
    int cx = static_cast<int>(std::floor(x / kCell)), cy = static_cast<int>(std::floor(y / kCell));
    Rgb sum{0, 0, 0};
    // A star's light spills over its cell's border, so the neighbours count too. Leaving out
    // farther cells costs little: 5 units away the halo adds at most about 0.035.
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            uint32_t h = HashInts(i, j, 77, m_style.uSeed);
            // The low 16 bits decide whether the cell has a star, at most 9% of cells when dStars
            // is 1. The upper bits place it, so position does not depend on that choice.
            if ((h & 0xFFFF) > m_style.dStars * 0.09 * 65535) continue;
            double px = (i + ((h >> 16) & 0xFF) / 255.0) * kCell, py = (j + (h >> 24) / 255.0) * kCell;
            // Cubing an even spread makes most stars faint: half of them fall below 0.125.
            double b = std::pow(HashInts(i, j, 78, m_style.uSeed) / 4294967295.0, 3.0);
            double r = 0.45 + 1.1 * b;
            double d2 = (x - px) * (x - px) + (y - py) * (y - py);
            double k = (0.35 + 0.9 * b) * std::exp(-d2 / (r * r * 0.5)) + 0.08 * b * std::exp(-d2 / 30.0);
            double dTint = (HashInts(i, j, 79, m_style.uSeed) & 255) / 255.0;
            sum = Add(sum, Rgb{0.85 + 0.15 * dTint, 0.9, 1.0 - 0.15 * dTint}, k);
        }
    return sum;
}

// Layers go from back to front: gradient, glow, stars, disc, clouds. Callers keep y above the
// horizon, since the horizon glow's exponential would grow beyond it.
Rgb LandscapePainter::Sky(double x, double y, bool bReflected) const {
    const LandscapeStyle& s = m_style;
    double t = Clamp01(y / s.dHorizon);
    Rgb c = Lerp(s.rgbZenith, s.rgbHorizon, std::pow(t, s.dSkyCurve));
    double d = std::hypot(x - s.dSunX, y - s.dSunY);
    double dGlow = s.dGlowStrength * (std::exp(-d / s.dGlowRadius) + 0.35 * std::exp(-d / (s.dGlowRadius * 4.0)));
    dGlow += s.dGlowStrength * 0.45 * std::exp(-(s.dHorizon - y) / 45.0) * std::exp(-std::fabs(x - s.dSunX) / 320.0);
    c = Add(c, s.rgbGlow, dGlow);
    double dFade = 1.0 - SmoothStep(0.55, 1.0, t);
    double dCloud = CloudDensity(x, y) * s.dCloudOpacity;
    c = Add(c, Stars(x, y), dFade * (1.0 - dCloud) * (bReflected ? 0.3 : 1.0));
    double dCover;
    Rgb disc = Disc(x, y, &dCover);
    // Mirrored in the sea the disc breaks up; the glitter carries most of its light there.
    if (bReflected) dCover *= 0.45;
    // The halo is added only where the cover is 0, so d is at least the radius and the exponential
    // peaks at the rim.
    if (dCover > 0) c = Lerp(c, disc, dCover);
    else if (!s.bMoon) c = Add(c, s.rgbSun, 0.5 * std::exp(-(d - s.dSunRadius) / 2.5));
    if (dCloud > 0.001) {
        // Lit where the cloud thins toward the sun; edges near the sun glow.
        double dx = s.dSunX - x, dy = s.dSunY - y, dl = std::max(1.0, std::hypot(dx, dy));
        // Compares the density 7 units nearer the sun. Equal densities give 0.55 lit; 0.5 here
        // against 0.3 there gives 0.87. The minimum of 1 for dl avoids dividing by zero at the
        // sun's centre.
        double dToward = CloudDensity(x + dx / dl * 7.0, y + dy / dl * 7.0);
        double dLit = Clamp01(0.55 + (CloudDensity(x, y) - dToward) * 1.6);
        Rgb cloud = Lerp(s.rgbCloudShade, s.rgbCloudLit, dLit);
        double dNear = std::exp(-d / (s.dGlowRadius * 2.2));
        cloud = Add(cloud, s.rgbGlow, dNear * s.dGlowStrength * 0.9 * (1.0 - 0.6 * dCloud));
        // Distant clouds take the colour of the horizon.
        cloud = Lerp(cloud, s.rgbHorizon, 0.55 * std::exp(-(s.dHorizon - y) / 35.0));
        c = Lerp(c, cloud, dCloud);
    }
    return c;
}

// Height of the outline above dBase in column x, 0 outside the island. Sample, Water and
// IslandColour all use it, so hit test, reflection and shading agree on one shape.
double LandscapePainter::IslandHeight(size_t i, double x) const {
    const IslandShape& is = m_style.vIslands[i];
    double u = (x - is.dCx) / is.dHalfWidth;
    if (std::fabs(u) >= 1.0) return 0;
    // Moves the summit but leaves the shores in place, as the shift vanishes at u = -1 and 1. A
    // skew of 0.3 puts the peak near u = 0.28.
    u = u - is.dSkew * (1.0 - u * u);
    // A strong skew can push u out of range again, for instance to -1.5 at the centre with skew
    // 1.5; pow below needs a positive base.
    if (std::fabs(u) >= 1.0) return 0;
    double dEnv = std::pow(1.0 - u * u, 1.1);
    // Past a half-width of 40 the ridge noise spans 5 units across any island, so wide islands get
    // broader ridges, not more of them.
    double dScale = 1.0 / std::max(40.0, is.dHalfWidth);
    double dRidge = m_nLand.Fractal(x * dScale * 2.5 + is.uSeed * 13.1, 5, 0.5);
    // dHeight is no hard limit: ridge noise of 0.85 gives a factor of 1.1.
    double h = is.dHeight * dEnv * (0.55 + 1.1 * (dRidge - 0.35));
    // Tree canopy roughens the outline of the nearer islands.
    double dCanopy = m_nLand.Fractal(x * 0.16 + is.uSeed * 7.7, 3, 0.6);
    h += (1.0 - is.dHaze) * std::min(7.0, is.dHeight * 0.09) * dCanopy * std::pow(dEnv, 0.3);
    return std::max(0.0, h);
}

Rgb LandscapePainter::IslandColour(size_t i, double x, double y) const {
    const LandscapeStyle& s = m_style;
    const IslandShape& is = s.vIslands[i];
    double h = IslandHeight(i, x);
    double dSlope = (IslandHeight(i, x + 1.5) - IslandHeight(i, x - 1.5)) / 3.0;
    double dSide = s.dSunX >= is.dCx ? 1.0 : -1.0;
    double v = h > 0 ? Clamp01((is.dBase - y) / h) : 0;
    double dBelowTop = y - (is.dBase - h);
    // Near the outline the light follows the outline's slope; lower down it follows the relief of a bumpy
    // surface, so the slopes do not run down the island as stripes.
    double dSil = std::exp(-dBelowTop / 14.0);
    // With the sun to the right, an outline falling to the right faces it and counts as lit; dSide
    // flips this for a sun on the left.
    double dLitSil = std::tanh(-dSlope * dSide * 2.2);
    double dScale = 45.0 / std::max(45.0, is.dHalfWidth * 0.6);
    double dB0 = m_nLand.Fractal(x * 0.04 * dScale + is.uSeed * 3.3, y * 0.06 * dScale, 4);
    double dB1 = m_nLand.Fractal((x + 2.0) * 0.04 * dScale + is.uSeed * 3.3, y * 0.06 * dScale, 4);
    double dLitRelief = std::tanh((dB0 - dB1) * dSide * 45.0);
    double dLit = 0.5 + 0.5 * (dSil * dLitSil + (1.0 - dSil) * 0.85 * dLitRelief);
    double dVeg = m_nLand.Fractal(x * 0.07 + is.uSeed, y * 0.1, 4);
    Rgb c = Lerp(s.rgbVegShade, s.rgbVegLit, Clamp01(dLit * 0.75 + (dVeg - 0.5) * 1.2 + 0.1));
    // Tree crowns: small blobs that darken between them.
    double dCrowns = m_nLand.Fractal(x * 0.35 + is.uSeed * 5.1, y * 0.45, 3);
    c = Mul(c, 0.8 + 0.4 * dCrowns * (1.0 - is.dHaze));
    double dRock = SmoothStep(1.0, 1.8, std::fabs(dSlope)) * SmoothStep(0.45, 0.8, v) * dSil;
    c = Lerp(c, Lerp(Mul(s.rgbRock, 0.7), s.rgbRock, dLit), dRock * 0.7);
    c = Mul(c, 0.78 + 0.22 * v);
    // Backlit rim along the outline when the light source stands low behind.
    double dRim = std::exp(-dBelowTop / 1.6) * std::exp(-std::fabs(x - s.dSunX) / 260.0);
    c = Add(c, s.rgbGlow, dRim * s.dGlowStrength * 0.6);
    double dSand = (1.0 - is.dHaze) * 3.2;
    // Sand is darkest at the waterline and reaches its full tone at the top of the strip. At haze
    // 1 the strip has no height and the test fails, so nothing is divided by zero.
    if (is.dBase - y < dSand) c = Lerp(s.rgbSand, Mul(s.rgbSand, 0.75), Clamp01(1.0 - (is.dBase - y) / dSand));
    // Haze goes on last so that rim, rock and sand fade with distance too. Haze 0.5 with mist 1
    // gives 0.7.
    return Lerp(c, s.rgbHaze, Clamp01(is.dHaze + s.dMist * 0.4 * is.dHaze));
}

Rgb LandscapePainter::Water(double x, double y) const {
    const LandscapeStyle& s = m_style;
    double dy = y - s.dHorizon;
    // Maps the row to a distance so that waves shrink toward the horizon: wz is 200 at dy = 0 and
    // 2 at dy = 198. The added 2 keeps the first finite.
    double wz = 400.0 / (dy + 2.0), wx = (x - 400.0) * wz / 400.0;
    double dNear = 0.3 + 0.7 * SmoothStep(0.0, 40.0, dy);
    double wv = m_nWave.Fractal(wx * 3.0, wz * 12.0, 4, 0.55);
    double wv2 = m_nWave2.Fractal(wx * 2.0 + 5.0, wz * 9.0, 3);
    double dOy = (wv - 0.5) * s.dWaveStrength * (3.0 + dy * 0.14) * dNear;
    double dOx = (wv2 - 0.5) * s.dWaveStrength * (2.0 + dy * 0.06) * dNear;
    // The mirrored scene: the nearest island behind this point whose mirror image covers it, else the sky.
    Rgb refl{0, 0, 0};
    bool bFound = false;
    for (size_t i = 0; i < s.vIslands.size() && !bFound; ++i) {
        const IslandShape& is = s.vIslands[i];
        // An island whose waterline is at or below this point lies in front of it and cannot be
        // mirrored here.
        if (is.dBase >= y) continue;
        // Mirrors about the island's own waterline, not the horizon: base 400 and y 430 give 370
        // before the wave offset.
        double yr = 2.0 * is.dBase - y + dOy;
        double h = IslandHeight(i, x + dOx);
        if (yr <= is.dBase && yr >= is.dBase - h) {
            refl = Mul(IslandColour(i, x + dOx, yr), 0.82);
            bFound = true;
        }
    }
    // Waves could push the mirrored row past the horizon, where Sky is not meant to be read, so it
    // stops half a unit above.
    if (!bFound) refl = Sky(x + dOx, std::min(s.dHorizon - 0.5, 2.0 * s.dHorizon - y + dOy), true);
    double dFresnel = s.dReflectivity * (0.45 + 0.55 * std::exp(-dy / 90.0));
    Rgb base = Lerp(s.rgbWaterFar, s.rgbWaterNear, std::pow(Clamp01(dy / (m_dHeight - s.dHorizon)), 0.7));
    Rgb c = Lerp(base, refl, dFresnel);
    c = Mul(c, 1.0 + (wv - 0.5) * 0.5 * s.dWaveStrength * dNear);
    // Glitter on the path of the sun or moon.
    if (s.dSunY < s.dHorizon + s.dSunRadius) {
        // The glitter path widens toward the viewer: radius 20 gives 18 at the horizon and 63 at
        // dy = 100.
        double dWidth = s.dSunRadius * 0.9 + dy * 0.45;
        double gx = (x + dOx * 2.0 - s.dSunX) / dWidth;
        double dSpark = SmoothStep(0.56, 0.7, m_nWave.Fractal(wx * 7.0 + 9.0, wz * 30.0, 3));
        c = Add(c, s.rgbSun, s.dGlitter * std::exp(-gx * gx) * dSpark * (0.4 + 0.6 * dNear));
    }
    // Surf where the sea meets a near beach.
    for (size_t i = 0; i < s.vIslands.size(); ++i) {
        const IslandShape& is = s.vIslands[i];
        double dd = y - is.dBase;
        // Foam fades out over 3.5 units below the waterline, and only in columns where the island
        // actually rises.
        if (dd <= 0 || dd > 3.5 || is.dHaze > 0.35 || IslandHeight(i, x) < 1.0) continue;
        double dFoam = (1.0 - dd / 3.5) * SmoothStep(0.4, 0.6, m_nWave2.Fractal(x * 0.2, dd, 2));
        c = Lerp(c, Lerp(s.rgbSand, kWhite, 0.5), dFoam * 0.6);
    }
    return c;
}

Rgb LandscapePainter::Sample(double x, double y) const {
    const LandscapeStyle& s = m_style;
    Rgb c{0, 0, 0};
    bool bFound = false;
    for (size_t i = 0; i < s.vIslands.size() && !bFound; ++i) {
        const IslandShape& is = s.vIslands[i];
        if (y > is.dBase) continue;
        if (y >= is.dBase - IslandHeight(i, x)) {
            c = IslandColour(i, x, y);
            bFound = true;
        }
    }
    if (!bFound) c = y < s.dHorizon ? Sky(x, y, false) : Water(x, y);
    if (s.dMist > 0) {
        double dBand = std::exp(-std::fabs(y - s.dHorizon) / 60.0);
        // Mist covers islands, sky and water alike, strongest at the horizon, so it must follow
        // the choice of surface.
        c = Lerp(c, s.rgbHaze, Clamp01(s.dMist * (0.7 * dBand + 0.15)));
    }
    // This is 0 at the centre and 1 in the corners, which end up 20% darker.
    double dVignette = ((x - 400) * (x - 400) / 160000.0 + (y - 300) * (y - 300) / 90000.0) * 0.5;
    return Mul(c, 1.0 - 0.2 * dVignette);
}

Picture LandscapePainter::Paint(int iWidth, int iHeight) const {
    Raster r(iWidth, iHeight);
    r.Paint([this](double x, double y) {
        Rgb c = Sample(x, y);
        return Colour(Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), 1.0);
    }, 3, true);
    // A little ordered grain against banding in the smooth gradients.
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x) {
            // Grain is added after the samples are averaged, otherwise it would be smoothed away.
            // It stays within half of 1/255, equal in all three channels so hues hold, and the
            // hash repeats it exactly for the same seed.
            float f = static_cast<float>((HashInts(x, y, 5, m_style.uSeed) / 4294967295.0 - 0.5) / 255.0);
            Rgba& p = r.At(x, y);
            p.r += f;
            p.g += f;
            p.b += f;
        }
    return r.ToPicture();
}
