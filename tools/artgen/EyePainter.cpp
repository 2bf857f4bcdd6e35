// EyePainter.cpp — eyes as ellipses in the 40-unit ball frame (ball centre (20, 20)), 8 x 8 samples a pixel.
#include "tools/artgen/EyePainter.h"

#include <cmath>

#include "tools/artgen/BallPainter.h"

namespace {
const int kSamples = 8;
const double kLeftX = 14.5, kRightX = 25.5;

Picture Render(int iSize, double dFrame, const ShapeFn& fn)
{
    Raster r(iSize, iSize);
    double dScale = dFrame / iSize;
    r.Paint([&](double x, double y) { return fn(x * dScale, y * dScale); }, kSamples);
    return r.ToPicture();
}

struct EyeStyle {
    double dY;       // centre height of both eyes
    double dRx, dRy; // half axes
    double dRim;     // rim width; 0 for none
    Rgba rim;
    double dIris; // iris radius; 0 for none
};

// One eye as a function of the offset from its centre: the white, shaded toward its lower edge, a rim, an iris.
Rgba EyeAt(const EyeStyle& s, double dx, double dy)
{
    double dOuter = std::sqrt((dx * dx) / (s.dRx * s.dRx) + (dy * dy) / (s.dRy * s.dRy));
    if (dOuter >= 1.0)
        return Rgba{};
    double dShade = 1.0 - 0.18 * SmoothStep(0.3, 1.0, dOuter) * (0.5 + 0.5 * dy / s.dRy);
    Rgba c = Colour(dShade, dShade, std::min(1.0, dShade + 0.03), 1.0);
    if (s.dIris > 0.0) {
        double d = std::hypot(dx, dy);
        if (d < s.dIris)
            c = d < s.dIris * 0.5 ? Colour(0.55, 0.08, 0.15, 1.0) : Colour(0.92, 0.45, 0.5, 1.0);
        if (std::hypot(dx + 0.7, dy + 0.8) < 0.55)
            c = Colour(1, 1, 1, 1);
    }
    double dEdge = 1.0 - dOuter; // fraction of the way in from the edge
    if (s.dRim > 0.0 && dEdge * std::min(s.dRx, s.dRy) < s.dRim)
        c = s.rim;
    return c;
}

Rgba EyePairAt(const EyeStyle& s, double x, double y)
{
    Rgba c = EyeAt(s, x - kLeftX, y - s.dY);
    return c.a > 0 ? c : EyeAt(s, x - kRightX, y - s.dY);
}

Rgba PupilPairAt(double dY, double dRadius, double x, double y)
{
    for (double dCx : {kLeftX, kRightX}) {
        double d = std::hypot(x - dCx, y - dY);
        if (d < dRadius) {
            if (std::hypot(x - dCx + 0.6, y - dY + 0.7) < 0.55)
                return Colour(1, 1, 1, 1);
            return Colour(0.02, 0.02, 0.03, 1.0);
        }
    }
    return Rgba{};
}

// The white ball gets a soft grey outline so its eyes read against the white glass.
const EyeStyle kAlbino{16.8, 4.1, 4.9, 0.7, Colour(0.45, 0.5, 0.6, 0.85), 2.0};
const EyeStyle kIvy{18.0, 4.3, 5.0, 1.1, Colour(0.03, 0.14, 0.04, 1.0), 0.0};
const EyeStyle kBlack{17.0, 4.2, 5.0, 0.0, Rgba{}, 0.0};
const double kIvyPupilY = 18.5, kBlackPupilY = 17.5;

Rgba BitBlinkAt(double x, double y)
{
    double d = std::hypot(x - 16.0, y - 16.0);
    if (d >= 14.3)
        return Rgba{};
    double k = 0.85 + 0.15 * (1.0 - d / 14.3) - 0.1 * (y - 16.0) / 14.3;
    Rgba c = Colour(Clamp01(0.32 * k), Clamp01(k), Clamp01(0.34 * k), 1.0);
    // The closed lid: a dark curved line with its ends up, across the middle.
    double dLid = 16.5 + 2.2 * (1.0 - std::pow((x - 16.0) / 8.0, 2.0));
    if (std::fabs(x - 16.0) < 8.0 && std::fabs(y - dLid) < 0.7)
        c = Colour(0.02, 0.28, 0.05, 1.0);
    return c;
}

Rgba BitEyeAt(double x, double y)
{
    double d = std::hypot(x - 6.0, y - 6.0);
    if (d >= 4.0)
        return Rgba{};
    double k = 0.9 + 0.1 * (1.0 - d / 4.0);
    Rgba c = Colour(0.42 * k, k, 0.4 * k, 1.0);
    return Over(Colour(1, 1, 1, 0.6 * (1.0 - SmoothStep(0.0, 1.3, std::hypot(x - 4.9, y - 4.9)))), c);
}
} // namespace

Picture PaintBitEye()
{
    return Render(32, 32, BitEyeAt);
}
Picture PaintBitBlink()
{
    return Render(32, 32, BitBlinkAt);
}
Picture PaintAlbinoEyes()
{
    return Render(40, 40, [](double x, double y) { return EyePairAt(kAlbino, x, y); });
}
Picture PaintIvyEyes()
{
    return Render(40, 40, [](double x, double y) { return EyePairAt(kIvy, x, y); });
}
Picture PaintBlackEyes()
{
    return Render(40, 40, [](double x, double y) { return EyePairAt(kBlack, x, y); });
}
Picture PaintIvyPupils()
{
    return Render(40, 40, [](double x, double y) { return PupilPairAt(kIvyPupilY, 2.1, x, y); });
}
Picture PaintBlackPupils()
{
    return Render(40, 40, [](double x, double y) { return PupilPairAt(kBlackPupilY, 2.2, x, y); });
}

Picture PaintClassIcon(int iSize)
{
    return Render(iSize, 40, [](double x, double y) {
        return Over(PupilPairAt(kIvyPupilY, 2.3, x, y), Over(EyePairAt(kIvy, x, y), LeafBallAt(x, y)));
    });
}
