// LandForm.cpp — island shapes in the island's own frame: a along the long axis and b across it, both in
// units of the radius, with the coast at about r = 1 after a warp that frays the outline.
#include "tools/artgen/LandForm.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Prng.h"
#include "tools/artgen/Raster.h"

namespace {
const double kPi = 3.14159265358979;
const double kCrownSpacing = 6.0; // metres between trees

// Smooth maximum: joins two surfaces without a crease, over a blend of k.
double SoftMax(double a, double b, double k)
{
    double h = Clamp01(0.5 + 0.5 * (a - b) / k);
    return b + (a - b) * h + k * h * (1.0 - h);
}
} // namespace

LandForm::LandForm(const IslandRecipe& recipe, double dCx, double dCz)
    : m_recipe(recipe), m_dCx(dCx), m_dCz(dCz), m_dCos(std::cos(recipe.dAngle * kPi / 180)),
      m_dSin(std::sin(recipe.dAngle * kPi / 180)), m_nShape(recipe.uSeed * 17 + 3), m_nDetail(recipe.uSeed * 17 + 4),
      m_nTrees(recipe.uSeed * 17 + 5)
{
    // Towers are scattered over the island's ellipse, taller toward its middle.
    Prng prng(recipe.uSeed * 101 + 9);
    for (int i = 0; recipe.eForm == LAND_TOWERS && i < recipe.iTowers; ++i) {
        // A few towers make a group of sea stacks, each broad for its island; many make a karst island.
        bool bStacks = recipe.iTowers <= 4;
        Tower t;
        t.a = prng.Range(-0.85, 0.85) * (bStacks ? 0.5 : 1.0);
        t.b = prng.Range(-0.7, 0.7) * (1.0 - std::fabs(t.a) * 0.4) * (bStacks ? 0.5 : 1.0);
        t.dRadius = bStacks ? prng.Range(0.25, 0.45) : prng.Range(0.05, 0.12);
        t.dHeight = prng.Range(0.25, 1.0) * (1.0 - 0.5 * std::fabs(t.a));
        // No two alike: some straight-walled, some domed, some long ridges of rock, turned every way.
        t.dPower = prng.Range(0.25, 0.8);
        t.dAspect = prng.Range(0.55, 1.6);
        double dTurn = prng.Range(0.0, kPi);
        t.dCos = std::cos(dTurn);
        t.dSin = std::sin(dTurn);
        m_vTowers.push_back(t);
    }
}

double LandForm::Extent() const
{
    double k = m_recipe.eForm == LAND_HEADLAND ? 3.2 : (m_recipe.eForm == LAND_TOWERS ? 1.5 : 1.45);
    return m_recipe.dRadius * k;
}

double LandForm::BeachTop(double x, double z) const
{
    return 1.4 + 1.2 * m_nDetail.Fbm(x / 90.0, z / 90.0, 3) + 0.6 * m_nDetail.Fbm(x / 17.0, z / 17.0, 2);
}

double LandForm::Towers(double a, double b) const
{
    // Towers with near-vertical walls, lumpy tops and a skirt of fallen rock at their feet.
    double h = 0;
    for (size_t i = 0; i < m_vTowers.size(); ++i) {
        const Tower& t = m_vTowers[i];
        double da = a - t.a, db = (b - t.b) * 1.2;
        double d = std::hypot(da * t.dCos + db * t.dSin, (-da * t.dSin + db * t.dCos) * t.dAspect) / t.dRadius;
        if (d > 1.8)
            continue;
        // The noise frays the walls, less toward the top so that no crumb stands apart from its tower.
        double dNoise = m_nShape.Fbm((a - t.a) / t.dRadius * 1.5 + i * 3.1, (b - t.b) / t.dRadius * 1.5, 3);
        d *= 1.0 + 0.2 * dNoise * SmoothStep(0.2, 0.9, d);
        double dWall = std::pow(Clamp01(1.0 - std::pow(d, 2.5)), t.dPower);
        double dTop = 0.9 + 0.1 * m_nDetail.Fbm((a - t.a) / t.dRadius * 2.0 + i, (b - t.b) / t.dRadius * 2.0, 2);
        double dSkirt = 0.18 * SmoothStep(1.7, 0.9, d);
        h = std::max(h, t.dHeight * std::max(dWall * dTop, dSkirt));
    }
    return h;
}

