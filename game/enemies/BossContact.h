// The contact test bosses and their projectiles share: the hero is hurt when
// his box, shrunk by 2 on every side, meets the attacker's box.
#pragma once

#include "engine/core/Geometry.h"

// Whether the current hero's shrunk box meets `box` (map pixels); false
// without a hero.
bool heroMeetsBox(const eng::Rect& box);
