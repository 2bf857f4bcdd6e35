// Noise.cpp — value noise with quintic fade; each octave has its own lattice and is rotated against the last
// so that the grid never lines up into visible streaks.
#include "tools/artgen/Noise.h"

#include <cmath>

#include "tools/artgen/Prng.h"

namespace {
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
}  // namespace

double Noise::Lattice(int iX, int iY, int iOctave) const {
    return HashInts(iX, iY, iOctave, m_uSeed) * (1.0 / 4294967295.0);
}

double Noise::ValueOctave(double dX, double dY, int iOctave) const {
    double dFloorX = std::floor(dX), dFloorY = std::floor(dY);
    int iX = static_cast<int>(dFloorX), iY = static_cast<int>(dFloorY);
    double tx = Fade(dX - dFloorX), ty = Fade(dY - dFloorY);
    double d00 = Lattice(iX, iY, iOctave), d10 = Lattice(iX + 1, iY, iOctave);
    double d01 = Lattice(iX, iY + 1, iOctave), d11 = Lattice(iX + 1, iY + 1, iOctave);
    double dTop = d00 + (d10 - d00) * tx, dBottom = d01 + (d11 - d01) * tx;
    return dTop + (dBottom - dTop) * ty;
}

double Noise::Value(double dX, double dY) const { return ValueOctave(dX, dY, 0); }

double Noise::Fractal(double dX, double dY, int iOctaves, double dGain) const {
    // Rotation by about 37 degrees between octaves, plus an offset.
    const double dCos = 0.7986, dSin = 0.6018;
    double dSum = 0.0, dNorm = 0.0, dAmp = 1.0;
    for (int i = 0; i < iOctaves; ++i) {
        dSum += dAmp * ValueOctave(dX, dY, i);
        dNorm += dAmp;
        double dRx = (dX * dCos - dY * dSin) * 2.0 + 17.3;
        double dRy = (dX * dSin + dY * dCos) * 2.0 + 5.1;
        dX = dRx;
        dY = dRy;
        dAmp *= dGain;
    }
    return dSum / dNorm;
}
