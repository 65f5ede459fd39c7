/*
 * Walks the map row by row and writes one GID per non-empty cell into the layer its character
 * belongs to. buildTileLayers asks cellLayer for the layer and then picks the tile: plain ones
 * directly, shaped ones through a helper that compares neighbours by way of GridReader. GridReader
 * also answers for cells outside the map, so the neighbour tests need no bounds checks. The source
 * rows must already match width and height, as parseLevelSource makes sure. The first unknown
 * character or odd pipe run ends the work with a LevelError.
 */
#include "TileGrid.h"

#include "LevelError.h"

#include <string>

namespace levels {

namespace {

// Local tile numbers count within one tile set; adding the set's first GID gives the number a
// layer stores.
uint32_t blockGid(int local) { return kBlockFirstGid + static_cast<uint32_t>(local); }
uint32_t worldGid(int local) { return kWorldFirstGid + static_cast<uint32_t>(local); }

class GridReader {
public:
    // Only a reference is kept, so the source must outlive the reader.
    explicit GridReader(const LevelSource& source) : source_(source) {}

    // The character at a cell; cells beyond the left, right and bottom edges
    // repeat the edge so ground runs on out of sight; above the top is empty.
    char at(int column, int row) const {
        // Tested before the columns are clamped, so the corners above the map are empty too.
        // Elsewhere the edge repeats: with a width of 200, at(200, 3) reads column 199.
        if (row < 0) return '.';
        if (row >= source_.height) row = source_.height - 1;
        if (column < 0) column = 0;
        if (column >= source_.width) column = source_.width - 1;
        return source_.rows[row][column];
    }

    bool same(int column, int row, char symbol) const { return at(column, row) == symbol; }

