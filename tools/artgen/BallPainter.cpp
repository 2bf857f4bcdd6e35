// BallPainter.cpp — sphere shading per ball: body colour from the diffuse light, alpha from the rim for the
// glass balls, a specular highlight on top; 8 x 8 samples a pixel give the soft edges.
#include "tools/artgen/BallPainter.h"

#include <cmath>

#include "tools/artgen/Lighting.h"

namespace {
const int kSamples = 8;

Picture Render(int iSize, double dFrame, const ShapeFn& fn)
{
    Raster r(iSize, iSize);
    double dScale = dFrame / iSize;
    r.Paint([&](double x, double y) { return fn(x * dScale, y * dScale); }, kSamples);
    return r.ToPicture();
}

Rgba Highlight(const Normal& n, double dPower, double dStrength)
{
    return Colour(1, 1, 1, Clamp01(Specular(n, dPower) * dStrength));
}

Rgba RedGlassAt(double x, double y)
{
    Normal n;
    if (!SphereNormal(Sphere{16, 16, 14.5}, x, y, &n))
        return Rgba{};
    double dLit = Diffuse(n), dRim = 1.0 - n.z;
    // Light passing through the glass brightens the side away from the light.
    double dGlow = std::pow(Toward(n, 0.45, 0.6, 0.66), 4.0);
    double r = 0.62 + 0.4 * dLit + 0.3 * dGlow;
    double g = 0.05 + 0.12 * dLit + 0.25 * dGlow;
    double b = 0.05 + 0.1 * dLit + 0.2 * dGlow;
    double a = 0.6 + 0.38 * std::pow(dRim, 1.4);
    return Over(Highlight(n, 60, 1.0), Over(Highlight(n, 8, 0.18), Colour(Clamp01(r), g, b, Clamp01(a))));
}

Rgba WhiteGlassAt(double x, double y)
{
    Normal n;
    if (!SphereNormal(Sphere{20, 20, 17.5}, x, y, &n))
        return Rgba{};
    double dLit = Diffuse(n), dRim = 1.0 - n.z;
    double dGlow = std::pow(Toward(n, 0.45, 0.6, 0.66), 6.0);
    double r = 0.62 + 0.36 * dLit, g = 0.67 + 0.32 * dLit, b = 0.80 + 0.2 * dLit;
    double a = 0.30 + 0.62 * std::pow(dRim, 1.7) + 0.12 * dLit + 0.3 * dGlow;
    Rgba body = Colour(Clamp01(r + 0.25 * dGlow), Clamp01(g + 0.25 * dGlow), Clamp01(b + 0.2 * dGlow),
                       Clamp01(std::min(a, 0.94)));
    // A thin bright rim, as the edge of a glass bead catches the light.
    Rgba rim = Colour(1, 1, 1, 0.55 * SmoothStep(0.72, 0.95, dRim) * (0.4 + 0.6 * dLit));
    return Over(Highlight(n, 70, 1.0), Over(rim, body));
}

Rgba BlackAt(double x, double y)
{
    Normal n;
    if (!SphereNormal(Sphere{20, 20, 17.5}, x, y, &n))
        return Rgba{};
    double dLit = Diffuse(n), dRim = 1.0 - n.z;
    // Lacquered black: a dark body, but a shape that reads on a black screen. A cool rim light runs round
    // the whole limb, strongest on the lower right where a blue back light catches it; the lower half
    // mirrors a faint horizon; a broad sheen and a sharp highlight face the key light at the upper left.
    double dFresnel = SmoothStep(0.35, 0.95, dRim);
    double dBack = std::pow(dRim, 1.6) * (0.35 + 0.65 * Toward(n, 0.55, 0.7, 0.1));
    double dHorizon = SmoothStep(0.15, 0.5, n.y) * SmoothStep(0.95, 0.55, n.z) * 0.1;
    double dRimLight = 0.22 * dFresnel + 0.75 * dBack;
    double r = 0.02 + 0.11 * dLit + dHorizon * 0.8 + 0.42 * dRimLight;
    double g = 0.022 + 0.12 * dLit + dHorizon * 0.95 + 0.56 * dRimLight;
    double b = 0.035 + 0.14 * dLit + dHorizon * 1.25 + 0.85 * dRimLight;
    Rgba body = Colour(Clamp01(r), Clamp01(g), Clamp01(b), 1.0);
    return Over(Highlight(n, 90, 1.0), Over(Highlight(n, 14, 0.45), Over(Highlight(n, 4, 0.07), body)));
}

// The leaf: a lens shape from the stem up to the upper right, with a darker midrib.
Rgba LeafAt(double x, double y)
{
    const double dX0 = 21.0, dY0 = 5.2, dLen = 10.5, dAngle = -0.44;
    double ux = std::cos(dAngle), uy = std::sin(dAngle);
    double u = (x - dX0) * ux + (y - dY0) * uy, v = -(x - dX0) * uy + (y - dY0) * ux;
    if (u <= 0.0 || u >= dLen)
        return Rgba{};
    double dHalf = 2.9 * std::pow(std::sin(3.14159265 * u / dLen), 0.8);
    if (std::fabs(v) >= dHalf)
        return Rgba{};
    double dSide = v / dHalf; // -1 upper edge, +1 lower edge
    double dShade = 0.75 + 0.25 * (-dSide) - 0.2 * (u / dLen);
    double r = 0.22 * dShade, g = 0.62 * dShade + 0.1, b = 0.12 * dShade;
    double dRib = 1.0 - SmoothStep(0.05, 0.3, std::fabs(v));
    return Colour(r * (1 - 0.4 * dRib), g * (1 - 0.35 * dRib), b, 1.0);
}

Rgba StemAt(double x, double y)
{
    double d = SegmentDistance(x, y, 20.3, 6.5, 21.2, 3.2, nullptr);
    return d < 0.8 ? Colour(0.36, 0.24, 0.1, 1.0) : Rgba{};
}

Rgba LipsBallAt(double x, double y)
{
    Normal n;
    if (!SphereNormal(Sphere{16, 16, 14.5}, x, y, &n))
        return Rgba{};
    double dLit = Diffuse(n);
    Rgba ball = Colour(0.38 + 0.55 * dLit, 0.04 + 0.1 * dLit, 0.05 + 0.08 * dLit, 1.0);
    ball = Over(Highlight(n, 50, 0.9), ball);
    // Lips across the lower face: a mouth line with its corners up, a bowed upper lip, a full lower lip.
    double u = (x - 16.0) / 7.5;
    if (std::fabs(u) < 1.0) {
        double dMouth = 22.4 - 1.4 * u * u;
        double dBody = std::pow(1.0 - u * u, 0.65);
        double dTop = dMouth - 2.9 * dBody + 1.0 * std::exp(-(u * u) / 0.03);
        double dBottom = dMouth + 3.4 * dBody;
        if (y > dTop && y < dBottom) {
            bool bUpper = y < dMouth;
            double t = bUpper ? (y - dTop) / (dMouth - dTop) : (y - dMouth) / (dBottom - dMouth);
            double dShade = bUpper ? 0.7 + 0.25 * t : 1.0 - 0.35 * t;
            Rgba lip = Colour(0.98 * dShade, 0.36 * dShade, 0.55 * dShade, 1.0);
            if (!bUpper) {
                double dShine = 0.55 * std::exp(-std::pow((t - 0.35) / 0.15, 2) - u * u * 4);
                lip = Over(Colour(1, 0.9, 0.95, dShine), lip);
            }
            double dLine = std::fabs(y - dMouth);
            if (dLine < 0.45)
                lip = Colour(0.3, 0.0, 0.06, 1.0);
            return lip;
        }
    }
    return ball;
}

Rgba RingConeAt(double x, double y)
{
    double dx = x - 16.0, dy = y - 16.0, d = std::hypot(dx, dy);
    const double kRing = 12.5, kTube = 1.5, kLens = 11.0;
    double u = d - kRing;
    if (std::fabs(u) < kTube && d > 0) {
        // The ring as a glossy tube: its normal turns from the inside edge over the top to the outside.
        double h = std::sqrt(kTube * kTube - u * u);
        Normal n{u * dx / d / kTube, u * dy / d / kTube, h / kTube};
        double dLit = Diffuse(n);
        double k = 0.5 + 0.55 * dLit;
        Rgba tube = Colour(Clamp01(0.22 * k), Clamp01(1.0 * k), Clamp01(0.3 * k), 1.0);
        return Over(Highlight(n, 40, 0.9), tube);
    }
    if (d >= kLens)
        return Rgba{};
    // Inside, a lens of dark green glass like the glass balls: see-through in the middle, denser toward its
    // rim, a glow on the side away from the light and a highlight on the side toward it.
    Normal n;
    SphereNormal(Sphere{16, 16, kLens}, x, y, &n);
    Normal lens{n.x * 0.6, n.y * 0.6, std::sqrt(1.0 - 0.36 * (n.x * n.x + n.y * n.y))};
    double dLit = Diffuse(lens), dRim = 1.0 - n.z;
    double dGlow = std::pow(Toward(lens, 0.45, 0.6, 0.66), 4.0);
    double r = 0.03 + 0.08 * dLit, g = 0.2 + 0.22 * dLit + 0.25 * dGlow, b = 0.05 + 0.07 * dLit + 0.05 * dGlow;
    double a = 0.62 + 0.33 * std::pow(dRim, 1.5);
    return Over(Highlight(lens, 60, 0.85), Over(Highlight(lens, 8, 0.12), Colour(r, Clamp01(g), b, a)));
}
} // namespace

