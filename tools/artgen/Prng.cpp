// Prng.cpp — splitmix64 sequence and an integer hash built on the same mixing steps.
#include "tools/artgen/Prng.h"

namespace {
// Scrambles 64-bit values for both generators: Prng steps a counter and mixes it, so call order
// matters, while HashInts mixes its arguments alone.
uint64_t Mix(uint64_t u)
{
    u = (u ^ (u >> 30)) * 0xBF58476D1CE4E5B9ull;
    u = (u ^ (u >> 27)) * 0x94D049BB133111EBull;
    return u ^ (u >> 31);
}
} // namespace

uint64_t Prng::Next()
{
    m_uState += 0x9E3779B97F4A7C15ull;
    return Mix(m_uState);
}

double Prng::Uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Prng::Range(double dLow, double dHigh)
{
    return dLow + (dHigh - dLow) * Uniform();
}

uint32_t HashInts(int32_t iA, int32_t iB, int32_t iC, uint32_t uSeed)
{
    // Unsigned first, so a negative iA cannot sign-extend into the half that iB fills.
    uint64_t u = static_cast<uint32_t>(iA);
    u = Mix(u ^ (static_cast<uint64_t>(static_cast<uint32_t>(iB)) << 32) ^ uSeed);
    u = Mix(u + static_cast<uint32_t>(iC) * 0x9E3779B97F4A7C15ull);
    return static_cast<uint32_t>(u >> 32);
}
