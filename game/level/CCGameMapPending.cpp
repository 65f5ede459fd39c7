// The rewards come out of their blocks once the power-up carriers exist.
#include "game/level/CCGameMap.h"

void CCGameMap::showNewMushroom(eng::Vec2, BodyType) {}

void CCGameMap::showAddLifeMushroom(eng::Vec2) {}
