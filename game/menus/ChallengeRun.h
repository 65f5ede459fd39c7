// The rules of a challenge run: sixteen levels on five run lives, bosses 2
// to 5 opened on reaching levels 4, 8, 12 and 16.
#pragma once

namespace challengeRun {

constexpr int kLevels = 16;
constexpr int kRunLives = 5;

// The boss that reaching challenge level `level` opens (2 to 5), or 0.
int bossOpenedAt(int level);

// A run about to start: a stored level outside 1 to 16 (an old save, a
// damaged one) starts again from level 1.
void prepareStart();

// The run was won (its last level passed): it starts over at level 1 with
// full run lives.
void finish();

}  // namespace challengeRun
