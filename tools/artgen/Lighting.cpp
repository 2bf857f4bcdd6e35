// Lighting.cpp — one light, normalised once.
#include "tools/artgen/Lighting.h"

#include <cmath>

namespace {
// Shades points on a sphere against one fixed light. SphereNormal turns a picture point into a
// unit normal, which the three shading terms then take; each is a dot product cut off at zero.
struct Dir {
    double x, y, z;
};
Dir Unit(double x, double y, double z)
{
    double d = std::sqrt(x * x + y * y + z * z);
    return Dir{x / d, y / d, z / d};
}
const Dir kLight = Unit(-0.45, -0.6, 0.66);
// Halfway between the light and a viewer at (0, 0, 1). It reads kLight, so it must stay defined
// after it.
const Dir kHalf = Unit(kLight.x, kLight.y, kLight.z + 1.0);
} // namespace

bool SphereNormal(const Sphere& s, double dX, double dY, Normal* pN)
{
    double nx = (dX - s.dCx) / s.dRadius, ny = (dY - s.dCy) / s.dRadius;
    double d2 = nx * nx + ny * ny;
    // The rim counts as outside, and *pN is then left unwritten.
    if (d2 >= 1.0)
        return false;
    *pN = Normal{nx, ny, std::sqrt(1.0 - d2)};
    return true;
}

double Diffuse(const Normal& n)
{
    double d = n.x * kLight.x + n.y * kLight.y + n.z * kLight.z;
    return d > 0.0 ? d : 0.0;
}

double Specular(const Normal& n, double dPower)
{
    double d = n.x * kHalf.x + n.y * kHalf.y + n.z * kHalf.z;
    return d > 0.0 ? std::pow(d, dPower) : 0.0;
}

double Toward(const Normal& n, double dX, double dY, double dZ)
{
    Dir u = Unit(dX, dY, dZ);
    double d = n.x * u.x + n.y * u.y + n.z * u.z;
    return d > 0.0 ? d : 0.0;
}
