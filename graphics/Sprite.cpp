// Sprite.cpp — movement, bounds actions, collision and drawing of a picture or icon sprite.
#include "graphics/Sprite.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/Bitmap.h"
#include <windows.h>

namespace {

// A random top-left corner for the bounds: x in [0, width), then y in [0, height), measured from 0 rather
// than from the bounds' corner. rand is called twice even for an empty range, which gives 0 instead of a
// division by zero.
POINT RandomPosition(const RECT& rcBounds)
{
    const LONG iWidth = rcBounds.right - rcBounds.left;
    const LONG iHeight = rcBounds.bottom - rcBounds.top;
    POINT pt;
    const int iRandomX = rand();
    pt.x = iWidth > 0 ? iRandomX % iWidth : 0;
    const int iRandomY = rand();
    pt.y = iHeight > 0 ? iRandomY % iHeight : 0;
    return pt;
}

// A picture sprite takes its picture's size; a sprite without one has none.
LONG WidthOf(const Bitmap* pBitmap)
{
    return pBitmap != nullptr ? pBitmap->GetWidth() : 0;
}

LONG HeightOf(const Bitmap* pBitmap)
{
    return pBitmap != nullptr ? pBitmap->GetHeight() : 0;
}

} // namespace

POINT* Sprite::m_pBounceTargets = nullptr;
int Sprite::m_iBounceTargets = 0;

void Sprite::SetBounceTargets(POINT* pTargets, int iCount)
{
    m_pBounceTargets = pTargets;
    m_iBounceTargets = pTargets != nullptr && iCount > 0 ? iCount : 0;
}

Sprite::Sprite(Bitmap* pBitmap)
    : m_pBitmap(pBitmap), m_iNumFrames(1), m_iCurFrame(0), m_iFrameDelay(0), m_iFrameTrigger(0),
      m_rcPosition{0, 0, WidthOf(pBitmap), HeightOf(pBitmap)}, m_rcCollision{0, 0, 0, 0}, m_ptVelocity{0, 0},
      m_iZOrder(0), m_iCounter(0), m_rcBounds{0, 0, 640, 480}, m_baBoundsAction(BA_STOP), m_bHidden(FALSE),
      m_bDying(FALSE), m_bOneCycle(FALSE), m_hIcon(nullptr), m_iWidth(m_rcPosition.right),
      m_iHeight(m_rcPosition.bottom)
{
    Sprite::CalcCollisionRect();
}

// The random position is drawn while the arguments of the delegated constructor are evaluated, before any
// field of the sprite is set.
Sprite::Sprite(Bitmap* pBitmap, RECT& rcBounds, BoundsAction baBoundsAction)
    : Sprite(pBitmap, RandomPosition(rcBounds), POINT{0, 0}, 0, rcBounds, baBoundsAction)
{
}

Sprite::Sprite(Bitmap* pBitmap, POINT ptPosition, POINT ptVelocity, int iZOrder, RECT& rcBounds,
               BoundsAction baBoundsAction)
    : m_pBitmap(pBitmap), m_iNumFrames(1), m_iCurFrame(0), m_iFrameDelay(0),
      m_iFrameTrigger(0), m_rcPosition{ptPosition.x, ptPosition.y, ptPosition.x + WidthOf(pBitmap),
                                       ptPosition.y + HeightOf(pBitmap)},
      m_rcCollision{0, 0, 0, 0}, m_ptVelocity(ptVelocity), m_iZOrder(iZOrder), m_iCounter(0), m_rcBounds(rcBounds),
      m_baBoundsAction(baBoundsAction), m_bHidden(FALSE), m_bDying(FALSE), m_bOneCycle(FALSE), m_hIcon(nullptr),
      m_iWidth(WidthOf(pBitmap)), m_iHeight(HeightOf(pBitmap))
{
    Sprite::CalcCollisionRect();
}

Sprite::Sprite(HICON hIcon, int iWidth, int iHeight, RECT& rcBounds, BoundsAction baBoundsAction)
    : Sprite(nullptr, RandomPosition(rcBounds), POINT{0, 0}, 1, rcBounds, baBoundsAction)
{
    // An icon sprite always occupies 32 x 32; the width and height it is given are only kept.
    m_rcPosition.right = m_rcPosition.left + 32;
    m_rcPosition.bottom = m_rcPosition.top + 32;
    Sprite::CalcCollisionRect();
    m_hIcon = hIcon;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
}

Sprite::~Sprite()
{
}

void Sprite::UpdateFrame()
{
    if (m_iFrameDelay >= 0 && --m_iFrameTrigger <= 0) {
        m_iFrameTrigger = m_iFrameDelay;
        if (++m_iCurFrame >= m_iNumFrames) {
            if (m_bOneCycle)
                m_bDying = TRUE;
            else
                m_iCurFrame = 0;
        }
    }
}

void Sprite::CalcCollisionRect()
{
    const int iXShrink = (m_rcPosition.right - m_rcPosition.left) / 12;
    m_rcCollision = m_rcPosition;
    m_rcCollision.left += iXShrink;
    m_rcCollision.right -= iXShrink;
    m_rcCollision.top += 1;
    m_rcCollision.bottom -= 1;
}

