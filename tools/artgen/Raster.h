// Raster.h — a tiny floating-point raster with premultiplied alpha: anti-aliased discs, lines and gradients,
// supersampled painting of any shape function, and conversion to 8-bit pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A colour with premultiplied alpha, each channel 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Straight colour (red, green, blue, alpha) to premultiplied.
Rgba Colour(double dR, double dG, double dB, double dA = 1.0);
// Premultiplied top over premultiplied bottom.
Rgba Over(const Rgba& top, const Rgba& bottom);
// The same colour with its coverage multiplied by dFactor.
Rgba Scaled(const Rgba& c, double dFactor);
// Straight-colour linear mix.
Rgba Mix(const Rgba& a, const Rgba& b, double t);

// An 8-bit picture with straight alpha, rows top first, 4 bytes a pixel.
struct Picture {
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint8_t> vRgba;
    const uint8_t* At(int x, int y) const { return &vRgba[(static_cast<size_t>(y) * iWidth + x) * 4]; }
    uint8_t* At(int x, int y) { return &vRgba[(static_cast<size_t>(y) * iWidth + x) * 4]; }
};

// Shape function: the premultiplied colour of the point (x, y), pixel centres at half-integers.
using ShapeFn = std::function<Rgba(double dX, double dY)>;

class Raster {
public:
    Raster(int iWidth, int iHeight);

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    Rgba& At(int x, int y) { return m_vPixels[static_cast<size_t>(y) * m_iWidth + x]; }
    const Rgba& At(int x, int y) const { return m_vPixels[static_cast<size_t>(y) * m_iWidth + x]; }

    void Composite(int x, int y, const Rgba& c); // c over the pixel; outside the raster does nothing
    void Fill(const Rgba& c);
    void FillRect(int x, int y, int w, int h, const Rgba& c);
    void FillDisc(double dCx, double dCy, double dRadius, const Rgba& c); // analytic edge coverage
    void FillLine(double dX0, double dY0, double dX1, double dY1, double dHalfWidth, const Rgba& c); // round caps
    void FillVerticalGradient(const Rgba& top, const Rgba& bottom);
    // Averages fn over iSamples x iSamples points in each pixel and composites the result.
    void Paint(const ShapeFn& fn, int iSamples);

    Picture ToPicture() const; // rounded to 8 bits, alpha un-premultiplied

private:
    int m_iWidth;
    int m_iHeight;
    std::vector<Rgba> m_vPixels;
};

// Distance from (x, y) to the segment (x0, y0)-(x1, y1), and where along it the nearest point lies (0 to 1).
double SegmentDistance(double dX, double dY, double dX0, double dY0, double dX1, double dY1, double* pdAlong);
double Clamp01(double d);
double SmoothStep(double dEdge0, double dEdge1, double d);
