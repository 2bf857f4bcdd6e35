// Noise.h — value noise and its fractal sum (fBm) in one and two dimensions, seeded and deterministic.
#pragma once

#include <cstdint>

class Noise {
public:
    explicit Noise(uint32_t uSeed) : m_uSeed(uSeed) {}

    // Smoothly interpolated lattice noise in [0, 1].
    double Value(double dX, double dY) const;
    double Value(double dX) const { return Value(dX, 0.5); }

    // Sum of iOctaves octaves, each at twice the frequency and dGain times the amplitude of the one before,
    // normalised back to [0, 1].
    double Fractal(double dX, double dY, int iOctaves, double dGain = 0.5) const;
    double Fractal(double dX, int iOctaves, double dGain = 0.5) const { return Fractal(dX, 0.37, iOctaves, dGain); }

private:
    double Lattice(int iX, int iY, int iOctave) const;
    double ValueOctave(double dX, double dY, int iOctave) const;

    uint32_t m_uSeed;
};
