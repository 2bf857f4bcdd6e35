// sprites_test.cpp — the engine's sprite list: z-order, room, the update pass with kills, additions and
// collisions, cleanup and the point test.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/engine/TestScene.h"

namespace {
// The same 800 by 600 area that the engines below are given. The tests place their 32 by 32
// sprites inside it, so the BA_STOP bounds action does not disturb the expected positions.
RECT g_rcBounds = {0, 0, 800, 600};

// A sprite that moves like any other and then adds the actions the test chose. It knows whether it still lives.
class TestSprite : public Sprite {
public:
    // Addresses of the sprites that exist now, kept by the constructor and destructor. A test can
    // look up a pointer here without touching an object that may be deleted.
    static std::set<const Sprite*> s_setLive;
    static std::vector<int> s_vUpdated; // ids in update order

    int iId;
    // Combined with the result of every Update, so a sprite can ask for a kill, an addition or
    // both while still moving normally.
    SpriteAction saExtra = SA_NONE;
    // Handed over once by AddSprite; from then on the engine's list owns it.
    Sprite* pToAdd = nullptr;

    TestSprite(int id, int iZOrder, int x, int y) : Sprite(static_cast<HICON>(nullptr), 32, 32, g_rcBounds, BA_STOP)
    {
        iId = id;
        // Set before the engine sees the sprite, because its place in the list depends on the
        // z-order at the time it is added.
        m_iZOrder = iZOrder;
        SetPosition(x, y);
        s_setLive.insert(this);
    }
    ~TestSprite() override { s_setLive.erase(this); }

    SpriteAction Update() override
    {
        s_vUpdated.push_back(iId);
        return Sprite::Update() | saExtra;
    }
    Sprite* AddSprite() override
    {
        // Clearing the field before returning means a second request yields null, so the same
        // sprite cannot enter the list twice and be deleted twice.
        Sprite* p = pToAdd;
        pToAdd = nullptr;
        return p;
    }
};
std::set<const Sprite*> TestSprite::s_setLive;
std::vector<int> TestSprite::s_vUpdated;

// The cast is unchecked. It holds because every sprite these tests create is a TestSprite, and the
// sprite must still be alive.
int IdOf(const Sprite* p)
{
    return static_cast<const TestSprite*>(p)->iId;
}

// Fixture that runs the sprite list on an engine built directly, without EngineStart or messages:
// a test adds sprites, calls UpdateSprites itself, then compares the list, the update order and
// the scene's record.
class SpriteList : public ::testing::Test {
protected:
    TestEngine* m_pEngine = nullptr;

    void SetUp() override
    {
        ResetScene();
        // Both records are static and outlive a test, so they are emptied before each one.
        TestSprite::s_setLive.clear();
        TestSprite::s_vUpdated.clear();
        m_pEngine = new TestEngine(nullptr, "Test", "Test", 0, 0, 0, 800, 600);
    }
    void TearDown() override
    {
        DeleteEngine();
        // Deleting the engine must also delete the sprites left in its list. A sprite that a test
        // created but the engine never took would show up here too.
        EXPECT_TRUE(TestSprite::s_setLive.empty());
    }

