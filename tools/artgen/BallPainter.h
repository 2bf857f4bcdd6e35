// BallPainter.h — the balls and cones: shaded, anti-aliased spheres with straight-alpha edges.
// Each painter draws in its own design frame (40 units for the balls, 32 for the cones) scaled to iSize.
#pragma once

#include "tools/artgen/Raster.h"

Picture PaintRedGlassBall(int iSize);   // translucent red ball, 32-unit frame
Picture PaintWhiteGlassBall(int iSize); // glassy white ball: translucent body, stronger rim, 40-unit frame
Picture PaintBlackBall(int iSize);      // glossy black ball, 40-unit frame
Picture PaintLeafBall(int iSize);       // green ball with a leaf on top, 40-unit frame
Picture PaintLipsBall(int iSize);       // red ball with lips, 32-unit frame
Picture PaintRingCone(int iSize);       // a lens of dark green glass in a glossy bright green ring from 2 to 30,
                                        // 32-unit frame

// The leaf ball as a shape in its 40-unit frame, so the class icon can lay eyes over it.
Rgba LeafBallAt(double dX, double dY);
