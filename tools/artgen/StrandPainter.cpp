// StrandPainter.cpp — a strand is a capsule of half-width 4.5 around the line between its balls, shaded as a
// twisted rope lit from the upper left. Its round ends sit at the ball centres, under the balls.
#include "tools/artgen/StrandPainter.h"

#include <cmath>

namespace {
const double kHalfWidth = 4.5;
const int kSamples = 4;

// Where a point lies on the rope: along the line in pixels, and across it from -1 (shaded) to +1 (lit side).
struct RopePoint {
    bool bInside;
    double dAlong, dAcross;
};

RopePoint Locate(const StrandLine& l, double x, double y)
{
    double t;
    double d = SegmentDistance(x, y, l.dX0, l.dY0, l.dX1, l.dY1, &t);
    double dx = l.dX1 - l.dX0, dy = l.dY1 - l.dY0, dLen = std::hypot(dx, dy);
    double nx = -dy / dLen, ny = dx / dLen;
    if (nx * -0.6 + ny * -0.8 < 0) {
        nx = -nx;
        ny = -ny;
    }
    double dSide = (x - l.dX0) * nx + (y - l.dY0) * ny;
    return RopePoint{d < kHalfWidth, t * dLen, std::max(-1.0, std::min(1.0, dSide / kHalfWidth))};
}

// Tube light across the rope (0 to 1) and the narrow highlight on its lit side.
double TubeLight(double v)
{
    return 0.25 + 0.75 * Clamp01(std::sqrt(Clamp01(1 - v * v)) * 0.75 + v * 0.45);
}
double TubeHighlight(double v)
{
    return std::exp(-std::pow((v - 0.45) / 0.2, 2.0));
}
// The grooves between the twisted fibres: 0 on a fibre, 1 in a groove, slanted across the rope.
double Groove(const RopePoint& p, double dPeriod)
{
    double f = (p.dAlong + p.dAcross * kHalfWidth * 1.1) / dPeriod;
    f -= std::floor(f);
    return SmoothStep(0.7, 0.9, f) * (1.0 - SmoothStep(0.9, 1.0, f));
}

Rgba WhiteAt(const StrandLine& l, double x, double y)
{
    RopePoint p = Locate(l, x, y);
    if (!p.bInside)
        return Rgba{};
    double dLight = TubeLight(p.dAcross), dHigh = TubeHighlight(p.dAcross), dGroove = Groove(p, 6.0);
    double k = 0.72 + 0.28 * dLight - 0.15 * dGroove;
    double a = 0.42 + 0.3 * p.dAcross * p.dAcross + 0.45 * dHigh - 0.12 * dGroove;
    Rgba body = Colour(Clamp01(0.82 * k + 0.1), Clamp01(0.86 * k + 0.1), Clamp01(0.96 * k + 0.08), Clamp01(a));
    return Over(Colour(1, 1, 1, 0.6 * dHigh), body);
}

Rgba OpaqueAt(StrandLook eLook, const RopePoint& p)
{
    double dLight = TubeLight(p.dAcross), dHigh = TubeHighlight(p.dAcross);
    if (eLook == STRAND_BLACK) {
        // Black rope that still shows its shape on a black screen: a bright highlight on the lit side and a
        // cool rim light along the shaded edge, as on the black balls.
        double dGroove = Groove(p, 6.0);
        double dRim = SmoothStep(-0.45, -0.9, p.dAcross);
        double k = 0.05 + 0.13 * dLight + 0.55 * dHigh - 0.05 * dGroove;
        double dCool = 0.4 * dRim * (1.0 - 0.5 * dGroove);
        return Colour(Clamp01(k + 0.55 * dCool), Clamp01(k + 0.75 * dCool), Clamp01(k * 1.08 + 0.01 + dCool), 1.0);
    }
    // Green with darker stripes wound around it.
    double f = (p.dAlong + p.dAcross * kHalfWidth * 1.4) / 8.0;
    f -= std::floor(f);
    double dStripe = SmoothStep(0.48, 0.56, f) * (1.0 - SmoothStep(0.92, 1.0, f));
    double k = 0.35 + 0.65 * dLight;
    double r = (0.28 - 0.18 * dStripe) * k + 0.4 * dHigh, g = (0.74 - 0.38 * dStripe) * k + 0.35 * dHigh,
           b = (0.2 - 0.12 * dStripe) * k + 0.25 * dHigh;
    return Colour(Clamp01(r), Clamp01(g), Clamp01(b), 1.0);
}
} // namespace

StrandLine StrandEnds(StrandKind eKind)
{
    switch (eKind) {
    case STRAND_FALLING:
        return StrandLine{14, 14, 74, 122};
    case STRAND_RISING:
        return StrandLine{53, 122, 114, 14};
    default:
        return StrandLine{3, 20, 124, 20};
    }
}

Picture PaintWhiteStrand(StrandKind eKind, int iWidth, int iHeight)
{
    StrandLine l = StrandEnds(eKind);
    Raster r(iWidth, iHeight);
    r.Paint([&](double x, double y) { return WhiteAt(l, x, y); }, 8);
    return r.ToPicture();
}

Picture PaintKeyedStrand(StrandKind eKind, StrandLook eLook, int iWidth, int iHeight)
{
    StrandLine l = StrandEnds(eKind);
    Picture pic;
    pic.iWidth = iWidth;
    pic.iHeight = iHeight;
    pic.vRgba.resize(static_cast<size_t>(iWidth) * iHeight * 4);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x) {
            // A pixel is drawn when most of it lies on the rope; its colour is the average over the covered
            // samples only, so edges keep the rope's own colour instead of mixing with the key.
            int iInside = 0;
            double r = 0, g = 0, b = 0;
            for (int sj = 0; sj < kSamples; ++sj)
                for (int si = 0; si < kSamples; ++si) {
                    RopePoint p = Locate(l, x + (si + 0.5) / kSamples, y + (sj + 0.5) / kSamples);
                    if (!p.bInside)
                        continue;
                    Rgba c = OpaqueAt(eLook, p);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++iInside;
                }
            uint8_t* q = pic.At(x, y);
            q[3] = 255;
            if (iInside * 2 < kSamples * kSamples) {
                q[0] = 255, q[1] = 0, q[2] = 255;
                continue;
            }
            q[0] = static_cast<uint8_t>(std::lround(Clamp01(r / iInside) * 255));
            q[1] = static_cast<uint8_t>(std::lround(Clamp01(g / iInside) * 255));
            q[2] = static_cast<uint8_t>(std::lround(Clamp01(b / iInside) * 255));
        }
    return pic;
}
