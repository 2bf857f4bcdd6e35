// LandPalettes.h — the colours of the ground for the kinds of island in the pictures.
#pragma once

#include "tools/artgen/SceneRecipe.h"

LandPalette TropicalPalette();  // white coral sand, dark basalt, lush green
LandPalette VolcanicPalette();  // dark sand and rock, greener slopes
LandPalette LimestonePalette(); // pale grey rock, deep green woods
LandPalette RedRockPalette();   // warm sandstone cliffs, dry grass
