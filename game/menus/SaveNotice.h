// SaveNotice: the player is told on screen, in plain words and once per run
// for each kind of problem, when their saved progress is at risk (the save
// could not be read, cannot be written, is held by another program, the
// disk is full). The notice stands at the bottom of the screen over whatever
// runs for a few seconds, and follows the player across screen changes.
#pragma once

#include <string>

#include "engine/storage/KeyValueStore.h"

namespace saveNotice {

constexpr int kShowFrames = 6 * 60;   // 6 s at 60 ticks a second

// What the player is told about `problem` ("" for none).
std::string wordsFor(eng::KeyValueStore::Problem problem);
// After every frame: shows the store's problem if it is new to this run, and
// keeps a shown notice on the running scene until its time is up.
void update();
// The words on the screen now ("" when no notice is shown).
std::string shownWords();
// Forgets what was told (a new run).
void reset();

}  // namespace saveNotice
