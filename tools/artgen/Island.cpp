// Island.cpp — building the grids (rows in parallel), reading them back, and ray marching the tree-top
// surface with steps bounded by its steepest slope, refined by bisection at the crossing.
#include "tools/artgen/Island.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Parallel.h"
#include "tools/artgen/Raster.h"

namespace {
// Samples a land form into square grids and answers height, normal and ray queries from them.
// Construction order matters: ground first, then the tree tops, which need ground slopes, then the
// height and slope bounds, then the baked light, which reads the tops and the height bound.
// Intersect uses the block maxima to leap over empty air and the slope bound to size its remaining
// steps. Samples are stored row by row, with i along x and j along z.
const double kEarth = 6360e3;
const int kBlock[2] = {16, 128};
} // namespace

Island::Island(const IslandRecipe& recipe, double dCx, double dCz, double dCell, const Vec3& dirLight)
    : m_recipe(recipe), m_form(recipe, dCx, dCz), m_dCell(dCell), m_dX0(0), m_dZ0(0), m_iN(0), m_dMaxHeight(0),
      m_dSlopeBound(1), m_iBlocks{0, 0}
{
    double dExtent = m_form.Extent();
    // Enlarges the cell when the form is too wide for about 2048 samples a side: an extent of 4094
    // with a cell of 1 gets a cell of 4. Later code must use m_dCell, not dCell.
    m_dCell = std::max(dCell, 2.0 * dExtent / 2047.0);
    m_iN = static_cast<int>(std::ceil(2.0 * dExtent / m_dCell)) + 1;
    m_dX0 = dCx - dExtent;
    m_dZ0 = dCz - dExtent;
    size_t n = static_cast<size_t>(m_iN) * m_iN;
    m_vGround.resize(n);
    m_vTop.resize(n);
    m_vForest.resize(n);
    ParallelFor(m_iN, [&](int j) {
        for (int i = 0; i < m_iN; ++i)
            m_vGround[static_cast<size_t>(j) * m_iN + i] =
                static_cast<float>(m_form.Ground(m_dX0 + i * m_dCell, m_dZ0 + j * m_dCell));
    });
    // Needs the finished ground grid, since it reads rows j - 1 and j + 1. Each pass writes only
    // its own row.
    ParallelFor(m_iN, [&](int j) {
        for (int i = 0; i < m_iN; ++i) {
            size_t k = static_cast<size_t>(j) * m_iN + i;
            // On the border the difference becomes one-sided, and the divisor shrinks from two
            // cells to one with it.
            int i0 = std::max(0, i - 1), i1 = std::min(m_iN - 1, i + 1);
            int j0 = std::max(0, j - 1), j1 = std::min(m_iN - 1, j + 1);
            double gx =
                (m_vGround[static_cast<size_t>(j) * m_iN + i1] - m_vGround[static_cast<size_t>(j) * m_iN + i0]) /
                ((i1 - i0) * m_dCell);
            double gz =
                (m_vGround[static_cast<size_t>(j1) * m_iN + i] - m_vGround[static_cast<size_t>(j0) * m_iN + i]) /
                ((j1 - j0) * m_dCell);
            double dForest = 0;
            double dCanopy = m_form.Canopy(m_dX0 + i * m_dCell, m_dZ0 + j * m_dCell, m_vGround[k], std::hypot(gx, gz),
                                           m_dCell, &dForest);
            m_vTop[k] = static_cast<float>(m_vGround[k] + dCanopy);
            m_vForest[k] = static_cast<float>(dForest);
        }
    });
    double dMax = 0, dSlope = 0;
    for (int j = 0; j + 1 < m_iN; ++j)
        for (int i = 0; i + 1 < m_iN; ++i) {
            size_t k = static_cast<size_t>(j) * m_iN + i;
            dMax = std::max(dMax, static_cast<double>(m_vTop[k]));
            dSlope = std::max(dSlope, std::fabs(m_vTop[k + 1] - m_vTop[k]) / m_dCell);
            dSlope = std::max(dSlope, std::fabs(m_vTop[k + m_iN] - m_vTop[k]) / m_dCell);
        }
    m_dMaxHeight = dMax + 0.5;
    // Adds a 20 percent margin to the steepest step between neighbouring samples, then holds it to
    // 0.3..30: a slope of 2 becomes 2.4. The floor keeps flat land from giving Intersect a
    // near-zero divisor.
    m_dSlopeBound = std::min(30.0, std::max(0.3, dSlope * 1.2));
    BakeLight(dirLight);
    BuildBlocks();
}

