/*
 * Turns a parsed level source into a CompiledLevel, or throws LevelError at the first broken rule,
 * with the file, line and column to report. compileLevel hands the source to a Compiler, which
 * checks the header, builds the tile layers, places the objects and then judges the level as a
 * whole. Object placement reads the finished layers and records which marker objects and bosses it
 * met. The closing checks rely on those records, so the order of the steps in compile matters.
 */
#include "LevelCompiler.h"

#include "LevelError.h"

#include <map>

namespace levels {

namespace {

// `levels` is the highest level number a mode allows, and `filePrefix` starts the names of its
// maps.
struct ModeInfo {
    const char* mode;
    const char* filePrefix;
    int levels;
};

// The prefixes do not follow the mode names: adventure level 3 is "Level3", while challenge level
// 3 is "AdventureLevel3".
constexpr ModeInfo kModes[] = {
    {"adventure", "Level", 32},
    {"challenge", "AdventureLevel", 16},
    {"boss", "boss", 5},
};

// Returns a pointer into the constant table, or nullptr for an unknown mode, which callers must
// test for.
const ModeInfo* findMode(const std::string& mode) {
    for (const ModeInfo& info : kModes)
        if (mode == info.mode) return &info;
    return nullptr;
}

// These types are kept apart from the plain "boss": they count as a way to finish a level and need
// start and end markers, while "boss" needs a bridge.
bool isSkeletonBoss(const std::string& type) {
    return type == "boss_tortoise" || type == "boss_mask" || type == "boss_cave" || type == "boss_tree" ||
           type == "boss_water";
}

// Enemies that walk from their cell: they must start in an open one.
bool isWalker(const std::string& type) {
    return type == "mushroom" || type == "tortoise" || type == "tortoise_round" || type == "tortoiseWUDI_round" ||
           type == "boss";
}

// The marker objects a level holds at most once.
bool isSingleton(const std::string& type) {
    return type == "BirthPoint" || type == "flagpoint" || type == "finalpoint" || type == "bridgestartpos" ||
           type == "bossstartpos" || type == "bossendpos";
}

// Compiles one source, once: compile moves level_ out at the end. It keeps a reference to the
// source, and seen_ points at objects inside it, so the source must stay alive and unchanged
// meanwhile.
class Compiler {
public:
    explicit Compiler(const LevelSource& source) : source_(source) {}

    // Layers are built before objects because checkPlacement looks up the cells under and around
    // each object. checkWayToFinish comes after placeObjects because it needs seen_ and the two
    // boss flags complete.
    CompiledLevel compile() {
        checkHeader();
        level_.layers = buildTileLayers(source_);
        level_.tileSets = {blockTileSet(), worldTileSet(source_.style)};
        placeObjects();
        checkHiddenLifeBlocks();
        checkWayToFinish();
        return std::move(level_);
    }

private:
    // Since this never returns, code after a failed check can rely on the condition without an
    // else branch, such as using a pointer just tested for null.
    [[noreturn]] void fail(SourcePlace place, const std::string& message) const {
        throw LevelError(source_.file, place.line, place.column, message);
    }

    SourcePlace cellPlace(int column, int row) const { return {source_.firstRowLine + row, column + 1}; }

    // Where to report what the level lacks: its objects section, else its end.
    SourcePlace missingPlace() const {
        return {source_.objectsLine ? source_.objectsLine : source_.lineCount, 0};
    }

    // Land, pipes and blocks count as solid; other layers do not. There is no range check here, so
    // callers must pass a cell inside the map.
    bool solidAt(int column, int row) const {
        const TileLayers& layers = level_.layers;
        return layers.at(LayerId::Land, column, row) || layers.at(LayerId::Pipe, column, row) ||
               layers.at(LayerId::Block, column, row);
    }

    // Validates the header before copying it into the level. The mode is resolved first because
    // the limit on the level number depends on it.
    void checkHeader() {
        const ModeInfo* mode = findMode(source_.mode);
        if (!mode) fail(source_.levelPlace, "unknown mode \"" + source_.mode + "\" (adventure, challenge or boss)");
        if (source_.number > mode->levels)
            fail(source_.levelPlace, std::string(mode->mode) + " levels run from 1 to " + std::to_string(mode->levels));
        if (!isWorldStyle(source_.style))
            fail(source_.stylePlace, "unknown style \"" + source_.style + "\" (tree, sand, water or fire)");
        if (source_.height < kMinMapHeight)
            fail(source_.sizePlace, "a map must be at least " + std::to_string(kMinMapHeight) + " cells high");
        level_.mapName = mapNameFor(source_.mode, source_.number);
        level_.mode = source_.mode;
        level_.number = source_.number;
        level_.style = source_.style;
    }

