// Lighting.h — the shared light of every small picture: a sphere's surface normal and its diffuse and
// specular terms for a light from the upper left, in front of the picture.
#pragma once

struct Sphere {
    double dCx, dCy, dRadius;
};

struct Normal {
    double x, y, z;
};

// False outside the sphere's disc; otherwise the unit normal of the visible surface at (x, y).
bool SphereNormal(const Sphere& s, double dX, double dY, Normal* pN);
double Diffuse(const Normal& n);                                 // Lambert term, 0 to 1
double Specular(const Normal& n, double dPower);                 // Blinn highlight, 0 to 1
double Toward(const Normal& n, double dX, double dY, double dZ); // clamped cosine to a given direction
