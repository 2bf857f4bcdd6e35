// SceneTestSupport.cpp — the scene tests' shared set-up and probes.
#include "tests/scene/SceneTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

#include "engine/EngineRun.h"
#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace {

// Members reached through pointers to members of classes derived from them: the access is the derived
// class's, the pointer's type the base's.
struct EngineAccess : GameEngine {
    static constexpr std::vector<Sprite*> GameEngine::*kSprites = &EngineAccess::m_vSprites;
};
struct SpriteAccess : Sprite {
    static constexpr Bitmap* Sprite::*kBitmap = &SpriteAccess::m_pBitmap;
    static constexpr BoundsAction Sprite::*kBoundsAction = &SpriteAccess::m_baBoundsAction;
    static constexpr RECT Sprite::*kBounds = &SpriteAccess::m_rcBounds;
};

// The bitmap selected into each DC from NewFrameDC, kept because deleting a memory DC does not
// delete its bitmap; DeleteFrameDC looks it up here.
std::map<HDC, HBITMAP> g_mapFrameBitmaps;

} // namespace

void ResetWorld(DWORD dwClock, const char* szDirectory)
{
    TestResetPlatform();
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    // The start seeds the random generator from this clock, so the same dwClock replays the same
    // scheme, cone places and targets.
    TestClockEnable(dwClock);
    const char* szSource = std::getenv("ZEROD_SOURCE_DIR");
    if (szSource == nullptr)
        szSource = ZEROD_SOURCE_DIR_DEFAULT;
    const char* szTarget = szDirectory ? szDirectory : szSource;
    // The result is dropped: if the change fails, the process stays in its former directory.
    if (szTarget)
        (void)chdir(szTarget);
    ResetSceneState();
}

bool StartSaver()
{
    return EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT) == ES_STARTED;
}

bool RunFrame()
{
    int iExitCode = 0;
    // Messages go first, and the short circuit skips the frame when they report false. The exit
    // code is not passed on.
    if (!EngineMessages(&iExitCode) || EngineFrame() != 0)
        return false;
    EnginePresent();
    if (GameEngine* pEngine = GameEngine::GetEngine())
        TestClockAdvance(static_cast<DWORD>(pEngine->GetFrameDelay()) + 1);
    return true;
}

int UsedBalls()
{
    int n = 0;
    // Entries are used from the front, and iScheme -1 marks the first free one. The index is
    // tested before the read, so a full table gives SCENE_TABLE_SIZE.
    while (n < SCENE_TABLE_SIZE && g_bBalls[n].iScheme != -1)
        n++;
    return n;
}

int UsedStrands()
{
    int n = 0;
    while (n < SCENE_TABLE_SIZE && g_strStrands[n].iScheme != -1)
        n++;
    return n;
}

const std::vector<Sprite*>& EngineSprites()
{
    // A reference to the engine's own list, not a copy: a caller that holds it across frames sees
    // sprites come and go. The engine must exist.
    return GameEngine::GetEngine()->*EngineAccess::kSprites;
}

Bitmap* SpritePicture(Sprite* pSprite)
{
    return pSprite->*SpriteAccess::kBitmap;
}

BoundsAction SpriteBoundsAction(Sprite* pSprite)
{
    return pSprite->*SpriteAccess::kBoundsAction;
}

RECT SpriteBounds(Sprite* pSprite)
{
    return pSprite->*SpriteAccess::kBounds;
}

Phase CurrentPhase()
{
    // While a picture is up, g_iFade alone decides: 1 is the reveal, 0 the show, anything else (2
    // in the tests) the dissolve.
    if (g_bScreenshot)
        return g_iFade == 1 ? Phase::Reveal : (g_iFade == 0 ? Phase::Show : Phase::Dissolve);
    // The wipe hides all the cones together, so the first one stands for them; a null cone counts
    // as building.
    return g_pCone[0] && g_pCone[0]->IsHidden() ? Phase::Wipe : Phase::Building;
}

const char* PhaseName(Phase phase)
{
    switch (phase) {
    case Phase::Reveal:
        return "reveal";
    case Phase::Show:
        return "show";
    case Phase::Dissolve:
        return "dissolve";
    case Phase::Building:
        return "building";
    case Phase::Wipe:
        return "wipe";
    }
    return "?";
}

RecordingBitmap::RecordingBitmap(const std::string& sName, int iWidth, int iHeight, std::vector<DrawCall>* pLog)
    : Bitmap(iWidth, iHeight, nullptr, nullptr), m_sName(sName), m_pLog(pLog)
{
}

void RecordingBitmap::Draw(HDC, int x, int y, BOOL bTrans, COLORREF, float fScaleX, float fScaleY)
{
    // pLog is borrowed and must outlive this picture; several pictures can share one log, which
    // then keeps their drawing order.
    m_pLog->push_back({m_sName, x, y, bTrans, fScaleX, fScaleY});
}

HDC NewFrameDC()
{
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 800, 600);
    SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, 800, 600, BLACKNESS);
    g_mapFrameBitmaps[hDC] = hBitmap;
    return hDC;
}

void DeleteFrameDC(HDC hDC)
{
    // The DC goes first, since a bitmap still selected into a DC cannot be deleted.
    DeleteDC(hDC);
    DeleteObject(g_mapFrameBitmaps[hDC]);
    g_mapFrameBitmaps.erase(hDC);
}

HDC ReferenceFrame(Bitmap* pPicture)
{
    HDC hDC = NewFrameDC();
    pPicture->Draw(hDC, 0, 0, FALSE, RGB(255, 0, 255), 1.0f, 1.0f);
    // The caller owns the frame and releases it with DeleteFrameDC.
    return hDC;
}