double LandForm::Spire(double a, double b) const
{
    if (m_recipe.dSpire <= 0)
        return 0;
    // Off-centre and narrow, with fluted walls (noise in the angle cuts vertical grooves) and a jagged crest.
    double da = a - 0.1, db = b + 0.04;
    double d = std::hypot(da * 0.7, db) / 0.075;
    if (d > 1.6)
        return 0;
    double dTheta = std::atan2(db, da);
    d *= 1.0 + 0.25 * m_nDetail.Fbm(std::cos(dTheta) * 2.5 + 1.3, std::sin(dTheta) * 2.5, 4);
    double dCrest = 0.75 + 0.25 * m_nShape.Ridged(a * 9.0, b * 9.0, 4);
    return m_recipe.dSpire * dCrest * std::pow(Clamp01(1.0 - std::pow(d, 2.0)), 0.3);
}

double LandForm::Relief(double a, double b, double r) const
{
    double k = m_recipe.dRoughness;
    switch (m_recipe.eForm) {
    case LAND_PEAK: {
        // A concave cone, gullies running down its flanks, a shallow crater.
        double dTheta = std::atan2(b, a);
        double dGully = m_nShape.Ridged(std::cos(dTheta) * 3.0 + 7.0, std::sin(dTheta) * 3.0 + r * 2.5, 4);
        double e = std::pow(Clamp01(1.0 - r), 1.7);
        e *= 1.0 - 0.22 * k * (1.0 - dGully) * SmoothStep(0.0, 0.5, r);
        e -= 0.05 * SmoothStep(0.07, 0.0, r);
        e += 0.05 * k * m_nDetail.Fbm(a * 4, b * 4, 5) * e;
        return std::max(e, 0.75 * e + Spire(a, b));
    }
    case LAND_RIDGE: {
        double dEnv = std::pow(Clamp01(1.0 - r * r), 1.1);
        double dRidge = m_nShape.Ridged(a * 1.4 + 3.3, b * 1.4 - 1.7, 6, 0.5);
        double e = dEnv * (0.35 + 0.85 * k * dRidge) * 0.85;
        // Spurs and gullies on the lower slopes too, where the big ridges have died out.
        e += 0.06 * k * (m_nDetail.Ridged(a * 6.0 + 1.7, b * 6.0, 4) - 0.45) * SmoothStep(0.0, 0.25, e);
        return std::max(e, 0.75 * e + Spire(a, b));
    }
    case LAND_CLIFFS: {
        // A tilted plateau, rolling on top, cut back into bays and spurs at its edge; the cliff foot
        // is a ledge of fallen blocks.
        double dFray = 0.16 * m_nDetail.Fbm(a * 3, b * 3, 5) + 0.08 * m_nDetail.Ridged(a * 2.5, b * 2.5, 3);
        double dEdge = SmoothStep(1.0, 0.93, r + dFray);
        double dTop = 0.72 + 0.4 * m_nShape.Fbm(a * 1.6, b * 1.6, 5) - 0.15 * r * r + 0.12 * a;
        double dLedge = 0.1 * SmoothStep(1.06, 0.97, r + 0.5 * dFray);
        return std::max(dEdge * dTop, dLedge);
    }
    case LAND_TOWERS:
        return Towers(a, b) + 0.05 * SmoothStep(1.0, 0.7, r);
    case LAND_CAY:
        return std::pow(Clamp01(1.0 - r * r), 0.7) * (0.8 + 0.2 * m_nShape.Fbm(a * 3, b * 3, 3));
    case LAND_HEADLAND: {
        double dSpine = SmoothStep(1.0, 0.0, r) * (0.55 + 0.45 * SmoothStep(0.3, -1.6, a));
        double dRidge = m_nShape.Ridged(a * 1.2 + 2.0, b * 1.2, 5);
        double dCliff = SmoothStep(1.0, 0.82, r + 0.05 * m_nDetail.Fbm(a * 7, b * 7, 3));
        return dCliff * (0.25 + 0.75 * std::pow(dSpine, 0.8)) * (0.75 + 0.35 * k * dRidge);
    }
    default:
        return 0;
    }
}

