// SkyBuffer.cpp — rows painted in parallel; each pixel's cloud steps are shifted by a hash of the pixel and
// the noise that leaves is smoothed by a 3 x 3 binomial filter.
#include "tools/artgen/SkyBuffer.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Parallel.h"
#include "tools/artgen/Prng.h"

// Marches the clouds once for each pixel of a screen rectangle, so that later lookups need only
// blend stored cells. The constructor works in three passes: raw cloud light and transmittance
// into vRaw, the ambient light from those raw cells, then the smoothed cells that At reads.
SkyBuffer::SkyBuffer(const SkyModel& sky, const Camera& camera, int iX0, int iX1, int iY0, int iY1)
    : m_sky(sky), m_iX0(iX0), m_iY0(iY0), m_iW(iX1 - iX0), m_iH(iY1 - iY0), m_vCells(static_cast<size_t>(m_iW) * m_iH)
{
    std::vector<Cell> vRaw(m_vCells.size());
    // Each row writes only its own cells, so the rows need no lock.
    ParallelFor(m_iH, [&](int j) {
        for (int i = 0; i < m_iW; ++i) {
            int x = m_iX0 + i, y = m_iY0 + j;
            double dJitter = HashInts(x, y, 71, 5) / 4294967296.0;
            Cell& c = vRaw[static_cast<size_t>(j) * m_iW + i];
            c.rgbLight = sky.Clouds(camera.Ray(x + 0.5, y + 0.5), dJitter, &c.dT);
        }
    });
    // The clouds' mean radiance where they cover the sky, from the rows above the horizon.
    Vec3 rgbCloud;
    double dCover = 0;
    for (int j = 0; j < m_iH && m_iY0 + j < camera.HorizonY() - 4; ++j)
        for (int i = 0; i < m_iW; ++i) {
            const Cell& c = vRaw[static_cast<size_t>(j) * m_iW + i];
            rgbCloud += c.rgbLight;
            // A clear pixel (dT 1) adds nothing, so dCover counts pixels' worth of cloud.
            dCover += 1.0 - c.dT;
        }
    m_rgbAmbient = sky.Ambient();
    // With no more than one pixel's worth of cloud the mean would rest on almost nothing, so the
    // sky's ambient stands alone.
    if (dCover > 1.0)
        m_rgbAmbient += rgbCloud * ((1.0 - sky.SkyShare()) / dCover);
    ParallelFor(m_iH, [&](int j) {
        for (int i = 0; i < m_iW; ++i) {
            Cell sum;
            sum.dT = 0;
            double dWeight = 0;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    // At the border the edge cell stands in for its missing neighbours, so the
                    // weights 4, 2 and 1 still sum to 16.
                    int ii = std::max(0, std::min(m_iW - 1, i + di)), jj = std::max(0, std::min(m_iH - 1, j + dj));
                    double w = (di ? 1.0 : 2.0) * (dj ? 1.0 : 2.0);
                    const Cell& c = vRaw[static_cast<size_t>(jj) * m_iW + ii];
                    sum.rgbLight += c.rgbLight * w;
                    sum.dT += c.dT * w;
                    dWeight += w;
                }
            sum.rgbLight = sum.rgbLight * (1.0 / dWeight);
            sum.dT /= dWeight;
            m_vCells[static_cast<size_t>(j) * m_iW + i] = sum;
        }
    });
}

Vec3 SkyBuffer::At(const Vec3& dir, double x, double y) const
{
    // Cells hold values at pixel centres, hence the 0.5. The upper limit keeps the right neighbour
    // inside: at width 800, fx stops at 798.999, so i is 798 and i + 1 is 799.
    double fx = std::max(0.0, std::min(m_iW - 1.001, x - 0.5 - m_iX0));
    double fy = std::max(0.0, std::min(m_iH - 1.001, y - 0.5 - m_iY0));
    int i = static_cast<int>(fx), j = static_cast<int>(fy);
    double tx = fx - i, ty = fy - j;
    size_t k = static_cast<size_t>(j) * m_iW + i;
    const Cell* p = &m_vCells[k];
    double w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    Vec3 rgbLight = p[0].rgbLight * w00 + p[1].rgbLight * w10 + p[m_iW].rgbLight * w01 + p[m_iW + 1].rgbLight * w11;
    double dT = p[0].dT * w00 + p[1].dT * w10 + p[m_iW].dT * w01 + p[m_iW + 1].dT * w11;
    // Only the clouds are interpolated; the sky behind them is worked out for the exact direction.
    return m_sky.Radiance(dir, rgbLight, dT);
}
