/*
 * Two independent gates stand before a level starts, one on the map file and one on the lives
 * count. Each tells the player in its own way when it answers false, so the caller just has to
 * stop there.
 */
#include "game/menus/LifeGate.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/level/CCGameLayer.h"
#include "game/menus/Life.h"
#include "game/menus/ScreenFlow.h"

namespace menus {
namespace {

constexpr const char* kMissingNotice = "This level is not there yet. Please try another one.";

}  // namespace

bool levelMapExists(int gameMode) {
    const CCGameLayer::LevelChoice level = CCGameLayer::chooseLevel(gameMode);
    if (eng::FileSystem::instance().resolveAsset(level.mapFile)) return true;
    ENG_LOG_WARN("%s is not among the game's levels: nothing is started", level.mapFile);
    screenFlow::showNotice(kMissingNotice);
    return false;
}

bool spendLifeOrOpenShop() {
    Life* keeper = Life::getLife();
    if (!keeper || !keeper->hasLife()) {
        screenFlow::openShop(Life::kLivesTab);
        return false;
    }
    // Reached only after hasLife said yes, so true means a life was there to spend.
    keeper->subLife();
    return true;
}

}  // namespace menus