double LandForm::Ground(double x, double z) const
{
    double dx = x - m_dCx, dz = z - m_dCz;
    double a = (dx * m_dCos + dz * m_dSin) / m_recipe.dRadius;
    double b = (-dx * m_dSin + dz * m_dCos) / m_recipe.dRadius * m_recipe.dStretch;
    // A warp of the plan frays the coast and breaks the symmetry.
    double wa = m_nShape.Fbm(a * 1.3 + 5.2, b * 1.3, 4), wb = m_nShape.Fbm(a * 1.3, b * 1.3 + 9.7, 4);
    a += 0.22 * wa;
    b += 0.22 * wb;
    if (m_recipe.eForm == LAND_CLIFFS) {
        // A cliff coast is cut back into bays and headlands of its own.
        b += 0.3 * m_nShape.Fbm(a * 3.5 + 2.1, b * 2.0 - 4.4, 4);
    }
    double r = std::hypot(a, b);
    double dR = m_recipe.dRadius;
    if (m_recipe.eForm == LAND_HEADLAND && a < 0)
        r = std::fabs(b);
    if (m_recipe.eForm == LAND_ATOLL) {
        // A ring of low islets on a reef flat round a lagoon with patch reefs; outside, the reef drops away.
        double dRing = std::fabs(r - 0.85) / 0.07;
        double dTheta = std::atan2(b, a);
        // Islets strung along the reef with open passes between them.
        double dMotu = m_nShape.Fbm(std::cos(dTheta) * 4.0 + 3, std::sin(dTheta) * 4.0, 4) + 0.02;
        double dLand = SmoothStep(0.0, 0.1, dMotu) * Clamp01(1.0 - dRing * dRing);
        double dLagoon = -3.0 - 2.0 * m_nDetail.Fbm(a * 5, b * 5, 4) - 2.0 * SmoothStep(0.7, 0.2, r);
        dLagoon += (-0.5 - dLagoon) * SmoothStep(0.22, 0.38, m_nDetail.Fbm(a * 11, b * 11, 3));
        double dReef = -0.3 - 2.0 * std::pow(std::max(0.0, dRing - 1.0), 2.0);
        double h = SoftMax(dLagoon, dReef, 0.5);
        if (r > 0.85)
            h = dReef - 30.0 * SmoothStep(0.95, 1.15, r);
        return SoftMax(h, dLand * m_recipe.dHeight - 8.0 * (1.0 - dLand), 0.8);
    }
    double h = Relief(a, b, r) * m_recipe.dHeight;
    // Past the coast the ground falls away steeply as a sea floor ...
    if (r > 1.0)
        h = -(r - 1.0) * dR * 0.35;
    // ... except along the stretches of coast that have a beach: a flat sandy shore that runs on under
    // the water as a shallow shelf. Its width changes along the coast, from nothing to dBeach.
    double dWidth = m_recipe.dBeach * SmoothStep(0.0, 0.2, m_nDetail.Fbm(x / (dR * 0.3) + 4, z / (dR * 0.3), 3));
    if (dWidth > 0.003) {
        double dApron = BeachTop(x, z) * std::min(1.0, 1.0 - (r - 1.0 + 0.3 * dWidth) / dWidth);
        if (r > 1.0 + dWidth)
            dApron -= (r - 1.0 - dWidth) * dR * 0.25;
        h = SoftMax(h, dApron, 1.0);
    }
    // Fine relief everywhere on the land.
    if (h > 0)
        h += 0.6 * m_nDetail.Fbm(x / 12.0, z / 12.0, 3) * SmoothStep(0.0, 4.0, h);
    return std::max(h, -60.0);
}

