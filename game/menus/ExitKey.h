// The device's back key on a menu screen: the exit dialog opens over it,
// once (CCGlobal::m_exitDialogShown guards until the dialog is dismissed).
#pragma once

namespace menus {

void openExitDialog();

}  // namespace menus
