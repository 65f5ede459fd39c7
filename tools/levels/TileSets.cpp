/*
 * Supplies the fixed facts about layers, styles and the two tile sets; only the world set varies
 * with the style.
 */
#include "TileSets.h"

#include <algorithm>
#include <array>

namespace levels {

const char* layerName(LayerId layer) {
    // Indexed by the value of LayerId, so the order must follow that enum.
    static constexpr std::array<const char*, kLayerCount> names = {"cloud", "block", "land", "trap",
                                                                   "coin",  "pipe",  "flagpole"};
    return names[static_cast<int>(layer)];
}

const std::vector<std::string>& worldStyles() {
    static const std::vector<std::string> styles = {"tree", "sand", "water", "fire"};
    return styles;
}

bool isWorldStyle(const std::string& style) {
    const auto& styles = worldStyles();
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

TileSetInfo blockTileSet() {
    TileSetInfo set;
    set.name = "block0";
    set.image = "block0.png";
    set.columns = BlockTile::columns;
    set.tileCount = BlockTile::count;
    set.firstGid = kBlockFirstGid;
    // Pairs local tile indexes, not GIDs, with a type; tiles left out, such as spent, have none.
    set.blockTypes = {{BlockTile::brick, "2"},
                      {BlockTile::coinBlock, "1"},
                      {BlockTile::hiddenLife, "5"},
                      {BlockTile::brickCoinBlock, "1"}};
    return set;
}

TileSetInfo worldTileSet(const std::string& style) {
    TileSetInfo set;
    // Only name and image follow the style: "sand" gives "tiles_sand" and "tiles_sand.png". The
    // style is not checked here; isWorldStyle does that.
    set.name = "tiles_" + style;
    set.image = "tiles_" + style + ".png";
    set.columns = WorldTile::columns;
    set.tileCount = WorldTile::count;
    set.firstGid = kWorldFirstGid;
    return set;
}

}  // namespace levels
