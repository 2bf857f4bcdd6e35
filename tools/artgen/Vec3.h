// Vec3.h — a three-component vector: positions and directions in metres, and linear RGB colours.
#pragma once

#include <cmath>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x * b.x, a.y * b.y, a.z * b.z};
}
inline Vec3 operator*(const Vec3& a, double k)
{
    return Vec3{a.x * k, a.y * k, a.z * k};
}
inline Vec3 operator*(double k, const Vec3& a)
{
    return a * k;
}
inline Vec3& operator+=(Vec3& a, const Vec3& b)
{
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}
inline double Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& a)
{
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(const Vec3& a)
{
    return a * (1.0 / Length(a));
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, double t)
{
    return a + (b - a) * t;
}
inline Vec3 Exp(const Vec3& a)
{
    return Vec3{std::exp(a.x), std::exp(a.y), std::exp(a.z)};
}
inline double Luminance(const Vec3& c)
{
    return 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z;
}
// Mirror of direction d about the unit normal n.
inline Vec3 Reflect(const Vec3& d, const Vec3& n)
{
    return d - n * (2.0 * Dot(d, n));
}
// Unit direction from degrees: azimuth to the right of straight ahead (+z), elevation above the horizon.
inline Vec3 Direction(double dAzimuthDeg, double dElevationDeg)
{
    const double k = 3.14159265358979 / 180.0;
    double a = dAzimuthDeg * k, e = dElevationDeg * k;
    return Vec3{std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}
