// Opening the small yes/no dialogs from the menus, at the window centre.
#pragma once

#include <string>

namespace eng {
class Node;
}
class CCustomSprite;

namespace menus {

// A locked adventure level tapped: the unlock dialog when the player holds
// a key, the key-shortage dialog otherwise, over the scene of `parent`.
void openKeyDialog(eng::Node* parent, int level, CCustomSprite* owner);

// The shop's purchases (type 1 lives, 2 keys, 4 the second character): too
// few coins (`missing` short: the shortage inside the shop sends nowhere), or
// the confirmation of `what` for `price` coins whose "yes" completes it.
void openCoinShortage(eng::Node* shop, int type, int missing);
void openCoinPurchase(eng::Node* shop, int type, const std::string& what, int price);

}  // namespace menus
