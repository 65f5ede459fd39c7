// Turns the character grid of a level into the GIDs of its tile layers.
//
// One character per cell; shaped things (ground, pipes, clouds, hills, poles)
// pick their tile from their neighbours of the same character:
//   .  empty            #  ground            X  rock           =  bridge
//   B  brick            ?  coin block        b  brick holding coins
//   H  hidden extra-life block               S  plain block    u  spent block
//   o  coin             P  pipe (2 wide)     ^  spikes         v  ceiling spikes
//   ~  lava or water (deadly)                |  flagpole
// Decoration, drawn behind everything and never touched:
//   c  cloud   e  bush   m  hill   f  flowers   n  fence   s  pebble   >  sign
//   t  tree trunk   T  tree crown   r  bridge rail   C  castle wall
//   D  castle door  w  castle window
#pragma once

#include "LevelSource.h"
#include "TileSets.h"

#include <array>
#include <cstdint>
#include <vector>

namespace levels {

struct TileLayers {
    int width = 0;   // cells
    int height = 0;  // cells
    std::array<std::vector<uint32_t>, kLayerCount> gids;  // row-major, row 0 at the top

    uint32_t at(LayerId layer, int column, int row) const {
        return gids[static_cast<int>(layer)][static_cast<size_t>(row) * width + column];
    }
};

// The layer a character draws into; false for an unknown character.
bool cellLayer(char symbol, LayerId& layer);

// Throws LevelError at the offending cell for an unknown character or a pipe
// that is not two cells wide.
TileLayers buildTileLayers(const LevelSource& source);

}  // namespace levels
