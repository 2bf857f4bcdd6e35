// LandscapeRenderer.h — renders a SceneSpec as a picture: the clouds painted once per pixel, then every
// pixel sampled 2 x 2 times against the islands, the sea and the sky, 4 x 4 times more where those samples
// differ (outlines, glitter), fogged by distance, and tone mapped.
#pragma once

#include "tools/artgen/Raster.h"
#include "tools/artgen/SceneSpec.h"

class LandscapeRenderer {
public:
    explicit LandscapeRenderer(const SceneSpec& spec) : m_spec(spec) {}

    Picture Paint(int iWidth, int iHeight) const;

private:
    SceneSpec m_spec;
};
