// Map operations that the blocks and ladders code fills. Until then: a
// bumped block does nothing and there is no ladder to stand on.
#include "game/level/CCGameMap.h"

int CCGameMap::breakBlock(eng::Vec2 cell, BodyType, int&, int, bool) { return blockTypeAt(cell); }

bool CCGameMap::isHeroInGadget(eng::Vec2, float&) { return false; }