    // The engine owns the sprite from here on. The returned pointer may be used until the sprite
    // is killed or the list is cleaned up.
    TestSprite* Add(int id, int iZOrder, int x = 0, int y = 0)
    {
        TestSprite* p = new TestSprite(id, iZOrder, x, y);
        m_pEngine->AddSprite(p);
        return p;
    }
    std::vector<int> Ids() const
    {
        std::vector<int> v;
        for (Sprite* p : m_pEngine->Sprites())
            v.push_back(IdOf(p));
        return v;
    }
};

TEST_F(SpriteList, AddKeepsAscendingZOrderWithLaterAdditionsAfterEqualOnes)
{
    struct Case {
        std::vector<int> vZ;
        std::vector<int> vExpectedIds; // sprite i has z-order vZ[i]
    };
    // In the first row sprite 0 (z 1) enters an empty list, sprite 1 (z 0) goes before it, sprite
    // 2 (z 1) after it, and sprite 3 (z 0) after sprite 1 but before sprite 0, which gives 1, 3,
    // 0, 2.
    const Case aCases[] = {
        {{1, 0, 1, 0}, {1, 3, 0, 2}},
        {{0, -1, 5, -1}, {1, 3, 0, 2}}, // negative z-orders compare as signed
        {{3, 2, 1}, {2, 1, 0}},
        {{7, 7, 7}, {0, 1, 2}},
    };
    for (const Case& c : aCases) {
        m_pEngine->CleanupSprites();
        for (size_t i = 0; i < c.vZ.size(); ++i)
            Add(static_cast<int>(i), c.vZ[i]);
        // Adding null must leave the list unchanged.
        m_pEngine->AddSprite(nullptr);
        EXPECT_EQ(Ids(), c.vExpectedIds);
    }
}

TEST_F(SpriteList, PassDoublesTheRoomWhenHalfFull)
{
    const struct {
        int iSprites;
        size_t uRoomAfter;
    } aCases[] = {{0, 100}, {49, 100}, {50, 200}};
    for (const auto& c : aCases) {
        DeleteEngine();
        m_pEngine = new TestEngine(nullptr, "Test", "Test", 0, 0, 0, 800, 600);
        ASSERT_EQ(m_pEngine->Room(), 100u);
        // Sprites 32 wide on a grid of 40 leave gaps of 8, so none collide. The last of 50, number
        // 49, stands at (360, 80).
        for (int i = 0; i < c.iSprites; ++i)
            Add(i, 0, (i % 20) * 40, (i / 20) * 40);
        m_pEngine->UpdateSprites();
        EXPECT_EQ(m_pEngine->Room(), c.uRoomAfter) << c.iSprites << " sprites";
        EXPECT_EQ(m_pEngine->Sprites().size(), static_cast<size_t>(c.iSprites));
    }
}

TEST_F(SpriteList, KilledSpritesDieOnceAndTheNextOneIsStillUpdated)
{
    // Bit i of the mask kills sprite i. Sprites stand apart, so no collision interferes.
    for (int iMask : {0b001, 0b010, 0b100, 0b011, 0b110, 0b111}) {
        m_pEngine->CleanupSprites();
        TestSprite::s_vUpdated.clear();
        g_scene.vDying.clear();
        std::vector<int> vDyingIds, vLeft;
        bool bAllAliveWhenDying = true;
        // The callback must come before the deletion, since it is given a pointer that the scene
        // may still read, as IdOf does here.
        g_scene.fnDying = [&](Sprite* p) {
            bAllAliveWhenDying &= TestSprite::s_setLive.count(p) == 1;
            vDyingIds.push_back(IdOf(p));
        };
        // Mask 0b110, for example, kills sprites 1 and 2 and leaves 0. Neighbouring kills matter
        // because removing an entry moves the next one into its place, where a careless walk would
        // skip it.
        for (int i = 0; i < 3; ++i) {
            TestSprite* p = Add(i, 0, i * 100, 0);
            if (iMask & (1 << i))
                p->saExtra = SA_KILL;
            else
                vLeft.push_back(i);
        }
        m_pEngine->UpdateSprites();

        std::vector<int> vExpectedDying;
        for (int i = 0; i < 3; ++i)
            if (iMask & (1 << i))
                vExpectedDying.push_back(i);
        EXPECT_EQ(TestSprite::s_vUpdated, (std::vector<int>{0, 1, 2})) << "mask " << iMask;
        EXPECT_EQ(vDyingIds, vExpectedDying) << "mask " << iMask;
        EXPECT_TRUE(bAllAliveWhenDying);
        EXPECT_EQ(Ids(), vLeft) << "mask " << iMask;
        EXPECT_EQ(TestSprite::s_setLive.size(), vLeft.size()) << "killed sprites are deleted";
    }
}

TEST_F(SpriteList, SpriteAddedDuringThePassIsUpdatedOnlyWhenItLandsAhead)
{
    // Sprite 0 (z 1) asks to add sprite 9; sprite 1 (z 1) follows it.
    const struct {
        int iNewZ;
        SpriteAction saAction;
        std::vector<int> vUpdated;
        std::vector<int> vListAfter;
    } aCases[] = {
        {0, SA_ADDSPRITE, {0, 1}, {9, 0, 1}},    // lands before: the walk moves on with sprite 0
        {1, SA_ADDSPRITE, {0, 1, 9}, {0, 1, 9}}, // after every sprite of equal z-order
        {2, SA_ADDSPRITE, {0, 1, 9}, {0, 1, 9}},
        {0, SA_ADDSPRITE | SA_KILL, {0, 1}, {9, 1}}, // the kill still takes sprite 0, not the new one
        {2, SA_ADDSPRITE | SA_KILL, {0, 1, 9}, {1, 9}},
    };
    for (const auto& c : aCases) {
        m_pEngine->CleanupSprites();
        TestSprite::s_vUpdated.clear();
        g_scene.vDying.clear();
        TestSprite* p0 = Add(0, 1, 0, 0);
        Add(1, 1, 100, 0);
        p0->saExtra = c.saAction;
        // Created up front but not in the list; it enters only when sprite 0's update asks for it.
        TestSprite* pNew = new TestSprite(9, c.iNewZ, 200, 0);
        p0->pToAdd = pNew;
        m_pEngine->UpdateSprites();
        EXPECT_EQ(TestSprite::s_vUpdated, c.vUpdated) << "new z " << c.iNewZ << " action " << c.saAction;
        EXPECT_EQ(Ids(), c.vListAfter) << "new z " << c.iNewZ << " action " << c.saAction;
        if (c.saAction & SA_KILL) {
            ASSERT_EQ(g_scene.vDying.size(), 1u);
            // Sprite 0 is already deleted at this point, so its pointer is compared but not
            // followed.
            EXPECT_EQ(g_scene.vDying[0], p0);
        }
    }
}

TEST_F(SpriteList, CollisionNamesTheOtherSpriteFirstAndTheMovedOneSecond)
{
    TestSprite* pA = Add(0, 0, 100, 100);
    TestSprite* pB = Add(1, 0, 110, 100);
    m_pEngine->UpdateSprites();
    // The two overlap without moving, and the pair is reported once in each sprite's turn: first A
    // is the moved one, then B.
    std::vector<std::pair<Sprite*, Sprite*>> vExpected = {{pB, pA}, {pA, pB}};
    EXPECT_EQ(g_scene.vCollisions, vExpected);
}

TEST_F(SpriteList, AnyNonzeroAnswerPutsTheMovedSpriteBack)
{
    // A moves 3 to the right into B (right of it) and C (left of it, hidden: hidden sprites collide too).
    const struct {
        // The row where B answers yes and C no shows that a later zero does not cancel an earlier
        // nonzero answer.
        bool bAnswerB, bAnswerC;
        int iLeftAfter;
    } aCases[] = {{false, false, 103}, {true, false, 100}, {false, true, 100}, {true, true, 100}};
    for (const auto& c : aCases) {
        m_pEngine->CleanupSprites();
        g_scene.vCollisions.clear();
        TestSprite* pA = Add(0, 0, 100, 100);
        TestSprite* pB = Add(1, 0, 124, 100);
        TestSprite* pC = Add(2, 0, 80, 100);
        pC->SetHidden(TRUE);
        pA->SetVelocity(3, 0);
        g_scene.fnCollision = [&](Sprite* pHitter, Sprite* pHittee) -> BOOL {
            // B and C are tested against A in their own turns as well. Refusing there limits the
            // chosen answers to A's move.
            if (pHittee != pA)
                return FALSE;
            return (pHitter == pB && c.bAnswerB) || (pHitter == pC && c.bAnswerC);
        };
        m_pEngine->UpdateSprites();

        // At least two, because the turns of B and C may report further collisions. The first two
        // belong to A's turn, and the second shows that the search goes on after B has answered.
        ASSERT_GE(g_scene.vCollisions.size(), 2u);
        EXPECT_EQ(g_scene.vCollisions[0], (std::pair<Sprite*, Sprite*>(pB, pA)));
        EXPECT_EQ(g_scene.vCollisions[1], (std::pair<Sprite*, Sprite*>(pC, pA)));
        EXPECT_EQ(pA->GetPosition().left, c.iLeftAfter);
        EXPECT_EQ(pA->GetPosition().right, c.iLeftAfter + 32);
        EXPECT_EQ(pA->GetVelocity().x, 3) << "the velocity stays as the update left it";
        // At left 100 the collision rectangle starts at 102, two pixels inside the sprite. Had it
        // stayed at the moved position it would start at 105.
        if (c.iLeftAfter == 100) {
            // The collision rectangle follows the restored position.
            EXPECT_EQ(pA->GetCollision().left, 102);
        }
    }
}

TEST_F(SpriteList, CleanupDeletesEverySpriteWithoutCallbacks)
{
    for (int i = 0; i < 5; ++i)
        Add(i, i % 2, i * 10, 0);
    ASSERT_EQ(TestSprite::s_setLive.size(), 5u);
    m_pEngine->CleanupSprites();
    EXPECT_TRUE(TestSprite::s_setLive.empty());
    EXPECT_TRUE(m_pEngine->Sprites().empty());
    // An empty record means that cleanup, unlike a kill, does not tell the scene that a sprite is
    // dying.
    EXPECT_TRUE(g_scene.vCalls.empty());
}

TEST_F(SpriteList, PointTestFindsTheTopMostVisibleSpriteInsideItsRectangle)
{
    TestSprite* pA = Add(0, 0, 10, 10); // (10, 10) - (42, 42)
    TestSprite* pB = Add(1, 0, 20, 20); // (20, 20) - (52, 52)
    // The point lies in both sprites. B was added later with an equal z-order, so it stands after
    // A in the list and counts as on top.
    EXPECT_EQ(m_pEngine->IsPointInSprite(25, 25), pB);
    EXPECT_EQ(m_pEngine->IsPointInSprite(10, 10), pA);
    // Left and top are inside, right and bottom are not: A covers x from 10 to 41, as 10 + 32 = 42
    // is the first column outside.
    EXPECT_EQ(m_pEngine->IsPointInSprite(41, 15), pA);
    EXPECT_EQ(m_pEngine->IsPointInSprite(42, 15), nullptr) << "the right edge is outside";
    EXPECT_EQ(m_pEngine->IsPointInSprite(15, 42), nullptr) << "the bottom edge is outside";
    EXPECT_EQ(m_pEngine->IsPointInSprite(9, 15), nullptr);
    pB->SetHidden(TRUE);
    // With B hidden the search must go on to A beneath it, not stop at the hidden sprite.
    EXPECT_EQ(m_pEngine->IsPointInSprite(25, 25), pA);
    EXPECT_EQ(m_pEngine->IsPointInSprite(50, 50), nullptr) << "a hidden sprite is never found";
    pA->SetHidden(TRUE);
    EXPECT_EQ(m_pEngine->IsPointInSprite(25, 25), nullptr);
}
} // namespace
