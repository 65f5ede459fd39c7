// Opening the small yes/no dialogs from the menus, at the window centre.
#pragma once

namespace eng {
class Node;
}
class CCustomSprite;

namespace menus {

// A locked adventure level tapped: the unlock dialog when the player holds
// a key, the key-shortage dialog otherwise, over the scene of `parent`.
void openKeyDialog(eng::Node* parent, int level, CCustomSprite* owner);

// The shop's purchases (type 1 lives, 2 keys, 4 the second character): too
// few coins, or the confirmation whose "yes" completes the purchase.
void openCoinShortage(eng::Node* shop, int type);
void openCoinPurchase(eng::Node* shop, int type);

}  // namespace menus
