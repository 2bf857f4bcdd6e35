// GradientNoise.cpp — improved Perlin noise over a seeded permutation of 256 entries.
#include "tools/artgen/GradientNoise.h"

#include <cmath>

#include "tools/artgen/Prng.h"

namespace {
// Hashes lattice coordinates through a shuffled table to choose a gradient for each cell corner,
// then blends the corner contributions with a quintic fade. The constructor fills the table and
// the const methods only read it, so the same seed and point give the same value again. The
// fractal sums call At once per octave and carry the transformed point from one octave to the
// next.
double Fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
double Mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Sixteen unit gradients around the circle.
const double kGrad2[16][2] = {{1, 0},  {0.9239, 0.3827},   {0.7071, 0.7071},   {0.3827, 0.9239},
                              {0, 1},  {-0.3827, 0.9239},  {-0.7071, 0.7071},  {-0.9239, 0.3827},
                              {-1, 0}, {-0.9239, -0.3827}, {-0.7071, -0.7071}, {-0.3827, -0.9239},
                              {0, -1}, {0.3827, -0.9239},  {0.7071, -0.7071},  {0.9239, -0.3827}};

double Grad2(int h, double x, double y)
{
    return kGrad2[h & 15][0] * x + kGrad2[h & 15][1] * y;
}

double Grad3(int h, double x, double y, double z)
{
    // The twelve edge directions of a cube (four repeated), as in improved noise.
    switch (h & 15) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x + z;
    case 5:
        return -x + z;
    case 6:
        return x - z;
    case 7:
        return -x - z;
    case 8:
        return y + z;
    case 9:
        return -y + z;
    case 10:
        return y - z;
    case 11:
        return -y - z;
    case 12:
        return x + y;
    case 13:
        return -y + z;
    case 14:
        return -x + y;
    default:
        return -y - z;
    }
}

// Each octave is turned by about 37 degrees and shifted, so lattice lines of different octaves never align.
const double kCos = 0.7986, kSin = 0.6018;
} // namespace

GradientNoise::GradientNoise(uint32_t uSeed)
{
    for (int i = 0; i < 256; ++i)
        m_aPerm[i] = i;
    // The multiplier is odd and the product is 64 bits wide, so different seeds hand different
    // values to Prng. The added constant keeps seed 0 from passing zero.
    Prng prng(uSeed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
    // A downward shuffle that only swaps, so the table still holds each value from 0 to 255 once;
    // j may equal i, which leaves that entry in place.
    for (int i = 255; i > 0; --i) {
        int j = static_cast<int>(prng.Next() % static_cast<uint64_t>(i + 1));
        int t = m_aPerm[i];
        m_aPerm[i] = m_aPerm[j];
        m_aPerm[j] = t;
    }
}

double GradientNoise::At(double x, double y) const
{
    double fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    x -= fx;
    y -= fy;
    double u = Fade(x), v = Fade(y);
    // The sums may pass 255 or be negative, because Hash masks its index: -1 reads entry 255. The
    // pattern therefore repeats every 256 units along each axis.
    int a = Hash(ix) + iy, b = Hash(ix + 1) + iy;
    double d00 = Grad2(Hash(a), x, y), d10 = Grad2(Hash(b), x - 1, y);
    double d01 = Grad2(Hash(a + 1), x, y - 1), d11 = Grad2(Hash(b + 1), x - 1, y - 1);
    // With unit gradients the blend peaks near 0.707, at a cell centre where all four gradients
    // point the same way; 1.4 stretches that to about 1.
    return 1.4 * Mix(Mix(d00, d10, u), Mix(d01, d11, u), v);
}

double GradientNoise::At(double x, double y, double z) const
{
    double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    x -= fx;
    y -= fy;
    z -= fz;
    double u = Fade(x), v = Fade(y), w = Fade(z);
    int a = Hash(ix) + iy, aa = Hash(a) + iz, ab = Hash(a + 1) + iz;
    int b = Hash(ix + 1) + iy, ba = Hash(b) + iz, bb = Hash(b + 1) + iz;
    double x0 = Mix(Grad3(Hash(aa), x, y, z), Grad3(Hash(ba), x - 1, y, z), u);
    double x1 = Mix(Grad3(Hash(ab), x, y - 1, z), Grad3(Hash(bb), x - 1, y - 1, z), u);
    double x2 = Mix(Grad3(Hash(aa + 1), x, y, z - 1), Grad3(Hash(ba + 1), x - 1, y, z - 1), u);
    double x3 = Mix(Grad3(Hash(ab + 1), x, y - 1, z - 1), Grad3(Hash(bb + 1), x - 1, y - 1, z - 1), u);
    return Mix(Mix(x0, x1, v), Mix(x2, x3, v), w);
}

double GradientNoise::Fbm(double x, double y, int iOctaves, double dGain) const
{
    double dSum = 0, dNorm = 0, dAmp = 1;
    for (int i = 0; i < iOctaves; ++i) {
        dSum += dAmp * At(x, y);
        dNorm += dAmp;
        // Both new coordinates need the old x and y, hence the temporaries. The shift moves the
        // origin to (17.31, 5.13), so a point that is zero in one octave need not be zero in the
        // next.
        double rx = (x * kCos - y * kSin) * 2.0 + 17.31, ry = (x * kSin + y * kCos) * 2.0 + 5.13;
        x = rx;
        y = ry;
        dAmp *= dGain;
    }
    // Zero octaves leave dNorm at 0, and the sum is then defined as 0.
    return dNorm > 0 ? dSum / dNorm : 0;
}

double GradientNoise::Fbm(double x, double y, double z, int iOctaves, double dGain) const
{
    double dSum = 0, dNorm = 0, dAmp = 1;
    for (int i = 0; i < iOctaves; ++i) {
        dSum += dAmp * At(x, y, z);
        dNorm += dAmp;
        // Only x and z are turned here; y is just doubled and shifted.
        double rx = (x * kCos - z * kSin) * 2.0 + 17.31, rz = (x * kSin + z * kCos) * 2.0 + 5.13;
        x = rx;
        z = rz;
        y = y * 2.0 + 3.77;
        dAmp *= dGain;
    }
    return dNorm > 0 ? dSum / dNorm : 0;
}

double GradientNoise::Ridged(double x, double y, int iOctaves, double dGain) const
{
    double dSum = 0, dNorm = 0, dAmp = 1, dWeight = 1;
    for (int i = 0; i < iOctaves; ++i) {
        double r = 1.0 - std::fabs(At(x, y));
        r *= r;
        dSum += dAmp * r * dWeight;
        dNorm += dAmp;
        // This octave's crest value, held to 0..1, scales the next octave. Noise of 0.5 gives r =
        // 0.25, so the following detail counts a quarter there.
        dWeight = r < 1.0 ? (r > 0.0 ? r : 0.0) : 1.0;
        double rx = (x * kCos - y * kSin) * 2.0 + 17.31, ry = (x * kSin + y * kCos) * 2.0 + 5.13;
        x = rx;
        y = ry;
        dAmp *= dGain;
    }
    return dNorm > 0 ? dSum / dNorm : 0;
}
