// sprite_scene_test.cpp — the sprite example on the engine, headless: its balls move within the screen, every
// frame reaches the window through the kit's paint-and-copy, and the first key ends it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineRun.h"
#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace {

struct EngineAccess : GameEngine {
    static constexpr std::vector<Sprite*> GameEngine::*kSprites = &EngineAccess::m_vSprites;
};

bool RunFrame()
{
    int iExitCode = 0;
    if (!EngineMessages(&iExitCode) || EngineFrame() != 0)
        return false;
    EnginePresent();
    TestClockAdvance(static_cast<DWORD>(GameEngine::GetEngine()->GetFrameDelay()) + 1);
    return true;
}

bool IsBlack(const std::vector<unsigned char>& vRgba, int iWidth, int x, int y)
{
    const unsigned char* p = &vRgba[(static_cast<size_t>(y) * iWidth + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

TEST(SpriteScene, BallsMoveWithinTheScreenAndEveryFrameReachesTheWindow)
{
    TestResetPlatform();
    TestClockEnable(1000);
    ASSERT_EQ(EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), ES_STARTED);
    const std::vector<Sprite*>& vSprites = GameEngine::GetEngine()->*EngineAccess::kSprites;
    ASSERT_EQ(vSprites.size(), 6u);
    std::vector<RECT> vStart;
    for (Sprite* pSprite : vSprites)
        vStart.push_back(pSprite->GetPosition());

    std::vector<bool> vMoved(vSprites.size(), false);
    for (int iFrame = 0; iFrame < 200; iFrame++) {
        ASSERT_TRUE(RunFrame()) << "frame " << iFrame;
        for (size_t i = 0; i < vSprites.size(); i++) {
            const RECT& rc = vSprites[i]->GetPosition();
            EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= 800 && rc.bottom <= 600) << "ball " << i;
            vMoved[i] = vMoved[i] || rc.left != vStart[i].left || rc.top != vStart[i].top;
        }
    }
    for (size_t i = 0; i < vMoved.size(); i++)
        EXPECT_TRUE(vMoved[i]) << "ball " << i;

    // The window shows this frame's balls on black: colour at each ball's middle, black away from all of them.
    std::vector<unsigned char> vRgba;
    int iWidth = 0, iHeight = 0;
    ASSERT_TRUE(TestCaptureWindowRgba(GameEngine::GetEngine()->GetWindow(), vRgba, iWidth, iHeight));
    ASSERT_EQ(iWidth, 800);
    ASSERT_EQ(iHeight, 600);
    int iBlackCorners = 0;
    for (Sprite* pSprite : vSprites) {
        const RECT& rc = pSprite->GetPosition();
        EXPECT_FALSE(IsBlack(vRgba, iWidth, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    }
    for (POINT pt : {POINT{0, 0}, POINT{799, 0}, POINT{0, 599}, POINT{799, 599}}) {
        bool bUnderBall = false;
        for (Sprite* pSprite : vSprites)
            bUnderBall = bUnderBall || pSprite->IsPointInside(pt.x, pt.y);
        if (!bUnderBall && IsBlack(vRgba, iWidth, pt.x, pt.y))
            iBlackCorners++;
        EXPECT_TRUE(bUnderBall || IsBlack(vRgba, iWidth, pt.x, pt.y)) << pt.x << ", " << pt.y;
    }
    EXPECT_GT(iBlackCorners, 0);

    // The first key ends it, as every scene on the engine.
    TestPushKey('A', true);
    int iExitCode = -1;
    EXPECT_FALSE(EngineMessages(&iExitCode));
    EXPECT_EQ(iExitCode, 0);
    EXPECT_EQ(GameEngine::GetEngine(), nullptr); // GameEnd deleted it
    TestClockDisable();
    TestResetPlatform();
}

} // namespace