Rgba LeafBallAt(double x, double y)
{
    Rgba stem = StemAt(x, y), leaf = LeafAt(x, y);
    Normal n;
    Rgba ball;
    if (SphereNormal(Sphere{20, 20.5, 16.5}, x, y, &n)) {
        double dLit = Diffuse(n), dRim = 1.0 - n.z;
        double k = 0.25 + 0.75 * dLit - 0.15 * std::pow(dRim, 2.0);
        ball = Colour(Clamp01(0.05 + 0.3 * k), Clamp01(0.22 + 0.6 * k), Clamp01(0.04 + 0.16 * k), 1.0);
        ball = Over(Highlight(n, 45, 0.75), Over(Highlight(n, 6, 0.12), ball));
    }
    return Over(leaf, Over(stem, ball));
}

Picture PaintRedGlassBall(int iSize)
{
    return Render(iSize, 32, RedGlassAt);
}
Picture PaintWhiteGlassBall(int iSize)
{
    return Render(iSize, 40, WhiteGlassAt);
}
Picture PaintBlackBall(int iSize)
{
    return Render(iSize, 40, BlackAt);
}
Picture PaintLeafBall(int iSize)
{
    return Render(iSize, 40, LeafBallAt);
}
Picture PaintLipsBall(int iSize)
{
    return Render(iSize, 32, LipsBallAt);
}
Picture PaintRingCone(int iSize)
{
    return Render(iSize, 32, RingConeAt);
}
