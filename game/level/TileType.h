// The kind of a map cell, as the hero, the enemies and the bullets ask for it.
#pragma once

enum TileType {
    tileLand = 0,
    tileBlock = 1,
    tilePipe = 2,
    tileTrap = 3,
    tileCoin = 4,
    tileNone = 5,
    // 6 is never reported.
    tileFlagpole = 7,
};
