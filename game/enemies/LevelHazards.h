// The hazards of the map's "objects" group (weights, flame bars, fish,
// cannons, dark clouds) and the two the hazards themselves throw (shells,
// bolts): which class each makes.
#pragma once

#include "game/enemies/CCEnemy.h"

struct MapObject;

// The hazard of one "enemy" object; nullptr for another type.
CCEnemy* makeLevelHazard(const MapObject& object);
// A shell or a bolt; nullptr for another type.
CCEnemy* makeThrownHazard(EnemyType type);
