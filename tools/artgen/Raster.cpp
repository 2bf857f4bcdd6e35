// Raster.cpp — the raster operations; everything is computed in floating point and rounded once at the end.
#include "tools/artgen/Raster.h"

#include <algorithm>
#include <cmath>

// Draws shapes by working out how much of each pixel they cover, scaling a premultiplied colour by
// that, and laying it over what is there. Colours enter that form here and leave it in ToPicture,
// which divides the alpha out again. Because later shapes go over earlier ones, the order of the
// drawing calls decides what shows.
Rgba Colour(double dR, double dG, double dB, double dA)
{
    return Rgba{static_cast<float>(dR * dA), static_cast<float>(dG * dA), static_cast<float>(dB * dA),
                static_cast<float>(dA)};
}

Rgba Over(const Rgba& top, const Rgba& bottom)
{
    // The bottom shows through what the top leaves open: alpha 0.5 over alpha 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75.
    float k = 1.0f - top.a;
    return Rgba{top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Rgba Scaled(const Rgba& c, double dFactor)
{
    float f = static_cast<float>(dFactor);
    return Rgba{c.r * f, c.g * f, c.b * f, c.a * f};
}

Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
    float f = static_cast<float>(t), k = 1.0f - f;
    return Rgba{a.r * k + b.r * f, a.g * k + b.g * f, a.b * k + b.b * f, a.a * k + b.a * f};
}

double Clamp01(double d)
{
    return d < 0.0 ? 0.0 : (d > 1.0 ? 1.0 : d);
}

double SmoothStep(double dEdge0, double dEdge1, double d)
{
    // The edges must differ, as their difference is the divisor. Given in falling order they
    // reverse the ramp: edges 1 and 0 with d = 0.25 give t = 0.75.
    double t = Clamp01((d - dEdge0) / (dEdge1 - dEdge0));
    return t * t * (3.0 - 2.0 * t);
}

double SegmentDistance(double dX, double dY, double dX0, double dY0, double dX1, double dY1, double* pdAlong)
{
    double dDx = dX1 - dX0, dDy = dY1 - dY0;
    double dLen2 = dDx * dDx + dDy * dDy;
    // Clamping keeps the nearest point on the segment, which is what rounds the ends of FillLine.
    // A segment of zero length is treated as its start point.
    double t = dLen2 > 0.0 ? Clamp01(((dX - dX0) * dDx + (dY - dY0) * dDy) / dLen2) : 0.0;
    if (pdAlong)
        *pdAlong = t;
    double dPx = dX0 + t * dDx - dX, dPy = dY0 + t * dDy - dY;
    return std::sqrt(dPx * dPx + dPy * dPy);
}

Raster::Raster(int iWidth, int iHeight)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_vPixels(static_cast<size_t>(iWidth) * iHeight)
{
}

void Raster::Composite(int x, int y, const Rgba& c)
{
    // At does no range check, so this test is what lets the shapes below run past the edges.
    if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight)
        return;
    Rgba& p = At(x, y);
    p = Over(c, p);
}

void Raster::Fill(const Rgba& c)
{
    // Replaces the pixels, alpha included, where the other drawing calls blend.
    std::fill(m_vPixels.begin(), m_vPixels.end(), c);
}

void Raster::FillRect(int x, int y, int w, int h, const Rgba& c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Composite(i, j, c);
}

void Raster::FillDisc(double dCx, double dCy, double dRadius, const Rgba& c)
{
    // One pixel of margin keeps the partly covered rim inside the box.
    int x0 = static_cast<int>(std::floor(dCx - dRadius - 1)), x1 = static_cast<int>(std::ceil(dCx + dRadius + 1));
    int y0 = static_cast<int>(std::floor(dCy - dRadius - 1)), y1 = static_cast<int>(std::ceil(dCy + dRadius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dD = std::hypot(x + 0.5 - dCx, y + 0.5 - dCy);
            // A ramp one pixel wide, centred on the edge: with radius 3, a pixel centre at
            // distance 2.5 is fully covered, at 3 half and at 3.5 not at all.
            double dCover = Clamp01(dRadius - dD + 0.5);
            if (dCover > 0.0)
                Composite(x, y, Scaled(c, dCover));
        }
}

void Raster::FillLine(double dX0, double dY0, double dX1, double dY1, double dHalfWidth, const Rgba& c)
{
    int x0 = static_cast<int>(std::floor(std::min(dX0, dX1) - dHalfWidth - 1));
    int x1 = static_cast<int>(std::ceil(std::max(dX0, dX1) + dHalfWidth + 1));
    int y0 = static_cast<int>(std::floor(std::min(dY0, dY1) - dHalfWidth - 1));
    int y1 = static_cast<int>(std::ceil(std::max(dY0, dY1) + dHalfWidth + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dD = SegmentDistance(x + 0.5, y + 0.5, dX0, dY0, dX1, dY1, nullptr);
            double dCover = Clamp01(dHalfWidth - dD + 0.5);
            if (dCover > 0.0)
                Composite(x, y, Scaled(c, dCover));
        }
}

void Raster::FillVerticalGradient(const Rgba& top, const Rgba& bottom)
{
    for (int y = 0; y < m_iHeight; ++y) {
        // Taken at row centres, so 4 rows use 0.125 to 0.875 and neither end colour appears pure.
        // A single row takes the top colour.
        Rgba c = Mix(top, bottom, m_iHeight > 1 ? (y + 0.5) / m_iHeight : 0.0);
        for (int x = 0; x < m_iWidth; ++x)
            Composite(x, y, c);
    }
}

void Raster::Paint(const ShapeFn& fn, int iSamples)
{
    double dInv = 1.0 / (iSamples * iSamples);
    for (int y = 0; y < m_iHeight; ++y)
        for (int x = 0; x < m_iWidth; ++x) {
            Rgba sum;
            for (int sj = 0; sj < iSamples; ++sj)
                for (int si = 0; si < iSamples; ++si) {
                    // Samples sit at the centres of equal sub-cells: 2 per side fall at 0.25 and
                    // 0.75. iSamples must be at least 1.
                    Rgba s = fn(x + (si + 0.5) / iSamples, y + (sj + 0.5) / iSamples);
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            Rgba& p = At(x, y);
            // Averaging premultiplied values keeps empty samples from darkening an edge: one
            // opaque red sample in four gives red 0.25 and alpha 0.25, still full red once
            // divided.
            p = Over(Scaled(sum, dInv), p);
        }
}

Picture Raster::ToPicture() const
{
    Picture pic;
    pic.iWidth = m_iWidth;
    pic.iHeight = m_iHeight;
    pic.vRgba.resize(static_cast<size_t>(m_iWidth) * m_iHeight * 4);
    auto to8 = [](double d) { return static_cast<uint8_t>(std::lround(Clamp01(d) * 255.0)); };
    for (int y = 0; y < m_iHeight; ++y)
        for (int x = 0; x < m_iWidth; ++x) {
            const Rgba& p = At(x, y);
            uint8_t* q = pic.At(x, y);
            uint8_t uA = to8(p.a);
            // Alpha that rounds to 0 is written as transparent black, which also avoids dividing
            // by zero below.
            if (uA == 0) {
                q[0] = q[1] = q[2] = q[3] = 0;
                continue;
            }
            double dA = p.a;
            q[0] = to8(p.r / dA);
            q[1] = to8(p.g / dA);
            q[2] = to8(p.b / dA);
            q[3] = uA;
        }
    return pic;
}
