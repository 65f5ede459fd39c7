#include "game/menus/Dialogs.h"

#include "engine/core/Log.h"

namespace menus {

void openKeyDialog(eng::Node*, int level, CCustomSprite*) {
    ENG_LOG_INFO("level %d: the key dialogs are not part of the game yet", level);
}

void openCoinShortage(eng::Node*, int type) { ENG_LOG_INFO("coin shortage %d: no dialogs yet", type); }
void openCoinPurchase(eng::Node*, int type) { ENG_LOG_INFO("coin purchase %d: no dialogs yet", type); }

}  // namespace menus
