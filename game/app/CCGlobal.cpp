#include "game/app/CCGlobal.h"

#include "game/app/LocalDataUtils.h"
#include "game/app/SavedText.h"

namespace {

constexpr const char* kAdventureLevelKey = "CurrentAdventureLevel";
constexpr const char* kAdventureLifeKey = "CurrentAdventureLife";

}  // namespace

CCGlobal* CCGlobal::getGlobalInstance() {
    static CCGlobal* instance = new CCGlobal();  // lives for the whole process
    return instance;
}

CCGlobal::CCGlobal()
    : m_currentAdventureLevel(savedInt(kAdventureLevelKey, "1")),
      m_currentLifeNum(savedInt(kAdventureLifeKey, "5")) {}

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

void CCGlobal::saveAdventureLevel() const { saveInt(kAdventureLevelKey, m_currentAdventureLevel); }
void CCGlobal::saveLifeNum() const { saveInt(kAdventureLifeKey, m_currentLifeNum); }