void Island::BuildBlocks()
{
    for (int iLevel = 0; iLevel < 2; ++iLevel) {
        // Rounds up so a partial block at the far edge is covered: 100 samples at 16 a block make
        // 7 blocks.
        int b = kBlock[iLevel], n = (m_iN + b - 1) / b;
        m_iBlocks[iLevel] = n;
        std::vector<float>& v = m_vBlockTop[iLevel];
        v.assign(static_cast<size_t>(n) * n, -1e9f);
        // Each block also takes the row and column beyond it, which bilinear reads inside it touch.
        for (int j = 0; j < m_iN; ++j)
            for (int i = 0; i < m_iN; ++i) {
                float h = m_vTop[static_cast<size_t>(j) * m_iN + i];
                // A sample on a block's first line also counts for the block before it: with b =
                // 16, i = 16 updates blocks 0 and 1, but i = 17 only block 1.
                for (int bj = std::max(0, (j - 1) / b); bj <= j / b; ++bj)
                    for (int bi = std::max(0, (i - 1) / b); bi <= i / b; ++bi) {
                        float& m = v[static_cast<size_t>(bj) * n + bi];
                        m = std::max(m, h);
                    }
            }
    }
}

bool Island::Block(int iLevel, const Vec3& o, const Vec3& d, double t, double* pdTop, double* pdExit) const
{
    Vec3 p = o + d * t;
    double fx = (p.x - m_dX0) / m_dCell, fz = (p.z - m_dZ0) / m_dCell;
    // Written as a negated test so that NaN coordinates are rejected as well.
    if (!(fx >= 0 && fz >= 0 && fx < m_iN - 1 && fz < m_iN - 1))
        return false;
    int b = kBlock[iLevel];
    int bi = static_cast<int>(fx) / b, bj = static_cast<int>(fz) / b;
    *pdTop = m_vBlockTop[iLevel][static_cast<size_t>(bj) * m_iBlocks[iLevel] + bi];
    double dSize = b * m_dCell;
    double x0 = m_dX0 + bi * dSize, z0 = m_dZ0 + bj * dSize;
    // Distance to the side the ray is heading for; a ray with no movement on this axis never
    // leaves through it.
    double tx = d.x > 0 ? (x0 + dSize - o.x) / d.x : (d.x < 0 ? (x0 - o.x) / d.x : 1e30);
    double tz = d.z > 0 ? (z0 + dSize - o.z) / d.z : (d.z < 0 ? (z0 - o.z) / d.z : 1e30);
    *pdExit = std::max(t, std::min(tx, tz));
    return true;
}

double Island::Read(const std::vector<float>& v, double x, double z, double dOutside) const
{
    double fx = (x - m_dX0) / m_dCell, fz = (z - m_dZ0) / m_dCell;
    // The last row and column count as outside, because the interpolation below also reads the
    // next sample on both axes.
    if (!(fx >= 0 && fz >= 0 && fx < m_iN - 1 && fz < m_iN - 1))
        return dOutside;
    int i = static_cast<int>(fx), j = static_cast<int>(fz);
    double tx = fx - i, tz = fz - j;
    size_t k = static_cast<size_t>(j) * m_iN + i;
    double a = v[k] + (v[k + 1] - v[k]) * tx;
    double b = v[k + m_iN] + (v[k + m_iN + 1] - v[k + m_iN]) * tx;
    return a + (b - a) * tz;
}

