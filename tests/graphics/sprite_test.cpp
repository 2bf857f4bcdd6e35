// sprite_test.cpp — Sprite placement, bounds actions, collision, point tests, positions and drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "graphics/Bitmap.h"
#include "graphics/Sprite.h"
#include "tests/graphics/TestCanvas.h"

namespace {

// Checks how Sprite moves, meets its bounds, collides, is placed and draws, with expected numbers
// worked out by hand. Most tests give a Sprite a blank Bitmap that only supplies its size, act on
// it once or twice, and compare the position, velocity or collision rectangle. The bounce tests
// also watch a table of points that Sprite reaches through class-wide state, so a guard object
// hands the table over and takes it back. The placement tests rely on the shared std::rand
// sequence and reseed it before each comparison. Only the drawing test needs a real canvas, which
// it reads back pixel by pixel.
constexpr COLORREF kBackground = RGB(1, 2, 3);

// A sprite whose dying flag a test can raise.
class TestSprite : public Sprite {
public:
    using Sprite::Sprite;
    // Sets the inherited flag directly; from then on Update answers SA_KILL and leaves the
    // position alone.
    void SetDying() { m_bDying = TRUE; }
};

// Target velocities handed to Sprite for as long as the object lives; taken back at its end.
class HandedTargets {
public:
    // A bounce writes through this pointer into the caller's array, so the array must outlive the
    // guard.
    HandedTargets(POINT* pTargets, int iCount) { Sprite::SetBounceTargets(pTargets, iCount); }
    // Runs on every way out of the scope, a failed ASSERT included. Without it Sprite would keep a
    // pointer to a dead stack array, and the next sprite to bounce would write there.
    ~HandedTargets() { Sprite::SetBounceTargets(nullptr, 0); }
    // A copy would take the targets back at its own end, while the first guard still counted on
    // them.
    HandedTargets(const HandedTargets&) = delete;
    HandedTargets& operator=(const HandedTargets&) = delete;
};

// Each target different, so that any write shows.
void FillTargets(POINT* pTargets, int iCount)
{
    // Gives (1, 100), (2, 101) and so on. Each x is positive, so none can be mistaken for the
    // negative value that a bounce writes.
    for (int i = 0; i < iCount; ++i)
        pTargets[i] = {i + 1, 100 + i};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b)
{
    // The failure message carries both rectangles, so a failed EXPECT_TRUE shows the numbers and
    // not just "false".
    if (SameRect(rc, RECT{l, t, r, b}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom
                                         << ") instead of (" << l << ", " << t << ", " << r << ", " << b << ")";
}

} // namespace

TEST(SpriteBounds, EachActionAtItsBoundary)
{
    // Each row is one Update. Die: -5 - 6 = -11 puts the right edge at -1, past 0, so the sprite
    // is killed and stays at -5, while -10 still touches and lives. Wrap: the same step lands at
    // 100, and leaving on the right lands at -10, one width outside. Stop: 85 + 10 = 95 is pulled
    // back to 90 and both velocity parts become 0, even if only one edge was passed. Bounce: only
    // the part that crossed an edge changes sign.
    struct Case {
        const char* szWhat;
        BoundsAction ba;
        POINT ptStart, ptVelocity;
        SpriteAction saExpected;
        POINT ptEnd, ptVelocityEnd;
        bool bBounced; // every handed-over target loses its x
    };
    // A 10 x 10 sprite in the bounds (0, 0, 100, 100).
    const Case cases[] = {
        {"die: touching the left edge from outside", BA_DIE, {-5, 50}, {-5, 0}, SA_NONE, {-10, 50}, {-5, 0}, false},
        {"die: one pixel beyond the left edge", BA_DIE, {-5, 50}, {-6, 0}, SA_KILL, {-5, 50}, {-6, 0}, false},
        {"die: touching the right edge", BA_DIE, {95, 50}, {5, 0}, SA_NONE, {100, 50}, {5, 0}, false},
        {"die: one pixel beyond the right edge", BA_DIE, {95, 50}, {6, 0}, SA_KILL, {95, 50}, {6, 0}, false},
        {"die: one pixel above the top", BA_DIE, {50, -5}, {0, -6}, SA_KILL, {50, -5}, {0, -6}, false},
        {"die: one pixel below the bottom", BA_DIE, {50, 95}, {0, 6}, SA_KILL, {50, 95}, {0, 6}, false},
        {"wrap: moving left, still touching", BA_WRAP, {-5, 50}, {-5, 0}, SA_NONE, {-10, 50}, {-5, 0}, false},
        {"wrap: moving left, gone", BA_WRAP, {-5, 50}, {-6, 0}, SA_NONE, {100, 50}, {-6, 0}, false},
        {"wrap: moving right, gone", BA_WRAP, {95, 50}, {6, 0}, SA_NONE, {-10, 50}, {6, 0}, false},
        {"wrap: moving up, gone", BA_WRAP, {50, -5}, {0, -6}, SA_NONE, {50, 100}, {0, -6}, false},
        {"wrap: moving down, gone", BA_WRAP, {50, 95}, {0, 6}, SA_NONE, {50, -10}, {0, 6}, false},
        {"stop: reaching the right edge", BA_STOP, {85, 50}, {10, 3}, SA_NONE, {90, 53}, {0, 0}, false},
        {"stop: ending exactly on the right edge", BA_STOP, {80, 50}, {10, 3}, SA_NONE, {90, 53}, {10, 3}, false},
        {"stop: passing the top", BA_STOP, {50, 2}, {-4, -5}, SA_NONE, {46, 0}, {0, 0}, false},
        {"stop: an unknown action stops too",
         static_cast<BoundsAction>(7),
         {85, 50},
         {10, 3},
         SA_NONE,
         {90, 53},
         {0, 0},
         false},
        {"bounce: at a corner", BA_BOUNCE, {2, 88}, {-5, 5}, SA_NONE, {0, 90}, {5, -5}, true},
        {"bounce: right edge only", BA_BOUNCE, {88, 40}, {5, 2}, SA_NONE, {90, 42}, {-5, 2}, true},
        {"bounce: top edge only", BA_BOUNCE, {40, 3}, {1, -4}, SA_NONE, {41, 0}, {1, 4}, true},
        {"bounce: touching the left edge", BA_BOUNCE, {5, 50}, {-5, 0}, SA_NONE, {0, 50}, {-5, 0}, false},
        {"bounce: touching the right edge", BA_BOUNCE, {85, 50}, {5, 0}, SA_NONE, {90, 50}, {5, 0}, false},
        {"bounce: touching the bottom edge", BA_BOUNCE, {50, 85}, {0, 5}, SA_NONE, {50, 90}, {0, 5}, false},
    };
    Bitmap picture(10, 10, nullptr, nullptr);
    POINT ptTargets[6];
    // Declared after the array, so it is destroyed first and Sprite lets go of the points before
    // they vanish.
    HandedTargets handed(ptTargets, 6);
    for (const Case& c : cases) {
        // Refilled for each case, since a bounce overwrites every x; otherwise a later case
        // without a bounce would find the marks of an earlier one.
        FillTargets(ptTargets, 6);
        RECT rcBounds = {0, 0, 100, 100};
        Sprite sprite(&picture, c.ptStart, c.ptVelocity, 0, rcBounds, c.ba);
        EXPECT_EQ(sprite.Update(), c.saExpected) << c.szWhat;
        const RECT& rc = sprite.GetPosition();
        EXPECT_TRUE(RectIs(rc, c.ptEnd.x, c.ptEnd.y, c.ptEnd.x + 10, c.ptEnd.y + 10)) << c.szWhat;
        EXPECT_EQ(sprite.GetVelocity().x, c.ptVelocityEnd.x) << c.szWhat;
        EXPECT_EQ(sprite.GetVelocity().y, c.ptVelocityEnd.y) << c.szWhat;
        // The collision rectangle follows the position: 10 / 12 is 0 horizontally, 1 vertically.
        EXPECT_TRUE(RectIs(sprite.GetCollision(), rc.left, rc.top + 1, rc.right, rc.bottom - 1)) << c.szWhat;
        for (int i = 0; i < 6; ++i) {
            // A bounce off any edge cancels x in all six targets, also when only the vertical
            // velocity turns. The next test names the same value NO_TARGET, so both must change
            // together.
            EXPECT_EQ(ptTargets[i].x, c.bBounced ? -10 : i + 1) << c.szWhat << ", target " << i;
            EXPECT_EQ(ptTargets[i].y, 100 + i) << c.szWhat << ", target " << i;
        }
    }
}

TEST(SpriteBounds, BounceCancelsExactlyTheHandedOverTargets)
{
    Bitmap picture(10, 10, nullptr, nullptr);
    RECT rcBounds = {0, 0, 100, 100};
    // Three targets handed over from the middle of a table of nine; the points around them are not Sprite's.
    POINT ptTable[9];
    struct Case {
        const char* szWhat;
        int iFirst, iCount; // what is handed over; a count of 0 hands over nothing
    } cases[] = {
        {"three in the middle", 3, 3},
        {"the first alone", 0, 1},
        {"nothing handed over, after a hand-back", 0, 0},
    };
    for (const Case& c : cases) {
        FillTargets(ptTable, 9);
        {
            // The inner block ends the hand-over before the table is checked, so each case starts
            // with nothing handed over. The last case relies on that: if Sprite still held the
            // table of the case before, point 0 would lose its x.
            HandedTargets handed(c.iCount > 0 ? &ptTable[c.iFirst] : nullptr, c.iCount);
            // 2 - 5 = -3 lies beyond the left edge, so this one step is sure to bounce.
            Sprite sprite(&picture, POINT{2, 50}, POINT{-5, 0}, 0, rcBounds, BA_BOUNCE);
            sprite.Update();
            EXPECT_EQ(sprite.GetVelocity().x, 5) << c.szWhat << ": the sprite bounced off the left edge";
        }
        for (int i = 0; i < 9; ++i) {
            // For a first index of 3 and a count of 3 this is true for points 3, 4 and 5; for a
            // count of 0 it is true for none, so all nine must be untouched.
            bool bHanded = i >= c.iFirst && i < c.iFirst + c.iCount;
            EXPECT_EQ(ptTable[i].x, bHanded ? NO_TARGET : i + 1) << c.szWhat << ", point " << i;
            EXPECT_EQ(ptTable[i].y, 100 + i) << c.szWhat << ", point " << i;
        }
    }
}

TEST(SpriteBounds, WrappedSpriteComesBackWithItsVelocity)
{
    Bitmap picture(10, 10, nullptr, nullptr);
    RECT rcBounds = {0, 0, 100, 100};
    Sprite sprite(&picture, POINT{-5, 50}, POINT{-6, 0}, 0, rcBounds, BA_WRAP);
    // The first step reaches -11 and wraps to 100; the second moves on from there with the old
    // velocity, 100 - 6 = 94.
    sprite.Update();
    sprite.Update();
    EXPECT_EQ(sprite.GetPosition().left, 94);
    EXPECT_EQ(sprite.GetVelocity().x, -6);
}

TEST(SpriteUpdate, DyingSpriteIsKilledWithoutMoving)
{
    Bitmap picture(10, 10, nullptr, nullptr);
    RECT rcBounds = {0, 0, 100, 100};
    TestSprite sprite(&picture, POINT{20, 30}, POINT{3, 4}, 0, rcBounds, BA_WRAP);
    sprite.SetDying();
    EXPECT_EQ(sprite.Update(), SA_KILL);
    // Asked twice, because the flag is not used up by the first answer.
    EXPECT_EQ(sprite.Update(), SA_KILL);
    // A move by (3, 4) would have left the sprite at (23, 34).
    EXPECT_TRUE(RectIs(sprite.GetPosition(), 20, 30, 30, 40));
    EXPECT_EQ(sprite.AddSprite(), nullptr);
}

TEST(SpriteUpdate, DefaultSpriteStopsAtTheDefaultBounds)
{
    // Wider than high, so that a mix-up of width and height would show.
    Bitmap picture(20, 10, nullptr, nullptr);
    Sprite sprite(&picture);
    EXPECT_TRUE(RectIs(sprite.GetPosition(), 0, 0, 20, 10));
    EXPECT_EQ(sprite.GetZOrder(), 0);
    EXPECT_FALSE(sprite.IsHidden());
    EXPECT_EQ(sprite.GetCounter(), 0);
    // Far enough to pass both edges in one step: the sprite is stopped at 640 - 20 = 620 and 480 -
    // 10 = 470.
    sprite.SetVelocity(1000, 1000);
    EXPECT_EQ(sprite.Update(), SA_NONE);
    EXPECT_TRUE(RectIs(sprite.GetPosition(), 620, 470, 640, 480));
    EXPECT_EQ(sprite.GetVelocity().x, 0);
    EXPECT_EQ(sprite.GetVelocity().y, 0);
}

TEST(SpriteCollision, RectangleShrinksByATwelfthAcrossAndOnePixelDown)
{
    struct Case {
        int w, h;
        RECT rcCollision;
    };
    // The inset on the left and right is the width divided by 12 in whole numbers: 40 gives 3, 128
    // gives 10, and 11 gives 0. The inset at the top and bottom is 1 whatever the height, as the
    // 100 pixel high picture shows.
    const Case cases[] = {
        {32, 32, {2, 1, 30, 31}},
        {40, 40, {3, 1, 37, 39}},
        {11, 100, {0, 1, 11, 99}},
        {128, 32, {10, 1, 118, 31}},
    };
    for (const Case& c : cases) {
        Bitmap picture(c.w, c.h, nullptr, nullptr);
        Sprite sprite(&picture);
        const RECT& r = c.rcCollision;
        EXPECT_TRUE(RectIs(sprite.GetCollision(), r.left, r.top, r.right, r.bottom)) << c.w << " x " << c.h;
    }
}

// Edges count as part of the rectangle here, unlike in the point test below, where the right and
// bottom edges are outside.
TEST(SpriteCollision, TouchingRectanglesCollide)
{
    Bitmap picture(32, 32, nullptr, nullptr);
    RECT rcBounds = {0, 0, 640, 480};
    Sprite a(&picture, POINT{0, 0}, POINT{0, 0}, 0, rcBounds);
    struct Case {
        POINT pt;
        bool bCollide;
    };
    // a's collision rectangle is (2, 1, 30, 31); b's is its position moved by (2, 1) and shrunk to 28 x 30.
    const Case cases[] = {
        {{28, 0}, true},   // b.left 30 == a.right
        {{29, 0}, false},  // b.left 31
        {{-28, 0}, true},  // b.right 2 == a.left
        {{-29, 0}, false}, // b.right 1
        {{0, 30}, true},   // b.top 31 == a.bottom
        {{0, 31}, false},  // b.top 32
        {{0, -30}, true},  // b.bottom 1 == a.top
        {{28, 30}, true},  // corners touching
        {{29, 30}, false}, // corners apart
    };
    for (const Case& c : cases) {
        Sprite b(&picture, c.pt, POINT{0, 0}, 0, rcBounds);
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer counts as a hit.
        // Both directions are asked because the answer must not depend on which sprite does the
        // asking.
        EXPECT_EQ(a.TestCollision(&b) != FALSE, c.bCollide) << c.pt.x << ", " << c.pt.y;
        EXPECT_EQ(b.TestCollision(&a) != FALSE, c.bCollide) << c.pt.x << ", " << c.pt.y;
    }
}

TEST(SpritePoint, RightAndBottomEdgesAreOutside)
{
    Bitmap picture(10, 20, nullptr, nullptr);
    RECT rcBounds = {0, 0, 640, 480};
    Sprite sprite(&picture, POINT{5, 7}, POINT{0, 0}, 0, rcBounds);
    // The sprite covers x 5 to 14 and y 7 to 26. The first two points would miss the collision
    // rectangle, which starts at y 8 and ends before 26, so the test is made against the full
    // position.
    EXPECT_TRUE(sprite.IsPointInside(5, 7));
    EXPECT_TRUE(sprite.IsPointInside(14, 26));
    EXPECT_FALSE(sprite.IsPointInside(15, 10));
    EXPECT_FALSE(sprite.IsPointInside(10, 27));
    EXPECT_FALSE(sprite.IsPointInside(4, 10));
    EXPECT_FALSE(sprite.IsPointInside(10, 6));
}

TEST(SpritePosition, RectangleSetsTheSizePointKeepsIt)
{
    Bitmap picture(32, 32, nullptr, nullptr);
    Sprite sprite(&picture);
    // 40 x 10 instead of the picture's 32 x 32: the rectangle wins, and the collision inset
    // follows the new width, 40 / 12 = 3.
    RECT rcNew = {10, 20, 50, 30};
    sprite.SetPosition(rcNew);
    EXPECT_TRUE(RectIs(sprite.GetPosition(), 10, 20, 50, 30));
    EXPECT_TRUE(RectIs(sprite.GetCollision(), 13, 21, 47, 29));
    sprite.SetPosition(100, 200);
    EXPECT_TRUE(RectIs(sprite.GetPosition(), 100, 200, 140, 210));
    EXPECT_TRUE(RectIs(sprite.GetCollision(), 103, 201, 137, 209));
    // Negative coordinates are taken as they are, with no clamping to the bounds; the size is
    // still 40 x 10, hence 37 and 6.
    sprite.SetPosition(POINT{-3, -4});
    EXPECT_TRUE(RectIs(sprite.GetPosition(), -3, -4, 37, 6));
}

TEST(SpriteGravity, PullsDownUnlessTheCounterIsTwenty)
{
    Bitmap picture(8, 8, nullptr, nullptr);
    Sprite sprite(&picture);
    sprite.SetVelocity(3, -2);
    sprite.SetCounter(20);
    sprite.Gravity();
    EXPECT_EQ(sprite.GetVelocity().x, 3);
    EXPECT_EQ(sprite.GetVelocity().y, -2);
    // With any value but 20 expected to pull, 19 adds 10 to the vertical velocity, -2 + 10 = 8,
    // and leaves the horizontal one alone.
    sprite.SetCounter(19);
    sprite.Gravity();
    EXPECT_EQ(sprite.GetVelocity().x, 3);
    EXPECT_EQ(sprite.GetVelocity().y, 8);
}

TEST(SpriteIcon, AlwaysThirtyTwoSquareAtZOrderOne)
{
    RECT rcBounds = {0, 0, 800, 600};
    // Asks for 40 x 40 but gets a 32 x 32 rectangle, while GetWidth and GetHeight still report 40.
    // The place is random, so the checks below use differences and offsets from rc.
    Sprite sprite(static_cast<HICON>(nullptr), 40, 40, rcBounds, BA_DIE);
    const RECT& rc = sprite.GetPosition();
    EXPECT_EQ(rc.right - rc.left, 32);
    EXPECT_EQ(rc.bottom - rc.top, 32);
    EXPECT_EQ(sprite.GetZOrder(), 1);
    EXPECT_EQ(sprite.GetWidth(), 40);
    EXPECT_EQ(sprite.GetHeight(), 40);
    EXPECT_TRUE(RectIs(sprite.GetCollision(), rc.left + 2, rc.top + 1, rc.right - 2, rc.bottom - 1));
}

TEST(SpritePlacement, TwoNumbersXThenYMeasuredFromZero)
{
    // Bounds far from the origin: the position is still taken from [0, width) x [0, height).
    RECT rcBounds = {1000, 2000, 1007, 2003};
    Bitmap picture(4, 4, nullptr, nullptr);
    for (unsigned uiSeed : {1u, 2u, 77u}) {
        // Notes the first three numbers of the seed; reseeding then makes the constructor draw the
        // same ones. This holds only while Sprite takes its numbers from std::rand.
        std::srand(uiSeed);
        const int iFirst = std::rand();
        const int iSecond = std::rand();
        const int iThird = std::rand();

        std::srand(uiSeed);
        Sprite picked(&picture, rcBounds, BA_BOUNCE);
        // The bounds are 7 wide and 3 high. Different sizes make swapped axes or a swapped order
        // of draws show up.
        EXPECT_EQ(picked.GetPosition().left, iFirst % 7);
        EXPECT_EQ(picked.GetPosition().top, iSecond % 3);
        EXPECT_EQ(std::rand(), iThird); // exactly two numbers taken

        // Reseeded, because the picture's sprite has used up the start of the sequence.
        std::srand(uiSeed);
        Sprite icon(static_cast<HICON>(nullptr), 32, 32, rcBounds, BA_DIE);
        EXPECT_EQ(icon.GetPosition().left, iFirst % 7);
        EXPECT_EQ(icon.GetPosition().top, iSecond % 3);
        EXPECT_EQ(std::rand(), iThird);
    }

    // Collects the distinct coordinates of 400 placements. Seven and three of them, all within
    // range, show that every column and row can be reached, 0 and the last one included.
    std::set<LONG> setX, setY;
    for (int i = 0; i < 400; ++i) {
        Sprite sprite(&picture, rcBounds, BA_WRAP);
        const RECT& rc = sprite.GetPosition();
        ASSERT_GE(rc.left, 0);
        ASSERT_LT(rc.left, 7);
        ASSERT_GE(rc.top, 0);
        ASSERT_LT(rc.top, 3);
        EXPECT_EQ(rc.right - rc.left, 4);
        setX.insert(rc.left);
        setY.insert(rc.top);
    }
    EXPECT_EQ(setX.size(), 7u);
    EXPECT_EQ(setY.size(), 3u);
}

TEST(SpritePlacement, EmptyBoundsPlaceAtTheOriginInsteadOfDividingByZero)
{
    Bitmap picture(4, 4, nullptr, nullptr);
    // No width but a height of 40: x must be 0 without a modulo by zero, while y is still drawn
    // from 0 to 39.
    RECT rcFlat = {10, 10, 10, 50};
    Sprite sprite(&picture, rcFlat, BA_STOP);
    EXPECT_EQ(sprite.GetPosition().left, 0);
    EXPECT_GE(sprite.GetPosition().top, 0);
    EXPECT_LT(sprite.GetPosition().top, 40);
    // With both sides zero the sprite goes to (0, 0), not to the bounds' own corner at (5, 5).
    RECT rcEmpty = {5, 5, 5, 5};
    Sprite icon(static_cast<HICON>(nullptr), 32, 32, rcEmpty, BA_DIE);
    EXPECT_TRUE(RectIs(icon.GetPosition(), 0, 0, 32, 32));
}

TEST(SpriteDraw, PictureIsDrawnWithMagentaLeftOutAndNothingWhenHidden)
{
    TestCanvas canvas(20, 20, kBackground);
    // Stops here if there is no canvas, since the pixel checks would mean nothing.
    ASSERT_TRUE(canvas.IsValid());
    Bitmap keyed(canvas.Dc(), 4, 4, RGB(255, 0, 255));
    // One step of red away from magenta, so it must be drawn: the colour to leave out is matched
    // exactly.
    Bitmap nearKey(canvas.Dc(), 4, 4, RGB(254, 0, 255));
    RECT rcBounds = {0, 0, 20, 20};

    Sprite keyedSprite(&keyed, POINT{2, 3}, POINT{0, 0}, 0, rcBounds);
    keyedSprite.Draw(canvas.Dc());
    EXPECT_EQ(canvas.CountNot(kBackground), 0);

    Sprite sprite(&nearKey, POINT{5, 6}, POINT{0, 0}, 0, rcBounds);
    // Hidden is tried first, while the canvas is still blank, so that any stray pixel shows in the
    // count.
    sprite.SetHidden(TRUE);
    sprite.Draw(canvas.Dc());
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
    sprite.SetHidden(FALSE);
    sprite.Draw(canvas.Dc());
    RECT rc = canvas.BoundsNot(kBackground);
    // The picture is 4 x 4 at (5, 6), so its exclusive right and bottom are 9 and 10.
    EXPECT_TRUE(RectIs(rc, 5, 6, 9, 10));
    EXPECT_EQ(canvas.Pixel(5, 6), RGB(254, 0, 255));

    // A sprite without picture or icon draws nothing.
    canvas.Fill(kBackground);
    Sprite empty(static_cast<HICON>(nullptr), 32, 32, rcBounds);
    empty.Draw(canvas.Dc());
    EXPECT_EQ(canvas.CountNot(kBackground), 0);
}