SpriteAction Sprite::Update()
{
    if (m_bDying)
        return SA_KILL;

    UpdateFrame();

    LONG iNewX = m_rcPosition.left + m_ptVelocity.x;
    LONG iNewY = m_rcPosition.top + m_ptVelocity.y;
    const LONG w = m_rcPosition.right - m_rcPosition.left;
    const LONG h = m_rcPosition.bottom - m_rcPosition.top;
    const RECT& rcB = m_rcBounds;

    if (m_baBoundsAction == BA_WRAP) {
        // Leave entirely, then come back from entirely beyond the opposite edge.
        if (iNewX + w < rcB.left)
            iNewX = rcB.right;
        else if (iNewX > rcB.right)
            iNewX = rcB.left - w;
        if (iNewY + h < rcB.top)
            iNewY = rcB.bottom;
        else if (iNewY > rcB.bottom)
            iNewY = rcB.top - h;
    } else if (m_baBoundsAction == BA_BOUNCE) {
        BOOL bBounce = FALSE;
        POINT ptNewVelocity = m_ptVelocity;
        if (iNewX < rcB.left) {
            iNewX = rcB.left;
            ptNewVelocity.x = -ptNewVelocity.x;
            bBounce = TRUE;
        } else if (iNewX + w > rcB.right) {
            iNewX = rcB.right - w;
            ptNewVelocity.x = -ptNewVelocity.x;
            bBounce = TRUE;
        }
        if (iNewY < rcB.top) {
            iNewY = rcB.top;
            ptNewVelocity.y = -ptNewVelocity.y;
            bBounce = TRUE;
        } else if (iNewY + h > rcB.bottom) {
            iNewY = rcB.bottom - h;
            ptNewVelocity.y = -ptNewVelocity.y;
            bBounce = TRUE;
        }
        if (bBounce) {
            SetVelocity(ptNewVelocity);
            // Any bounce cancels every handed-over target velocity.
            for (int i = 0; i < m_iBounceTargets; i++)
                m_pBounceTargets[i].x = NO_TARGET;
        }
    } else if (m_baBoundsAction == BA_DIE) {
        // Dies once it would lie entirely outside; touching the bounds still counts as inside.
        if (iNewX + w < rcB.left || iNewX > rcB.right || iNewY + h < rcB.top || iNewY > rcB.bottom)
            return SA_KILL;
    } else {
        // Stop at the bounds; hitting either axis stops both velocity components.
        if (iNewX < rcB.left || iNewX > rcB.right - w) {
            iNewX = std::max(rcB.left, std::min(iNewX, rcB.right - w));
            SetVelocity(0, 0);
        }
        if (iNewY < rcB.top || iNewY > rcB.bottom - h) {
            iNewY = std::max(rcB.top, std::min(iNewY, rcB.bottom - h));
            SetVelocity(0, 0);
        }
    }

    SetPosition(iNewX, iNewY);
    return SA_NONE;
}

Sprite* Sprite::AddSprite()
{
    return nullptr;
}

void Sprite::Draw(HDC hDC)
{
    if (m_bHidden)
        return;
    if (m_pBitmap != nullptr)
        m_pBitmap->Draw(hDC, m_rcPosition.left, m_rcPosition.top, TRUE, RGB(255, 0, 255), 1.0f, 1.0f);
    else if (m_hIcon != nullptr)
        DrawIconEx(hDC, m_rcPosition.left, m_rcPosition.top, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL Sprite::IsPointInside(int x, int y)
{
    return x >= m_rcPosition.left && x < m_rcPosition.right && y >= m_rcPosition.top && y < m_rcPosition.bottom;
}

BOOL Sprite::TestCollision(Sprite* pTestSprite)
{
    const RECT& rcTest = pTestSprite->GetCollision();
    return m_rcCollision.left <= rcTest.right && rcTest.left <= m_rcCollision.right &&
           m_rcCollision.top <= rcTest.bottom && rcTest.top <= m_rcCollision.bottom;
}

void Sprite::Gravity()
{
    if (m_iCounter != 20)
        m_ptVelocity.y = 8;
}

void Sprite::SetPosition(int x, int y)
{
    const LONG w = m_rcPosition.right - m_rcPosition.left;
    const LONG h = m_rcPosition.bottom - m_rcPosition.top;
    m_rcPosition = {x, y, x + w, y + h};
    CalcCollisionRect();
}

void Sprite::SetPosition(POINT ptPosition)
{
    SetPosition(ptPosition.x, ptPosition.y);
}

void Sprite::SetPosition(RECT& rcPosition)
{
    m_rcPosition = rcPosition;
    CalcCollisionRect();
}

void Sprite::SetVelocity(int x, int y)
{
    m_ptVelocity.x = x;
    m_ptVelocity.y = y;
}

void Sprite::SetVelocity(POINT ptVelocity)
{
    m_ptVelocity = ptVelocity;
}
