// ConeTargets.h — the cones' target velocities, which every bouncing sprite cancels.
#pragma once

#include <windows.h>

// Target velocity of each of the six cones; an x of -10 means no target.
extern POINT g_ptDest[6];
