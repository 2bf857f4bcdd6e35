// Sea.h — the sea's surface: waves as octaves of noise drawn out across the wind, filtered to what a pixel
// can show (the rest becomes roughness for the glitter), and foam where the sea breaks on a shore.
#pragma once

#include "tools/artgen/GradientNoise.h"
#include "tools/artgen/SceneRecipe.h"

class Sea {
public:
    Sea(const SeaRecipe& recipe, uint32_t uSeed);

    const SeaRecipe& Recipe() const { return m_recipe; }
    // Unit normal of the water at (x, z). Waves shorter than about two dFootprint (metres a pixel covers
    // there) are left out; *pdRoughness receives the slope variance they would have added.
    Vec3 Normal(double x, double z, double dFootprint, double* pdRoughness) const;
    // Foam cover 0 to 1 where the water is dDepth metres deep over the shore, and in the open sea.
    double Foam(double x, double z, double dDepth) const;
    // How the sea floor's albedo changes from place to place (sand ripples, weed, stones), about 1 on
    // average; and the bright net of caustics the waves focus onto it, 0 to about 1.
    double Floor(double x, double z) const;
    double Caustics(double x, double z) const;

private:
    SeaRecipe m_recipe;
    GradientNoise m_nWaves, m_nFoam;
    double m_dCos, m_dSin;
};
