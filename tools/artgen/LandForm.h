// LandForm.h — the shape of one island as a function of the ground position: its relief by kind of land
// (peak, ridge, cliffs, atoll, towers, cay, headland), a flat shore where it has a beach, the sea floor
// round it, and where and how tall its trees grow.
#pragma once

#include <vector>

#include "tools/artgen/GradientNoise.h"
#include "tools/artgen/SceneRecipe.h"

class LandForm {
public:
    // The island centred on the ground point (dCx, dCz).
    LandForm(const IslandRecipe& recipe, double dCx, double dCz);

    // Height of the ground above the sea in metres (negative for the sea floor) at (x, z).
    double Ground(double x, double z) const;
    // Height of the tree tops above the ground at (x, z): 0 where nothing grows. dGround and dSlope (rise
    // over run) describe the ground there; dCell is the grid spacing, so that crowns too small to show
    // merge into a smooth canopy.
    double Canopy(double x, double z, double dGround, double dSlope, double dCell, double* pdForest) const;
    // A value 0 to 1 that differs from tree to tree, for the colour of its crown.
    double CrownTint(double x, double z) const;
    // Half the side of the square round the centre that holds all the land and its shallow water.
    double Extent() const;
    // Top of the beaches at (x, z): sand below it where the ground is flat enough.
    double BeachTop(double x, double z) const;

private:
    double Relief(double a, double b, double r) const;
    double Towers(double a, double b) const;
    double Spire(double a, double b) const;

    struct Tower {
        double a, b, dRadius, dHeight;
        double dPower, dAspect, dCos, dSin; // wall profile, and an oval plan turned by an angle
    };

    IslandRecipe m_recipe;
    double m_dCx, m_dCz, m_dCos, m_dSin;
    std::vector<Tower> m_vTowers;
    GradientNoise m_nShape, m_nDetail, m_nTrees;
};
