// GradientNoise.h — seeded gradient (Perlin) noise in two and three dimensions, and the fractal sums built
// from it: plain fBm and ridged noise for crests.
#pragma once

#include <cstdint>

class GradientNoise {
public:
    explicit GradientNoise(uint32_t uSeed);

    // About -1 to 1, zero on the lattice points, smooth everywhere.
    double At(double x, double y) const;
    double At(double x, double y, double z) const;

    // Octaves at doubling frequency and dGain times the amplitude, each turned against the last so no grid
    // shows; normalised by the sum of the amplitudes (so again about -1 to 1, mostly within +-0.5).
    double Fbm(double x, double y, int iOctaves, double dGain = 0.5) const;
    double Fbm(double x, double y, double z, int iOctaves, double dGain = 0.5) const;
    // Sharp crests where the noise crosses zero, 0 to 1; later octaves add detail mostly on the crests.
    double Ridged(double x, double y, int iOctaves, double dGain = 0.5) const;

private:
    int Hash(int i) const { return m_aPerm[i & 255]; }

    int m_aPerm[256];
};
