// SkyBuffer.h — the clouds painted once per pixel over the picture and beyond it, wherever the sea's
// reflections may look, softened by a pixel and read back between pixels; the clouds are far too costly to
// march per sample, while the clear sky, the discs and the stars are taken per sample.
#pragma once

#include <vector>

#include "tools/artgen/Camera.h"
#include "tools/artgen/SkyModel.h"

class SkyBuffer {
public:
    // Covers screen columns [iX0, iX1) and rows [iY0, iY1).
    SkyBuffer(const SkyModel& sky, const Camera& camera, int iX0, int iX1, int iY0, int iY1);

    // The sky along dir through the screen point (x, y), with the clouds interpolated there; points outside
    // the covered area take the clouds of its edge.
    Vec3 At(const Vec3& dir, double x, double y) const;
    // The sky's light on an upward-facing white surface, as radiance: the open sky's share of the clear
    // sky, and for the rest the clouds as bright as they are seen on average above the horizon.
    Vec3 Ambient() const { return m_rgbAmbient; }

private:
    struct Cell {
        Vec3 rgbLight;
        double dT = 1;
    };
    const SkyModel& m_sky;
    int m_iX0, m_iY0, m_iW, m_iH;
    std::vector<Cell> m_vCells;
    Vec3 m_rgbAmbient;
};
