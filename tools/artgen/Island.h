// Island.h — one island as height grids over the ground plane: the ground, the tree tops, where the woods
// are, and two light terms baked once (the island's own shadow from the light, and how open each point is to
// the sky); with bilinear reads and the intersection of a ray with the tree-top surface.
#pragma once

#include <vector>

#include "tools/artgen/LandForm.h"

class Island {
public:
    // The island's recipe placed with its centre at (dCx, dCz), gridded at dCell metres (at most 2048 cells a
    // side); dirLight points toward the light.
    Island(const IslandRecipe& recipe, double dCx, double dCz, double dCell, const Vec3& dirLight);

    const IslandRecipe& Recipe() const { return m_recipe; }
    const LandForm& Form() const { return m_form; }
    double MaxHeight() const { return m_dMaxHeight; }
    double Cell() const { return m_dCell; }

    double Top(double x, double z) const { return Read(m_vTop, x, z, -60.0); }       // tree tops or ground
    double Ground(double x, double z) const { return Read(m_vGround, x, z, -60.0); } // below the sea: < 0
    double Forest(double x, double z) const { return Read(m_vForest, x, z, 0.0); }
    double Sunlit(double x, double z) const { return Read(m_vSunlit, x, z, 1.0); }
    double Openness(double x, double z) const { return Read(m_vOpen, x, z, 1.0); }
    Vec3 TopNormal(double x, double z) const { return NormalOf(m_vTop, x, z); }
    Vec3 GroundNormal(double x, double z) const { return NormalOf(m_vGround, x, z); }
    bool Contains(double x, double z) const
    {
        return x > m_dX0 && z > m_dZ0 && x < m_dX0 + m_dCell * (m_iN - 1) && z < m_dZ0 + m_dCell * (m_iN - 1);
    }

    // First point where the ray from o along the unit direction d meets the island before dMax; heights are
    // taken over the curved sea, which falls away with distance from the eye at the origin.
    bool Intersect(const Vec3& o, const Vec3& d, double dMax, double* pdT) const;

private:
    double Read(const std::vector<float>& v, double x, double z, double dOutside) const;
    Vec3 NormalOf(const std::vector<float>& v, double x, double z) const;
    void BakeLight(const Vec3& dirLight);
    void BuildBlocks();
    // The highest tree top in the block of the given level round the ray's point at t, and where the ray
    // leaves that block; false outside the grid. Level 0 blocks are 16 cells wide, level 1 blocks 128.
    bool Block(int iLevel, const Vec3& o, const Vec3& d, double t, double* pdTop, double* pdExit) const;

    IslandRecipe m_recipe;
    LandForm m_form;
    double m_dCell, m_dX0, m_dZ0;
    int m_iN;
    std::vector<float> m_vGround, m_vTop, m_vForest, m_vSunlit, m_vOpen;
    double m_dMaxHeight, m_dSlopeBound;
    std::vector<float> m_vBlockTop[2]; // per block of cells, for skipping empty space along a ray
    int m_iBlocks[2];
};
