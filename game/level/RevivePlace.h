// Where a paid revive puts the hero back: on the last solid ground it stood
// on (ladders do not count), or, when that place is no longer safe (the
// ground there is gone, a trap or a pit is under the hero), on the nearest
// safe cell before it, towards the level's start.
#pragma once

#include "engine/core/Geometry.h"

class CCGameMap;

// `lastStand` is the hero's position (the middle of its feet, map pixels) at
// its last landing on solid ground. Returns it as it is when it is safe,
// else the middle of the top of the nearest safe cell; the map's birth point
// when there is none.
eng::Vec2 safeRevivePlace(const CCGameMap& map, eng::Vec2 lastStand);
