// Prng.h — a small seeded pseudo-random generator, so every generated picture comes out the same each run.
#pragma once

#include <cstdint>

class Prng {
public:
    explicit Prng(uint64_t uSeed) : m_uState(uSeed) {}

    uint64_t Next();
    double Uniform();                        // in [0, 1)
    double Range(double dLow, double dHigh); // in [dLow, dHigh)

private:
    uint64_t m_uState;
};

// A stateless hash of up to three integers and a seed, for noise lattices and star fields.
uint32_t HashInts(int32_t iA, int32_t iB, int32_t iC, uint32_t uSeed);