Vec3 Island::NormalOf(const std::vector<float>& v, double x, double z) const
{
    double c = m_dCell;
    // Neighbours off the grid read as -60, so normals beside the border are formed as if the land
    // dropped to that height.
    double hx = Read(v, x + c, z, -60) - Read(v, x - c, z, -60);
    double hz = Read(v, x, z + c, -60) - Read(v, x, z - c, -60);
    return Normalize(Vec3{-hx / (2 * c), 1.0, -hz / (2 * c)});
}

void Island::BakeLight(const Vec3& dirLight)
{
    size_t n = static_cast<size_t>(m_iN) * m_iN;
    m_vSunlit.assign(n, 0.0f);
    m_vOpen.assign(n, 1.0f);
    double dHoriz = std::hypot(dirLight.x, dirLight.z);
    double lx = dHoriz > 0 ? dirLight.x / dHoriz : 0, lz = dHoriz > 0 ? dirLight.z / dHoriz : 0;
    // Rise of the light ray per unit of horizontal travel; for a light straight overhead the huge
    // value ends the shadow march almost at once.
    double dTan = dHoriz > 1e-6 ? dirLight.y / dHoriz : 1e6;
    static const double kRadii[4] = {3, 10, 30, 90};
    ParallelFor(m_iN, [&](int j) {
        for (int i = 0; i < m_iN; ++i) {
            size_t k = static_cast<size_t>(j) * m_iN + i;
            double x = m_dX0 + i * m_dCell, z = m_dZ0 + j * m_dCell, h0 = m_vTop[k];
            // Samples lower than -1 skip both marches and keep the full openness set above.
            if (h0 < -1.0) {
                m_vSunlit[k] = dirLight.y > 0 ? 1.0f : 0.0f;
                continue;
            }
            // The light's own shadow: march toward it, keeping the closest miss for a soft edge.
            double dVis = dirLight.y > 0 ? 1.0 : 0.0;
            for (double s = m_dCell; dVis > 0 && s < 6000.0;) {
                double dRay = h0 + 0.2 + s * dTan;
                if (dRay > m_dMaxHeight)
                    break;
                double h = Top(x + lx * s, z + lz * s);
                // Clearance is judged against 4 percent of the distance, so shadows soften farther
                // from what casts them. At s = 100, clearing by 1 gives 0.75, clearing by 2 gives
                // full light, and lying 2 below gives none.
                dVis = std::min(dVis, Clamp01(0.5 + (dRay - h) / (s * 0.04)));
                s += std::max(1.5 * m_dCell, s * 0.08);
            }
            m_vSunlit[k] = static_cast<float>(dVis);
            // Openness to the sky: how far the ground round about rises above this point, at a few scales.
            double dOcc = 0;
            for (double r : kRadii) {
                double rr = std::max(r, m_dCell * 1.5), dSum = 0;
                for (int a = 0; a < 8; ++a) {
                    // Eight directions 45 degrees apart; adding r turns each ring differently, so
                    // the scales do not sample along the same lines.
                    double an = a * 0.785398 + r;
                    dSum += std::max(0.0, Top(x + std::cos(an) * rr, z + std::sin(an) * rr) - h0);
                }
                // A mean rise of half the radius counts 0.45 here, which takes 0.135 off the
                // openness.
                dOcc += Clamp01(dSum / 8.0 / rr * 0.9);
            }
            m_vOpen[k] = static_cast<float>(1.0 - 0.3 * dOcc);
        }
    });
}

