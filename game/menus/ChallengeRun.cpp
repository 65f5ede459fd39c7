/*
 * Works out the boss a challenge level opens, and puts the stored level and run lives back to
 * their starting values.
 */
#include "game/menus/ChallengeRun.h"

#include "game/app/CCGlobal.h"

namespace challengeRun {
namespace {

constexpr int kLevelsPerBoss = 4;
constexpr int kFirstBossOpened = 2;

}  // namespace

int bossOpenedAt(int level) {
    if (level < kLevelsPerBoss || level > kLevels || level % kLevelsPerBoss != 0) return 0;
    // Level 4 gives 2 + 1 - 1 = 2, level 16 gives 2 + 4 - 1 = 5.
    return kFirstBossOpened + level / kLevelsPerBoss - 1;
}

void prepareStart() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    const int level = global->getCurrentAdventureLevel();
    if (level < 1 || level > kLevels) global->reSetLevel();
}

void finish() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->reSetLevel();
    global->setCurrentLifeNum(kRunLives);
}

}  // namespace challengeRun
