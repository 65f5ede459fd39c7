/*
 * Handles a back key press by writing a log line, unless the exit dialog is marked as shown.
 */
#include "game/menus/ExitKey.h"

#include "engine/core/Log.h"
#include "game/app/CCGlobal.h"

namespace menus {

void openExitDialog() {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    if (global->m_exitDialogShown) return;
    ENG_LOG_INFO("back key: the exit dialog is not part of the game yet");
}

}  // namespace menus