bool Island::Intersect(const Vec3& o, const Vec3& d, double dMax, double* pdT) const
{
    // Clip to the grid's square in the ground plane.
    double x1 = m_dX0 + m_dCell * (m_iN - 1), z1 = m_dZ0 + m_dCell * (m_iN - 1);
    // Starting at 0 keeps hits behind the ray's origin out.
    double tIn = 0, tOut = dMax;
    for (int a = 0; a < 2; ++a) {
        double oa = a ? o.z : o.x, da = a ? d.z : d.x, lo = a ? m_dZ0 : m_dX0, hi = a ? z1 : x1;
        if (std::fabs(da) < 1e-12) {
            if (oa < lo || oa > hi)
                return false;
            continue;
        }
        double t0 = (lo - oa) / da, t1 = (hi - oa) / da;
        if (t0 > t1)
            std::swap(t0, t1);
        tIn = std::max(tIn, t0);
        tOut = std::min(tOut, t1);
    }
    if (tIn >= tOut)
        return false;
    // Curvature is applied by raising the ray by (x² + z²) / 2R instead of bending the grid: at
    // 10000 from the world origin this adds about 7.9. Every height compared with the grid needs
    // the same term.
    const double kDrop = 0.5 / kEarth;
    double dHoriz = std::hypot(d.x, d.z);
    double dMin = 0.35 * m_dCell;
    double t = tIn, tPrev = tIn;
    auto gapAt = [&](double tt) {
        Vec3 p = o + d * tt;
        return p.y + (p.x * p.x + p.z * p.z) * kDrop - Top(p.x, p.z);
    };
    // Remembering the exit avoids testing the same block again at each small step inside it.
    double aBlockEnd[2] = {-1, -1}; // ends of blocks the ray does not clear: look inside them
    while (t <= tOut) {
        Vec3 pn = o + d * t;
        double yNow = pn.y + (pn.x * pn.x + pn.z * pn.z) * kDrop;
        if (yNow > m_dMaxHeight && d.y >= 0)
            return false;
        // Skip whole blocks that the ray passes above, the large ones first.
        bool bSkipped = false;
        for (int iLevel = 1; iLevel >= 0 && !bSkipped; --iLevel) {
            double dTop, dExit;
            if (t < aBlockEnd[iLevel] || !Block(iLevel, o, d, t, &dTop, &dExit))
                continue;
            Vec3 pe = o + d * dExit;
            double yExit = pe.y + (pe.x * pe.x + pe.z * pe.z) * kDrop;
            // The ray must clear the block's top at both entry and exit. The extra hundredth of a
            // cell then lands t inside the next block rather than on the shared edge.
            if (dExit > t + 0.01 * m_dCell && std::min(yNow, yExit) > dTop + 0.05) {
                tPrev = t;
                t = dExit + 0.01 * m_dCell;
                bSkipped = true;
            } else {
                aBlockEnd[iLevel] = dExit;
            }
        }
        if (bSkipped)
            continue;
        Vec3 p = o + d * t;
        double yr = p.y + (p.x * p.x + p.z * p.z) * kDrop;
        double dGap = yr - Top(p.x, p.z);
        if (dGap < 0) {
            // The crossing lies between the previous and current positions. Twelve halvings shrink
            // a bracket of 8 to about 0.002, and b, the end below the surface, is returned. If the
            // very first sample is already below, both ends equal tIn and that is the hit.
            double a = tPrev, b = t;
            for (int k = 0; k < 12; ++k) {
                double m = 0.5 * (a + b);
                if (gapAt(m) < 0)
                    b = m;
                else
                    a = m;
            }
            *pdT = b;
            return true;
        }
        if (yr > m_dMaxHeight && d.y >= 0)
            return false;
        tPrev = t;
        // The gap can close no faster than the slope bound times horizontal speed plus the
        // descent: a gap of 6 over a slope bound of 2 on a level unit ray allows a step of 3. The
        // minimum keeps a grazing ray moving.
        t += std::max(dMin, dGap / (m_dSlopeBound * dHoriz + std::max(0.0, -d.y)));
    }
    return false;
}
