// ToneMapper.h — from scene radiance to an 8-bit picture: exposure and white balance, saturation, a gentle
// vignette, a filmic tone curve that rolls bright light off to white, the sRGB curve, and dither before
// rounding so that smooth gradients show no bands.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Raster.h"
#include "tools/artgen/SceneRecipe.h"

class ToneMapper {
public:
    ToneMapper(const GradeRecipe& grade, uint32_t uSeed) : m_grade(grade), m_uSeed(uSeed) {}

    // vRadiance holds iWidth x iHeight pixels, rows top first.
    Picture Map(const std::vector<Vec3>& vRadiance, int iWidth, int iHeight) const;

private:
    GradeRecipe m_grade;
    uint32_t m_uSeed;
};