    // Side index of a horizontal run: 0 left edge, 1 middle, 2 right edge, 3 alone.
    int side(int column, int row, char symbol) const {
        // At the map's edge the neighbour is the cell itself. In a wider map, a single symbol in
        // column 0 therefore has left true and right false and gets 2, not 3.
        const bool left = same(column - 1, row, symbol);
        const bool right = same(column + 1, row, symbol);
        if (left && right) return 1;
        if (right) return 0;
        if (left) return 2;
        return 3;
    }

private:
    const LevelSource& source_;
};

uint32_t groundGid(const GridReader& grid, int column, int row) {
    const bool above = grid.same(column, row - 1, '#');
    const bool below = grid.same(column, row + 1, '#');
    // Shape 0 is ground with ground only below it, 1 has it on both sides, 2 on neither and 3 only
    // above. Each shape has four side tiles, so ground above and to the left only gives groundBase
    // + 3 * 4 + 2 = groundBase + 14. In the last map row below is true, as the edge repeats, so
    // shapes 2 and 3 do not occur there.
    const int shape = above ? (below ? 1 : 3) : (below ? 0 : 2);
    return worldGid(WorldTile::groundBase + shape * 4 + grid.side(column, row, '#'));
}

uint32_t cloudGid(const GridReader& grid, int column, int row) {
    const int side = grid.side(column, row, 'c');
    // A cloud cell standing alone borrows the middle tile.
    const int offset = side == 3 ? 1 : side;
    const bool top = !grid.same(column, row - 1, 'c');
    // The tiles for lower cloud cells start 3 after the upper ones: a right end with cloud above
    // it is cloudTopLeft + 3 + 2.
    return worldGid(WorldTile::cloudTopLeft + (top ? 0 : 3) + offset);
}

uint32_t hillGid(const GridReader& grid, int column, int row) {
    // Any hill cell below another is plain fill, whatever its sides; slopes and tops go only to
    // cells with no hill above.
    if (grid.same(column, row - 1, 'm')) return worldGid(WorldTile::hillFill);
    switch (grid.side(column, row, 'm')) {
        case 0: return worldGid(WorldTile::hillLeft);
        case 2: return worldGid(WorldTile::hillRight);
        default: return worldGid(WorldTile::hillTop);
    }
}

uint32_t bushGid(const GridReader& grid, int column, int row) {
    // Looks sideways only, so stacked bushes do not affect each other, and a lone bush takes the
    // middle tile.
    switch (grid.side(column, row, 'e')) {
        case 0: return worldGid(WorldTile::bushLeft);
        case 2: return worldGid(WorldTile::bushRight);
        default: return worldGid(WorldTile::bushMiddle);
    }
}

uint32_t crownGid(const GridReader& grid, int column, int row) {
    // Only the cells above and to the left are looked at, which suits crowns two cells wide; a
    // third cell in the row would repeat the right-hand tile.
    const bool top = !grid.same(column, row - 1, 'T');
    const bool left = !grid.same(column - 1, row, 'T');
    if (top) return worldGid(left ? WorldTile::crownTopLeft : WorldTile::crownTopRight);
    return worldGid(left ? WorldTile::crownBottomLeft : WorldTile::crownBottomRight);
}

uint32_t poleGid(const GridReader& grid, int column, int row) {
    // The second test relies on the first having found pole directly above. A pole in rows 3 to 6
    // gets its top in row 3, the flag in row 4 and plain pole in rows 5 and 6.
    if (!grid.same(column, row - 1, '|')) return worldGid(WorldTile::poleTop);
    if (!grid.same(column, row - 2, '|')) return worldGid(WorldTile::poleFlag);
    return worldGid(WorldTile::pole);
}

// Pipes pair up from the left end of each horizontal run.
uint32_t pipeGid(const LevelSource& source, const GridReader& grid, int column, int row) {
    // Reads the rows directly, not through grid, because at() repeats the edge cell and a run has
    // to end at the map's border.
    int runStart = column;
    while (runStart > 0 && source.rows[row][runStart - 1] == 'P') --runStart;
    int runEnd = column;
    while (runEnd + 1 < source.width && source.rows[row][runEnd + 1] == 'P') ++runEnd;
    if ((runEnd - runStart + 1) % 2 != 0)
        throw LevelError(source.file, source.firstRowLine + row, runStart + 1,
                         "a pipe must be two cells wide (this run has " + std::to_string(runEnd - runStart + 1) +
                             ")");
    // Counting from the start of the run lets pipes stand side by side: in a run over columns 3 to
    // 6, columns 3 and 5 are left halves, 4 and 6 right halves.
    const bool left = (column - runStart) % 2 == 0;
    const bool top = !grid.same(column, row - 1, 'P');
    if (top) return worldGid(left ? WorldTile::pipeTopLeft : WorldTile::pipeTopRight);
    return worldGid(left ? WorldTile::pipeLeft : WorldTile::pipeRight);
}

}  // namespace

// A symbol added here also needs a case in the switch of buildTileLayers, or its cell keeps GID 0.
// '.' returns false like an unknown character, so callers must deal with empty cells first; layer
// is then left untouched.
bool cellLayer(char symbol, LayerId& layer) {
    switch (symbol) {
        case '#': case 'X': case '=': layer = LayerId::Land; return true;
        case 'B': case '?': case 'b': case 'H': case 'S': case 'u': layer = LayerId::Block; return true;
        case 'o': layer = LayerId::Coin; return true;
        case 'P': layer = LayerId::Pipe; return true;
        case '^': case 'v': case '~': layer = LayerId::Trap; return true;
        case '|': layer = LayerId::Flagpole; return true;
        case 'c': case 'e': case 'm': case 'f': case 'n': case 's': case '>':
        case 't': case 'T': case 'r': case 'C': case 'D': case 'w': layer = LayerId::Cloud; return true;
        default: return false;
    }
}

TileLayers buildTileLayers(const LevelSource& source) {
    TileLayers layers;
    layers.width = source.width;
    layers.height = source.height;
    // Every layer gets the full map size, filled with 0 for no tile, so TileLayers::at works on
    // each of them. The cast widens the product before it is computed.
    for (auto& gids : layers.gids) gids.assign(static_cast<size_t>(source.width) * source.height, 0);
    const GridReader grid(source);
    for (int row = 0; row < source.height; ++row) {
        for (int column = 0; column < source.width; ++column) {
            const char symbol = source.rows[row][column];
            if (symbol == '.') continue;
            LayerId layer;
            if (!cellLayer(symbol, layer)) {
                // Visible ASCII characters are quoted and the rest shown by number, so a space
                // reads "byte 32". The unsigned code keeps bytes above 127 from coming out
                // negative.
                const unsigned char code = static_cast<unsigned char>(symbol);
                const std::string shown = code >= 0x21 && code < 0x7f ? std::string("'") + symbol + "'"
                                                                      : "byte " + std::to_string(code);
                throw LevelError(source.file, source.firstRowLine + row, column + 1,
                                 "unknown map character " + shown);
            }
            uint32_t gid = 0;
            switch (symbol) {
                case '#': gid = groundGid(grid, column, row); break;
                case 'X': gid = worldGid(WorldTile::rock); break;
                case '=': gid = worldGid(WorldTile::bridge); break;
                case 'B': gid = blockGid(BlockTile::brick); break;
                case '?': gid = blockGid(BlockTile::coinBlock); break;
                case 'b': gid = blockGid(BlockTile::brickCoinBlock); break;
                case 'H': gid = blockGid(BlockTile::hiddenLife); break;
                case 'S': gid = blockGid(BlockTile::plain); break;
                case 'u': gid = blockGid(BlockTile::spent); break;
                // Coins take their tile from the block set although they lie in the coin layer.
                case 'o': gid = blockGid(BlockTile::coin); break;
                case 'P': gid = pipeGid(source, grid, column, row); break;
                case '^': gid = worldGid(WorldTile::spikesUp); break;
                case 'v': gid = worldGid(WorldTile::spikesDown); break;
                // Liquid gets the surface tile only when no liquid lies directly above it.
                case '~': gid = worldGid(grid.same(column, row - 1, '~') ? WorldTile::liquid : WorldTile::liquidTop); break;
                case '|': gid = poleGid(grid, column, row); break;
                case 'c': gid = cloudGid(grid, column, row); break;
                case 'e': gid = bushGid(grid, column, row); break;
                case 'm': gid = hillGid(grid, column, row); break;
                case 'f': gid = worldGid(WorldTile::flowers); break;
                case 'n': gid = worldGid(WorldTile::fence); break;
                case 's': gid = worldGid(WorldTile::pebble); break;
                case '>': gid = worldGid(WorldTile::sign); break;
                case 't': gid = worldGid(grid.same(column - 1, row, 't') ? WorldTile::trunkRight : WorldTile::trunkLeft); break;
                case 'T': gid = crownGid(grid, column, row); break;
                case 'r': gid = worldGid(WorldTile::bridgeRail); break;
                // Doors and windows count as castle here, or the wall right below one would get
                // battlements.
                case 'C': gid = worldGid(grid.same(column, row - 1, 'C') || grid.same(column, row - 1, 'D') ||
                                                 grid.same(column, row - 1, 'w')
                                             ? WorldTile::wall : WorldTile::battlement); break;
                case 'D': gid = worldGid(grid.same(column, row - 1, 'D') ? WorldTile::door : WorldTile::doorTop); break;
                case 'w': gid = worldGid(WorldTile::window); break;
            }
            // Row-major index: with a width of 200, column 5 of row 2 is 2 * 200 + 5 = 405.
            layers.gids[static_cast<int>(layer)][static_cast<size_t>(row) * source.width + column] = gid;
        }
    }
    return layers;
}

}  // namespace levels
