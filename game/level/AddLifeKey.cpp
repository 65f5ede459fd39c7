/*
 * Turns a level number into the pair of numbers that indexes its saved extra-life count. The key
 * text, the read and the write all go through slotOf(), so they agree on the same entry.
 */
#include "game/level/AddLifeKey.h"


#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedValues.h"

namespace {

constexpr int kLevelsPerWorld = 4;

struct Slot {
    int world;
    int second;
};

// Level 6 gives {2, 6}, level 8 gives {2, 4}. Levels count from 1: a 0 would share {1, 4} with
// level 4.
Slot slotOf(int level) {
    return {(level - 1) / kLevelsPerWorld + 1, level % kLevelsPerWorld != 0 ? level : kLevelsPerWorld};
}

}  // namespace

std::string adventureAddLifeKey(int level) {
    const Slot s = slotOf(level);
    return savedKeys::addLifeLeft.name({s.world, s.second});
}

int addLifeLeft(int level) {
    const Slot s = slotOf(level);
    return saved::number(savedKeys::addLifeLeft, {s.world, s.second});
}

void setAddLifeLeft(int level, int left) {
    const Slot s = slotOf(level);
    saved::setNumber(savedKeys::addLifeLeft, {s.world, s.second}, left);
}

void seedAddLifeKeysOnce() {
    if (saved::flag(savedKeys::addLifeSeeded)) return;
    // The keys and their mark together: a kill never leaves the mark without the keys.
    eng::store().transaction([] {
        for (int world = 1; world <= savedKeys::kWorlds; ++world)
            saved::setNumber(savedKeys::addLifeLeft, {world, 1}, 1);
        saved::setFlag(savedKeys::addLifeSeeded, true);
    });
}