    void placeObjects() {
        // Ids run from 1 in source order, so inserting an object shifts the ids of those after it.
        int nextId = 1;
        for (const ObjectSource& object : source_.objects) {
            const ObjectKind* kind = findObjectKind(object.name, object.type);
            if (!kind) fail(object.place, "unknown object \"" + object.name + " " + object.type + "\"");
            // Must come before checkPlacement, which uses the cell to index the layers.
            if (object.column < 0 || object.column >= source_.width || object.row < 0 ||
                object.row >= source_.height)
                fail(object.cellPlace, "cell " + std::to_string(object.column) + "," + std::to_string(object.row) +
                                           " is outside the " + std::to_string(source_.width) + " x " +
                                           std::to_string(source_.height) + " map");
            PlacedObject placed;
            placed.id = nextId++;
            placed.name = object.name;
            placed.type = object.type;
            placed.column = object.column;
            placed.row = object.row;
            // Pixel position of the cell's corner at its lowest x and y: column 3 gives 3 *
            // kTileSize.
            placed.x = object.column * kTileSize;
            placed.y = object.row * kTileSize;
            placed.properties = checkProperties(object, *kind);
            checkPlacement(object);
            level_.objects.push_back(std::move(placed));
        }
    }

    // Works in two passes: first it rejects keys the kind does not know, then it goes through the
    // kind's rules and demands a value for each. The result follows the order of the rules, not of
    // the source.
    std::vector<PlacedProperty> checkProperties(const ObjectSource& object, const ObjectKind& kind) const {
        for (const PropertySource& property : object.properties) {
            bool known = false;
            for (const PropertyRule& rule : kind.properties) known = known || rule.key == property.key;
            if (!known) fail(property.place, "\"" + object.type + "\" has no property \"" + property.key + "\"");
        }
        std::vector<PlacedProperty> placed;
        for (const PropertyRule& rule : kind.properties) {
            const PropertySource* found = nullptr;
            // The search does not stop at the first match, so if a key occurs twice the later
            // value is taken.
            for (const PropertySource& property : object.properties)
                if (property.key == rule.key) found = &property;
            if (!found) fail(object.place, "\"" + object.type + "\" needs the property \"" + rule.key + "\"");
            // Parsing only tests the text here; the property keeps its original spelling together
            // with its kind.
            if (!mapObjects::parsePropertyText(rule.kind, found->value))
                fail(found->place, "\"" + rule.key + "\" must be " +
                                       (rule.kind == PropertyKind::Int ? "a whole number" : "a decimal number") +
                                       ", not \"" + found->value + "\"");
            placed.push_back({rule.key, found->value, rule.kind});
        }
        return placed;
    }

    // Applies the rules tied to an object's own cell and its neighbours, and notes what the
    // whole-level checks need later. The object's cell must already be known to lie inside the
    // map.
    void checkPlacement(const ObjectSource& object) {
        const std::string& type = object.type;
        if (isSingleton(type)) {
            if (seen_.count(type)) fail(object.place, "a second \"" + type + "\"");
            // Stores the address of the source object, so that checkBridge can read its cell and
            // report its place.
            seen_[type] = &object;
        }
        if (type == "BirthPoint" && solidAt(object.column, object.row))
            fail(object.cellPlace, "the birth point lies inside a solid cell");
        if (type == "finalpoint") {
            if (solidAt(object.column, object.row)) fail(object.cellPlace, "the final point lies inside a solid cell");
            // The row test comes first: on the bottom row there is no cell below to look up, and
            // the point is refused.
            if (object.row + 1 >= source_.height || !solidAt(object.column, object.row + 1))
                fail(object.cellPlace, "the final point must stand on solid ground");
        }
        if (object.name == "enemy" && isWalker(type) && solidAt(object.column, object.row))
            fail(object.cellPlace, "the " + type + " starts inside a solid cell");
        if (type == "flower") {
            // it rises from the middle of a pipe's mouth: the cell above the pipe's right half
            const auto pipeAt = [&](int column, int local) {
                // The bounds matter because a flower in column 0 asks for column -1, and one on
                // the bottom row asks for a row past the map.
                return column >= 0 && object.row + 1 < source_.height &&
                       level_.layers.at(LayerId::Pipe, column, object.row + 1) == kWorldFirstGid + local;
            };
            // A flower at column 5, row 7 needs the pipe's top left at column 4, row 8 and its top
            // right at column 5, row 8.
            if (!pipeAt(object.column - 1, WorldTile::pipeTopLeft) || !pipeAt(object.column, WorldTile::pipeTopRight))
                fail(object.cellPlace, "a flower must stand on a pipe's mouth, in the cell above its right half");
        }
        if (type == "MushroomReward") {
            // An empty or different cell fails both comparisons, so a reward cannot float free or
            // sit in another kind of block.
            const uint32_t gid = level_.layers.at(LayerId::Block, object.column, object.row);
            if (gid != kBlockFirstGid + BlockTile::coinBlock && gid != kBlockFirstGid + BlockTile::brickCoinBlock)
                fail(object.cellPlace, "a reward must sit on a coin block ('?' or 'b')");
        }
        // Only noted here, since the markers a boss needs may come later in the source;
        // checkWayToFinish tests them once all objects are placed.
        if (type == "boss") hasGenericBoss_ = true;
        if (isSkeletonBoss(type)) hasSkeletonBoss_ = true;
    }

