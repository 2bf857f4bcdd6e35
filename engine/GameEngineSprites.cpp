// GameEngineSprites.cpp — the engine's sprite list: kept in z-order, moved once a frame, drawn back to front.
#include <cstddef>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"

void GameEngine::AddSprite(Sprite* pSprite)
{
    if (pSprite == nullptr)
        return;
    // Before the first sprite of a higher z-order, so that it comes after every sprite of its own.
    for (std::vector<Sprite*>::iterator it = m_vSprites.begin(); it != m_vSprites.end(); ++it) {
        if (pSprite->GetZOrder() < (*it)->GetZOrder()) {
            m_vSprites.insert(it, pSprite);
            return;
        }
    }
    m_vSprites.push_back(pSprite);
}

void GameEngine::DrawSprites(HDC hDC)
{
    // Hidden sprites draw nothing by themselves.
    for (Sprite* pSprite : m_vSprites)
        pSprite->Draw(hDC);
}

void GameEngine::UpdateSprites()
{
    // Make room once, up front, for as many additions as the list now holds.
    if (m_vSprites.size() >= m_vSprites.capacity() / 2)
        m_vSprites.reserve(m_vSprites.capacity() * 2);

    // The walk goes by index and reads the size anew every step: the pass itself inserts and removes entries,
    // and an index stays right even where more sprites are added than the room holds.
    size_t i = 0;
    while (i < m_vSprites.size()) {
        Sprite* pSprite = m_vSprites[i];
        RECT rcOldSpritePos = pSprite->GetPosition();
        SpriteAction saSpriteAction = pSprite->Update();

        if (saSpriteAction & SA_ADDSPRITE) {
            AddSprite(pSprite->AddSprite());
            // A sprite inserted at or before this entry pushed the current one one entry on.
            if (m_vSprites[i] != pSprite)
                ++i;
        }

        if (saSpriteAction & SA_KILL) {
            SpriteDying(pSprite);
            delete pSprite;
            m_vSprites.erase(m_vSprites.begin() + static_cast<std::ptrdiff_t>(i));
            continue; // the next sprite now stands at this entry
        }

        if (CheckSpriteCollision(pSprite))
            pSprite->SetPosition(rcOldSpritePos);
        ++i;
    }
}

BOOL GameEngine::CheckSpriteCollision(Sprite* pTestSprite)
{
    // Every overlapping sprite gets its call, in list order; hidden ones too.
    BOOL bCollided = FALSE;
    for (size_t i = 0; i < m_vSprites.size(); ++i) {
        Sprite* pSprite = m_vSprites[i];
        if (pSprite == pTestSprite)
            continue;
        if (pTestSprite->TestCollision(pSprite) && SpriteCollision(pSprite, pTestSprite))
            bCollided = TRUE;
    }
    return bCollided;
}

void GameEngine::CleanupSprites()
{
    for (Sprite* pSprite : m_vSprites)
        delete pSprite;
    m_vSprites.clear();
}

Sprite* GameEngine::IsPointInSprite(int x, int y)
{
    // From the top-most down, skipping hidden sprites.
    for (std::vector<Sprite*>::reverse_iterator it = m_vSprites.rbegin(); it != m_vSprites.rend(); ++it) {
        if (!(*it)->IsHidden() && (*it)->IsPointInside(x, y))
            return *it;
    }
    return nullptr;
}
