/*
 * Keeps the level numbers, hero choice and lives that scenes hand to each other in one object
 * built on the first call. The setters defined here change the field first and then write the
 * challenge level or challenge lives to the saved store, so both agree after each call. Adventure
 * and boss numbers stay in memory.
 */
#include "game/app/CCGlobal.h"

#include "game/app/SavedText.h"
#include "game/app/SavedValues.h"
#include "game/app/SavedText.h"

CCGlobal* CCGlobal::getGlobalInstance() {
    static CCGlobal* instance = new CCGlobal();  // lives for the whole process
    return instance;
}

CCGlobal::CCGlobal()
    : m_currentAdventureLevel(saved::number(savedKeys::challengeLevel)),
      m_currentLifeNum(saved::number(savedKeys::challengeLives)) {}

void CCGlobal::setCurrentAdventureLevel(int level) {
    m_currentAdventureLevel = level;
    saveAdventureLevel();
}

void CCGlobal::currentAdventureLevelPlusOne() {
    ++m_currentAdventureLevel;
    saveAdventureLevel();
}

void CCGlobal::reSetLevel() { setCurrentAdventureLevel(1); }

void CCGlobal::selectLevel(int mode, int number) {
    m_gameMode = mode;
    // Only the challenge branch reaches the saved store; a mode that is neither adventure nor
    // challenge lands in the boss level.
    if (mode == gameModeAdventure) setCurrentLevel(number);
    else if (mode == gameModeChallenge) setCurrentAdventureLevel(number);
    else setBossLevel(number);
}

void CCGlobal::lifeNumPlusOne() {
    m_currentLifeNum = addToCount(m_currentLifeNum, 1);
    saveLifeNum();
}

void CCGlobal::lifeNumCutOne() {
    m_currentLifeNum = addToCount(m_currentLifeNum, -1);
    saveLifeNum();
}

void CCGlobal::setCurrentLifeNum(int lives) {
    m_currentLifeNum = lives;
    saveLifeNum();
}

void CCGlobal::saveAdventureLevel() const { saved::setNumber(savedKeys::challengeLevel, m_currentAdventureLevel); }
void CCGlobal::saveLifeNum() const { saved::setNumber(savedKeys::challengeLives, m_currentLifeNum); }
