// ToneMapper.cpp — the curve is a fitted filmic one (toe, long shoulder); dither is triangular, one step
// of 1/255 wide each side, independent per channel.
#include "tools/artgen/ToneMapper.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Prng.h"

namespace {
// A ratio of two quadratics: 0 stays 0, 1 gives 2.54 / 3.16 = 0.80, and from about 7.2 upward the
// ratio passes 1 and is clamped to white.
double Filmic(double x)
{
    // Without this floor a negative channel would come out bright: -1 gives 2.48 / 1.98, which
    // clamps to 1.
    x = std::max(0.0, x);
    return Clamp01((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14));
}

double ToSrgb(double d)
{
    d = Clamp01(d);
    return d <= 0.0031308 ? 12.92 * d : 1.055 * std::pow(d, 1.0 / 2.4) - 0.055;
}
} // namespace

Picture ToneMapper::Map(const std::vector<Vec3>& vRadiance, int iWidth, int iHeight) const
{
    Picture pic;
    pic.iWidth = iWidth;
    pic.iHeight = iHeight;
    pic.vRgba.resize(static_cast<size_t>(iWidth) * iHeight * 4);
    // dNorm is the squared half diagonal, so r2 below runs from 0 at the centre to nearly 1 in the
    // corners.
    double cx = iWidth * 0.5, cy = iHeight * 0.5, dNorm = cx * cx + cy * cy;
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x) {
            Vec3 c = vRadiance[static_cast<size_t>(y) * iWidth + x] * m_grade.rgbBalance * m_grade.dExposure;
            double dLum = Luminance(c);
            // A saturation above 1 can push a channel below zero; Filmic catches that.
            c = Vec3{dLum, dLum, dLum} + (c - Vec3{dLum, dLum, dLum}) * m_grade.dSaturation;
            double r2 = ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy)) / dNorm;
            c = c * (1.0 - m_grade.dVignette * r2 * r2);
            double a[3] = {c.x, c.y, c.z};
            uint8_t* q = pic.At(x, y);
            for (int k = 0; k < 3; ++k) {
                double v = ToSrgb(Filmic(a[k])) * 255.0;
                // Two draws in [0, 1), less 1, give the triangular spread.
                double d = (HashInts(x, y, 100 + k, m_uSeed) / 4294967296.0) +
                           (HashInts(x, y, 200 + k, m_uSeed) / 4294967296.0) - 1.0;
                // Dither can carry a value past 0 or 255, so the clamp must precede the cast.
                q[k] = static_cast<uint8_t>(std::max(0.0, std::min(255.0, std::floor(v + d + 0.5))));
            }
            q[3] = 255;
        }
    return pic;
}
