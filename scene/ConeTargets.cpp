// ConeTargets.cpp — the cones' target velocities: five without a target, the sixth slowing to a standstill.
#include "scene/ConeTargets.h"

POINT g_ptDest[6] = {{-10, -10}, {-10, -10}, {-10, -10}, {-10, -10}, {-10, -10}, {0, 0}};
