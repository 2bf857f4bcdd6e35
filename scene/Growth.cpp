// Growth.cpp — the structure's growth: one triangle per step on the oldest open strand, with the overlap and
// frame tests, the rollback of a failed attempt and the give-up after 21 attempts.
#include <cmath>
#include <cstdlib>

#include "scene/Dudezez.h"

namespace {

// Where a triangle's three new records go, relative to the base strand's corner.
struct GrowthRow {
    int iKind1, iDx1, iDy1, iDirection1; // the first new strand
    int iKind2, iDx2, iDy2, iDirection2; // the second new strand
    int iBallDx, iBallDy;                // the new ball
};

const GrowthRow kAboveHorizontal = {1, -50, -102, 6, 0, 50, -102, 4, 48, -108};
const GrowthRow kLeftOfRising = {2, -14, -5, 2, 0, -28, 0, 5, -27, -5};
const GrowthRow kRightOfRising = {2, 50, 102, 1, 0, 100, 0, 4, 158, 99};
const GrowthRow kRightOfFalling = {2, 14, -5, 2, 1, 28, 0, 3, 124, -5};
const GrowthRow kLeftOfFalling = {2, -50, 102, 1, 1, -100, 0, 6, -63, 99};

constexpr int MAX_PASS = 20; // attempts 0 to 20 go ahead: 21 in all

int FirstFreeStrand()
{
    for (int i = 0; i < SCENE_TABLE_SIZE; i++)
        if (g_strStrands[i].iScheme == -1)
            return i;
    return -1;
}

int FirstFreeBall()
{
    for (int i = 0; i < SCENE_TABLE_SIZE; i++)
        if (g_bBalls[i].iScheme == -1)
            return i;
    return -1;
}

// The oldest open strand among the used ones, or -1.
int OldestOpenStrand()
{
    for (int i = 0; i < SCENE_TABLE_SIZE && g_strStrands[i].iScheme != -1; i++)
        if (g_strStrands[i].bExtended == 0)
            return i;
    return -1;
}

void WriteStrand(Strand& strand, int iScheme, int iKind, int iX, int iY, int iDirection)
{
    strand.iScheme = iScheme;
    strand.iKind = iKind;
    strand.iX = iX;
    strand.iY = iY;
    strand.iDirection = iDirection;
    strand.bExtended = 0;
}

bool OutsideFrame(const Ball& ball)
{
    return ball.iX > SCENE_WIDTH || ball.iX < 0 || ball.iY > SCENE_HEIGHT || ball.iY < 0;
}

} // namespace

BOOL Ball::CloseTo(Ball bBall)
{
    double dx = static_cast<double>(iX) - bBall.iX;
    double dy = static_cast<double>(iY) - bBall.iY;
    return std::sqrt(dx * dx + dy * dy) < 8.0;
}

void AddBall()
{
    if (g_iFindSpotPass++ > MAX_PASS) {
        g_iCounter = SCENE_BUILDING_FRAMES; // ends the building phase on the next frame
        return;
    }
    int iScheme = g_iThisTime;

    int j = OldestOpenStrand();
    if (j < 0)
        return;
    Strand& base = g_strStrands[j];

    // A full table takes no more triangles: the step adds nothing and leaves the base open.
    int s = FirstFreeStrand();
    int b = FirstFreeBall();
    if (s < 0 || s + 1 >= SCENE_TABLE_SIZE || b < 0)
        return;

    const GrowthRow* pRow;
    if (base.iKind == 2)
        pRow = &kAboveHorizontal;
    else if (base.iKind == 1)
        pRow = (rand() & 1) == 0 ? &kLeftOfRising : &kRightOfRising;
    else if (base.iKind == 0)
        pRow = (rand() & 1) == 0 ? &kRightOfFalling : &kLeftOfFalling;
    else
        return; // not a strand kind: nothing to build on
    base.bExtended = 1;

    WriteStrand(g_strStrands[s], iScheme, pRow->iKind1, base.iX + pRow->iDx1, base.iY + pRow->iDy1, pRow->iDirection1);
    WriteStrand(g_strStrands[s + 1], iScheme, pRow->iKind2, base.iX + pRow->iDx2, base.iY + pRow->iDy2,
                pRow->iDirection2);
    Ball& ball = g_bBalls[b];
    ball.iScheme = iScheme;
    ball.iX = base.iX + pRow->iBallDx;
    ball.iY = base.iY + pRow->iBallDy;

    // The earlier balls in table order: the overlap first, the frame second, at each of them.
    for (int i = 0; i < SCENE_TABLE_SIZE; i++) {
        if (i == b)
            continue;
        if (g_bBalls[i].iScheme == -1)
            return;
        bool bCollision = ball.CloseTo(g_bBalls[i]);
        if (bCollision || OutsideFrame(ball)) {
            // Undo the attempt. After a collision the base stays closed; after leaving the frame it is
            // offered again, so the next attempt tries it once more.
            ball.iScheme = -1;
            g_strStrands[s].iScheme = -1;
            g_strStrands[s + 1].iScheme = -1;
            if (!bCollision)
                base.bExtended = 0;
            AddBall();
            return;
        }
    }
}
