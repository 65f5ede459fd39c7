// The shop's three tabs, by the number the buttons that open them carry.
#pragma once

namespace shopTab {

constexpr int kCharacters = 1;
constexpr int kLives = 2;
constexpr int kKeys = 4;

}  // namespace shopTab
