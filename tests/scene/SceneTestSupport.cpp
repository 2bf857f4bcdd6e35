// SceneTestSupport.cpp — the scene tests' shared set-up and probes.
#include "tests/scene/SceneTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

#include "testing/TestSeams.h"
#include <windows.h>
#include "scene/Dudezez.h"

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

std::map<HDC, HBITMAP> g_mapFrameBitmaps;

} // namespace

void ResetSceneGlobals()
{
    g_iCounter = 0;
    g_iRandomScreenshot = 6;
    g_bStarting = TRUE;
    g_bScreenshot = TRUE;
    g_iFade = 1;
    g_iFadeCount = 100;
    g_iThisTime = 0;
    g_iFindSpotPass = 0;
    for (int i = 0; i < 5; i++)
        g_ptDest[i] = {-10, -10};
    g_ptDest[5] = {0, 0};
    for (Sprite*& pCone : g_pCone)
        pCone = nullptr;
    g_iWidth = g_iHeight = 0;
    g_rcBounds = {0, 0, 0, 0};
    for (int i = 0; i < SCENE_TABLE_SIZE; i++) {
        g_bBalls[i] = {-1, -1, -1, 1.0f, 1.0f};
        g_strStrands[i] = {-1, -1, -1, -1, 0, nullptr, nullptr, 0};
    }
}

void ResetWorld(DWORD dwClock, const char* szDirectory)
{
    TestResetPlatform();
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    TestClockEnable(dwClock);
    const char* szSource = std::getenv("ZEROD_SOURCE_DIR");
    if (szSource == nullptr)
        szSource = ZEROD_SOURCE_DIR_DEFAULT;
    const char* szTarget = szDirectory ? szDirectory : szSource;
    if (szTarget)
        (void)chdir(szTarget);
    ResetSceneGlobals();
}

bool StartSaver()
{
    if (!GameInitialize(GetModuleHandleA(nullptr)))
        return false;
    return GameEngine::GetEngine()->Initialize(SW_SHOWDEFAULT) != FALSE;
}

const std::vector<Sprite*>& EngineSprites()
{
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
    if (g_bScreenshot)
        return g_iFade == 1 ? Phase::Reveal : (g_iFade == 0 ? Phase::Show : Phase::Dissolve);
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
    DeleteDC(hDC);
    DeleteObject(g_mapFrameBitmaps[hDC]);
    g_mapFrameBitmaps.erase(hDC);
}

HDC ReferenceFrame(Bitmap* pPicture)
{
    HDC hDC = NewFrameDC();
    pPicture->Draw(hDC, 0, 0, FALSE, RGB(255, 0, 255), 1.0f, 1.0f);
    return hDC;
}
