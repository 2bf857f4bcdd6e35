// LandscapeRenderer.h — renders a SceneRecipe as a picture: the clouds painted once per pixel, then every
// pixel sampled 2 x 2 times against the islands, the sea and the sky, 4 x 4 times more where those samples
// differ (outlines, glitter), fogged by distance, and tone mapped.
#pragma once

#include "tools/artgen/Raster.h"
#include "tools/artgen/SceneRecipe.h"

class LandscapeRenderer {
public:
    explicit LandscapeRenderer(const SceneRecipe& recipe) : m_recipe(recipe) {}

    Picture Paint(int iWidth, int iHeight) const;

private:
    SceneRecipe m_recipe;
};
