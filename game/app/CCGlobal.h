// CCGlobal: the one global state object, alive for the whole run.
//
// It carries the level numbers, the game mode, the hero's body and weapon
// across scenes, the challenge-run lives and the revive bookkeeping. Created
// on first use (reading its two saved values then) and never destroyed;
// afterwards its fields are the truth and each saved one is written through.
#pragma once

#include "engine/core/Geometry.h"
#include "game/app/GameTypes.h"

class CCGlobal {
public:
    static CCGlobal* getGlobalInstance();

    // --- adventure level (not saved) ------------------------------------------
    int getCurrentLevel() const { return m_currentLevel; }
    void setCurrentLevel(int level) { m_currentLevel = level; }
    void currentLevelPlusOne() { ++m_currentLevel; }

    // --- challenge level (saved as "CurrentAdventureLevel") -------------------
    int getCurrentAdventureLevel() const { return m_currentAdventureLevel; }
    void setCurrentAdventureLevel(int level);
    void currentAdventureLevelPlusOne();
    void reSetLevel();

    int getTotalLevels() const { return m_totalLevels; }
    int getTotalAdventureLevels() const { return m_totalAdventureLevels; }

    // --- boss level (not saved) -------------------------------------------------
    void setBossLevel(int level) { m_bossLevel = level; }
    int getBossLevel() const { return m_bossLevel; }

    // Level `number` of `mode` (gameModeAdventure, gameModeChallenge or
    // gameModeBoss) is the one to play: sets the mode and that mode's level.
    void selectLevel(int mode, int number);

    // --- hero ---------------------------------------------------------------------
    void setCurrentHeroType(BodyType type) { m_currentHeroType = type; }
    BodyType getCurrentHeroType() const { return m_currentHeroType; }
    BulletType getCurrentBulletType() const { return m_currentBulletType; }

    // --- challenge-run lives (saved as "CurrentAdventureLife"; not clamped) ------
    int getCurrentLifeNum() const { return m_currentLifeNum; }
    void lifeNumPlusOne();
    void lifeNumCutOne();
    void setCurrentLifeNum(int lives);

    // Fields in declaration order; the last four are used directly by the screens.
    int m_currentLevel = 1;
    int m_currentAdventureLevel = 1;
    int m_totalLevels = 32;
    int m_totalAdventureLevels = 16;
    int m_bossLevel = 1;
    bool m_exitDialogShown = false;
    int m_reliveCount = 0;
    BodyType m_currentHeroType = bodySmall;
    BulletType m_currentBulletType = bulletFireball;
    int m_gameMode = gameModeNone;
    eng::Vec2 m_relivePoint;
    int m_currentLifeNum = 5;

private:
    CCGlobal();
    void saveAdventureLevel() const;
    void saveLifeNum() const;
};
