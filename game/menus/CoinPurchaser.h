// What a coin purchase dialog of the shop calls on its parent: the screen
// that carries out a purchase of lives (type 1) or keys (type 2).
#pragma once

namespace eng {
class Node;
}

class CoinPurchaser {
public:
    virtual ~CoinPurchaser() = default;
    // `sender` is the dialog that was confirmed.
    virtual void useCoinBuyCallBack(eng::Node* sender, int type) = 0;
};
