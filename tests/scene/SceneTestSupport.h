// SceneTestSupport.h — what the scene's tests share: bringing the scene and the platform back to their start,
// starting the saver headless on the test clock, reading the engine's sprite list and the structure's size, and a
// picture that records where it is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/Bitmap.h"
#include "graphics/Sprite.h"
#include <windows.h>

// The platform back to its start, boxes recorded, the test clock at dwClock, the working directory at
// szDirectory (the source folder, where Screenshots/ is, when null), and the scene's globals at their start
// (the scene's own ResetSceneState).
void ResetWorld(DWORD dwClock = 1000, const char* szDirectory = nullptr);

// The engine's start, as the entry runs it: GameInitialize, the window made (GameStart runs inside), shown and
// painted. False when it did not start.
bool StartSaver();

// One turn of the saver's loop on the test clock: every queued message, the engine's frame, then the clock
// moved on to the next frame's earliest start. False, with no frame run, once the saver has ended or while the
// engine sleeps.
bool RunFrame();

// The engine's sprite list, first to last.
const std::vector<Sprite*>& EngineSprites();

// What a sprite was made with.
Bitmap* SpritePicture(Sprite* pSprite);
BoundsAction SpriteBoundsAction(Sprite* pSprite);
RECT SpriteBounds(Sprite* pSprite);

// How many balls and strands the structure holds: the used entries at the front of the scene's tables.
int UsedBalls();
int UsedStrands();

// Phase as the scene's globals tell it.
enum class Phase { Reveal, Show, Dissolve, Building, Wipe };
Phase CurrentPhase();
const char* PhaseName(Phase phase);

// One Draw of a RecordingBitmap.
struct DrawCall {
    std::string sName;
    int x;
    int y;
    BOOL bTrans;
    float fScaleX;
    float fScaleY;
};

// A picture of the given size that draws nothing and records every Draw into a shared log.
class RecordingBitmap : public Bitmap {
public:
    RecordingBitmap(const std::string& sName, int iWidth, int iHeight, std::vector<DrawCall>* pLog);
    void Draw(HDC hDC, int x, int y, BOOL bTrans, COLORREF crTransColor, float fScaleX, float fScaleY) override;

private:
    std::string m_sName;
    std::vector<DrawCall>* m_pLog;
};

// An 800 x 600 memory context of the device format, and its release.
HDC NewFrameDC();
void DeleteFrameDC(HDC hDC);

// The picture drawn whole into a fresh 800 x 600 black frame, for comparing pixels against.
HDC ReferenceFrame(Bitmap* pPicture);
