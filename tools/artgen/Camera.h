// Camera.h — the view of a sea picture: a level pinhole camera whose lens is shifted so that the level line
// falls on a chosen screen row; vertical lines stay vertical.
#pragma once

#include "tools/artgen/SceneRecipe.h"

class Camera {
public:
    Camera(const CameraRecipe& recipe, int iWidth)
        : m_dHeight(recipe.dHeight), m_dHorizonY(recipe.dHorizonY), m_dFocal(recipe.dFocal), m_dCentreX(iWidth * 0.5)
    {
    }

    Vec3 Eye() const { return Vec3{0, m_dHeight, 0}; }
    double Height() const { return m_dHeight; }
    double Focal() const { return m_dFocal; }
    double HorizonY() const { return m_dHorizonY; }

    // Unit direction through the screen point (x, y); pixel centres are at half-integers.
    Vec3 Ray(double x, double y) const
    {
        return Normalize(Vec3{(x - m_dCentreX) / m_dFocal, (m_dHorizonY - y) / m_dFocal, 1.0});
    }
    // The screen point a direction with dir.z > 0 passes through.
    void ScreenOf(const Vec3& dir, double* pdX, double* pdY) const
    {
        *pdX = m_dCentreX + m_dFocal * dir.x / dir.z;
        *pdY = m_dHorizonY - m_dFocal * dir.y / dir.z;
    }
    // Screen x of a point at ground distance dDistance straight ahead: the inverse for placing islands.
    double WorldX(double dScreenX, double dDistance) const { return (dScreenX - m_dCentreX) / m_dFocal * dDistance; }

private:
    double m_dHeight, m_dHorizonY, m_dFocal, m_dCentreX;
};
