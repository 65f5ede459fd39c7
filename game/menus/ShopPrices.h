// What the shop charges, in coins, for a quantity of 1 to 10.
#pragma once

#include <algorithm>

#include "game/app/SavedKeys.h"

namespace shopPrices {

constexpr int kMinQuantity = savedKeys::kMinShopQuantity, kMaxQuantity = savedKeys::kMaxShopQuantity;
// Character 2 costs this once; characters 1 and 3 are free.
constexpr int kSecondCharacter = 4000;

constexpr int clampQuantity(int q) { return std::clamp(q, kMinQuantity, kMaxQuantity); }

// 500 for one life, 100 more for each up to five, then 50 more for each.
constexpr int lives(int quantity) {
    const int q = clampQuantity(quantity);
    return q <= 5 ? 100 * q + 400 : 50 * q + 650;
}

// 1000 a key up to five, then 500 more for each.
constexpr int keys(int quantity) {
    const int q = clampQuantity(quantity);
    return q <= 5 ? 1000 * q : 500 * q + 2500;
}

}  // namespace shopPrices