double LandForm::Canopy(double x, double z, double dGround, double dSlope, double dCell, double* pdForest) const
{
    *pdForest = 0;
    if (m_recipe.dForest <= 0 || dGround < 0.5)
        return 0;
    // Trees keep off the beach, the steepest rock and the highest ground; clearings come and go.
    double dPatch = m_nTrees.Fbm(x / 160.0, z / 160.0, 4);
    // Low islets are wooded right up from the beach; high islands up to their tree line.
    double dAbove = dGround - BeachTop(x, z) - 0.3;
    double dRamp = std::max(0.5, std::min(4.0, m_recipe.dHeight * 0.1));
    double dTreeline = m_recipe.dHeight < 60 ? 1.0
                                             : SmoothStep(m_recipe.dHeight * m_recipe.dTreeline,
                                                          m_recipe.dHeight * (m_recipe.dTreeline - 0.2), dGround);
    double dMask = SmoothStep(0.0, dRamp, dAbove) *
                   SmoothStep(m_recipe.dRockSlope + 0.8, m_recipe.dRockSlope + 0.1, dSlope + 0.2 * dPatch) * dTreeline *
                   SmoothStep(-0.35, 0.05, dPatch + m_recipe.dForest - 0.6);
    if (dMask <= 0)
        return 0;
    *pdForest = dMask;
    // Crowns on a jittered grid, each a lumpy dome of its own size and height, now and then a taller tree
    // standing out. Below a cell size of about a crown they merge into a smooth canopy.
    double fx = x / kCrownSpacing, fz = z / kCrownSpacing;
    int cx = static_cast<int>(std::floor(fx)), cz = static_cast<int>(std::floor(fz));
    double dCrowns = 0;
    for (int j = cz - 1; j <= cz + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            uint32_t h = HashInts(i, j, 41, m_recipe.uSeed), h2 = HashInts(i, j, 42, m_recipe.uSeed);
            double px = i + 0.1 + 0.8 * (h & 255) / 255.0, pz = j + 0.1 + 0.8 * ((h >> 8) & 255) / 255.0;
            bool bTall = (h2 & 255) < 20;
            double dr = (0.45 + 0.4 * ((h >> 16) & 255) / 255.0) * (bTall ? 1.35 : 1.0);
            double d2 = ((fx - px) * (fx - px) + (fz - pz) * (fz - pz)) / (dr * dr);
            if (d2 >= 1.0)
                continue;
            double dTop = (0.55 + 0.45 * (h >> 24) / 255.0) * (bTall ? 1.4 : 1.0);
            dCrowns = std::max(dCrowns, dTop * std::sqrt(1.0 - d2));
        }
    dCrowns += 0.1 * m_nTrees.At(x / 1.6, z / 1.6) * SmoothStep(0.0, 0.3, dCrowns);
    double dDetail = SmoothStep(3.0, 1.2, dCell);
    // Stands of taller and lower trees some tens of metres across, so that a wooded skyline is never flat.
    double dTall = 12.0 + 4.0 * dPatch + 6.0 * m_nTrees.Fbm(x / 30.0 + 21, z / 30.0, 2);
    // Toward the edge of the woods the trees get lower, so the edge is a slope of scrub, not a wall.
    return dMask * dMask * dTall * (0.45 + 0.55 * (dDetail * dCrowns + (1.0 - dDetail) * 0.55));
}

double LandForm::CrownTint(double x, double z) const
{
    int cx = static_cast<int>(std::floor(x / kCrownSpacing)), cz = static_cast<int>(std::floor(z / kCrownSpacing));
    return (HashInts(cx, cz, 43, m_recipe.uSeed) & 1023) / 1023.0;
}
