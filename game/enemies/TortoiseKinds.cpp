/*
 * Looks up a tortoise's picture, body size, dead frames and walk animations in one constant table,
 * with each number passing through the same range check first.
 */
#include "game/enemies/TortoiseKinds.h"

namespace {

// A row's position is its kind number, so rows must not be reordered. Dead frames follow the
// walking ones: kind 0 walks in frames 0 to 9, and frame 10 starts at x = 420.
constexpr TortoiseKind kKinds[] = {
    {"tortoise0.png", {42, 40}, 10, 11, aniTortoise0Left, aniTortoise0Right},
    {"tortoise1.png", {35, 40}, 10, 11, aniTortoise1Left, aniTortoise1Right},
    {"tortoise2.png", {31, 35}, 16, 17, aniTortoise2Left, aniTortoise2Right},
    {"tortoise3.png", {35, 35}, 12, 13, aniTortoise3Left, aniTortoise3Right},
    {"tortoise4.png", {56, 50}, 14, 15, aniTortoise4Left, aniTortoise4Right},
    {"tortoise5.png", {44, 32}, 12, 13, aniTortoise5Left, aniTortoise5Right},
    {"tortoise6.png", {47, 30}, 12, 13, aniTortoise6Left, aniTortoise6Right},
    {"tortoise7.png", {45, 22}, 12, 13, aniTortoise7Left, aniTortoise7Right},
    {"tortoise8.png", {67, 35}, 6, 7, aniTortoise8Left, aniTortoise8Right},
};
constexpr int kKindCount = int(sizeof kKinds / sizeof kKinds[0]);

}  // namespace

// Negative numbers also become 0, which keeps the table index in range.
int tortoiseKindNumber(int worldType) { return worldType >= 0 && worldType < kKindCount ? worldType : 0; }

const TortoiseKind& tortoiseKind(int worldType) { return kKinds[tortoiseKindNumber(worldType)]; }
