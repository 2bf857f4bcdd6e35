// Sprite.h — a moving picture with a velocity, a z-order, bounds with a bounds action, and a collision rectangle.
#pragma once

#include <windows.h>

class Bitmap;

typedef WORD SpriteAction;
constexpr SpriteAction SA_NONE = 0x0000;
constexpr SpriteAction SA_KILL = 0x0001;
constexpr SpriteAction SA_ADDSPRITE = 0x0002;

typedef WORD BoundsAction;
constexpr BoundsAction BA_STOP = 0;
constexpr BoundsAction BA_WRAP = 1;
constexpr BoundsAction BA_BOUNCE = 2;
constexpr BoundsAction BA_DIE = 3;

// The x of a target velocity that has no target: what a bounce writes into every handed-over target.
constexpr LONG NO_TARGET = -10;

class Sprite {
protected:
    Bitmap* m_pBitmap; // not owned; null for an icon sprite
    int m_iNumFrames;
    int m_iCurFrame;
    int m_iFrameDelay;
    int m_iFrameTrigger;
    RECT m_rcPosition;
    RECT m_rcCollision;
    POINT m_ptVelocity;
    int m_iZOrder;
    int m_iCounter;
    RECT m_rcBounds;
    BoundsAction m_baBoundsAction;
    BOOL m_bHidden;
    BOOL m_bDying;
    BOOL m_bOneCycle;
    HICON m_hIcon; // not owned
    int m_iWidth;
    int m_iHeight;

    virtual void UpdateFrame();
    virtual void CalcCollisionRect();

private:
    static POINT* m_pBounceTargets; // what SetBounceTargets handed over; not owned
    static int m_iBounceTargets;

public:
    Sprite(Bitmap* pBitmap);
    Sprite(Bitmap* pBitmap, RECT& rcBounds, BoundsAction baBoundsAction = BA_STOP); // random position
    Sprite(Bitmap* pBitmap, POINT ptPosition, POINT ptVelocity, int iZOrder, RECT& rcBounds,
           BoundsAction baBoundsAction = BA_STOP);
    Sprite(HICON hIcon, int iWidth, int iHeight, RECT& rcBounds, BoundsAction baBoundsAction = BA_STOP);
    virtual ~Sprite();

    // The target velocities that a bounce cancels: from now on, whenever any sprite bounces, the x of each of
    // the iCount points at pTargets becomes NO_TARGET; nothing else is written. The points must live until they
    // are taken back with SetBounceTargets(nullptr, 0). Until something is handed over, a bounce cancels nothing.
    static void SetBounceTargets(POINT* pTargets, int iCount);

    virtual SpriteAction Update();           // one step: frame, move, bounds action
    virtual Sprite* AddSprite();             // the sprite to add on SA_ADDSPRITE; null here
    void Draw(HDC hDC);                      // nothing when hidden
    BOOL IsPointInside(int x, int y);        // left <= x < right and top <= y < bottom
    BOOL TestCollision(Sprite* pTestSprite); // collision rectangles overlap, touching included
    void Gravity();

    RECT& GetPosition() { return m_rcPosition; }
    void SetPosition(int x, int y);
    void SetPosition(POINT ptPosition);
    void SetPosition(RECT& rcPosition);
    POINT GetVelocity() const { return m_ptVelocity; }
    void SetVelocity(int x, int y);
    void SetVelocity(POINT ptVelocity);
    RECT& GetCollision() { return m_rcCollision; }
    int GetZOrder() const { return m_iZOrder; }
    BOOL IsHidden() const { return m_bHidden; }
    void SetHidden(BOOL bHidden) { m_bHidden = bHidden; }
    int GetCounter() const { return m_iCounter; }
    void SetCounter(int iCounter) { m_iCounter = iCounter; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
};