    // The one-up of a challenge level is saved per level, so a challenge map
    // holds exactly one; other modes have no key for it.
    void checkHiddenLifeBlocks() const {
        const bool challenge = source_.mode == "challenge";
        int found = 0;
        for (int row = 0; row < source_.height; ++row)
            for (int column = 0; column < source_.width; ++column) {
                if (level_.layers.at(LayerId::Block, column, row) != kBlockFirstGid + BlockTile::hiddenLife) continue;
                // Counting before the tests makes the second block, in reading order, the one
                // reported.
                ++found;
                if (!challenge) fail(cellPlace(column, row), "hidden extra-life blocks belong in challenge levels only");
                if (found > 1) fail(cellPlace(column, row), "a challenge level holds one hidden extra-life block");
            }
        if (challenge && found == 0)
            fail(source_.levelPlace, "a challenge level needs one hidden extra-life block ('H')");
    }

    void checkWayToFinish() const {
        if (!seen_.count("BirthPoint")) fail(missingPlace(), "the level has no \"others BirthPoint\"");
        bool hasFlagpole = false;
        // A single nonzero gid anywhere in the layer counts as a flagpole.
        for (uint32_t gid : level_.layers.gids[static_cast<int>(LayerId::Flagpole)]) hasFlagpole = hasFlagpole || gid;
        // A generic boss is no way to finish on its own: such a level still needs a flagpole, and
        // with it a final point.
        if (!hasFlagpole && !hasSkeletonBoss_)
            fail(missingPlace(), "the level has no way to finish: no flagpole ('|') and no skeleton boss");
        if (hasFlagpole && !seen_.count("finalpoint"))
            fail(missingPlace(), "a level with a flagpole needs an \"others finalpoint\" to jump to");
        if (hasGenericBoss_) checkBridge();
        // A level may hold both kinds of boss, and then has to meet both sets of rules.
        if (hasSkeletonBoss_)
            for (const char* type : {"bossstartpos", "bossendpos"})
                if (!seen_.count(type)) fail(missingPlace(), std::string("a skeleton boss needs \"others ") + type + "\"");
    }

    // The bridge falls once the hero passes the flag point, so the flag point
    // must lie beyond its last cell, and all its cells must be land.
    void checkBridge() const {
        for (const char* type : {"bridgestartpos", "flagpoint"})
            if (!seen_.count(type)) fail(missingPlace(), std::string("a generic boss needs \"others ") + type + "\"");
        // The loop above has shown both markers to be present, so neither at() call can throw.
        const ObjectSource& start = *seen_.at("bridgestartpos");
        for (int i = 0; i < kBridgeLength; ++i) {
            const int column = start.column + i;
            // The start cell is inside the map and columns only grow from it, so the right edge is
            // the only bound to test, and it is tested before the lookup.
            if (column >= source_.width || !level_.layers.at(LayerId::Land, column, start.row))
                fail(start.cellPlace, "the bridge needs " + std::to_string(kBridgeLength) +
                                          " land cells from its start; column " + std::to_string(column) +
                                          " has none");
        }
        const ObjectSource& flag = *seen_.at("flagpoint");
        // The bridge covers start.column to start.column + kBridgeLength - 1, so the first column
        // allowed is the one right after it.
        if (flag.column < start.column + kBridgeLength)
            fail(flag.cellPlace, "the flag point must lie beyond the bridge (column " +
                                     std::to_string(start.column + kBridgeLength) + " or later)");
    }

    const LevelSource& source_;
    CompiledLevel level_;
    // Marker objects met so far, by type; only types accepted by isSingleton are entered. The
    // pointers refer to source_.objects and are not owned.
    std::map<std::string, const ObjectSource*> seen_;
    bool hasGenericBoss_ = false;
    bool hasSkeletonBoss_ = false;
};

}  // namespace

// Gives an empty string for an unknown mode. The number is not compared with the mode's limit
// here; checkHeader does that before it asks for the name.
std::string mapNameFor(const std::string& mode, int number) {
    const ModeInfo* info = findMode(mode);
    return info ? info->filePrefix + std::to_string(number) : std::string();
}

// The compiler lives only for this call, so the source need not outlive it. A LevelError thrown on
// the way passes through to the caller.
CompiledLevel compileLevel(const LevelSource& source) {
    return Compiler(source).compile();
}

}  // namespace levels
