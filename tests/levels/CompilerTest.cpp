// The compiler on a source that holds every map character and every object
// kind: layers, GIDs, tile sets, objects and the TMX text they are written as.
#include "LevelCompiler.h"
#include "TmxReader.h"
#include "TmxWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace levels;

// Compiles one fixture level, writes it as TMX, reads that text back and compares the result with
// values worked out by hand. The tests look at the map as re-read, so a mistake in the compiler,
// the writer or the reader can show up here. Expected cells, GIDs and object positions are tied to
// the fixture's layout and to the order of tiles in the tile sets, so a change to either means
// changing the numbers below.
const std::string kFixture = std::string(FLAGRUN_TEST_DATA) + "/levels/data/every_kind.txt";

class EveryKind : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the round trip is repeated and no test
    // sees another's changes. If the assertion fails here, the test body is not run.
    void SetUp() override {
        level = compileLevel(readLevelSource(kFixture));
        std::string error;
        ASSERT_TRUE(readTmx(writeTmx(level), tmx, error)) << error;
    }

    const TmxLayer& layer(const std::string& name) const {
        for (const TmxLayer& candidate : tmx.layers)
            if (candidate.name == name) return candidate;
        // Throwing lets the lookup return a reference without a null case; gtest reports the
        // exception as a failure of the running test.
        throw std::runtime_error("no layer " + name);
    }

    // GIDs are stored row by row: in a map 30 wide, column 2 of row 3 is index 3 * 30 + 2 = 92.
    // at() throws on an index past the end instead of reading stray memory.
    uint32_t gidAt(const std::string& name, int column, int row) const {
        const TmxLayer& found = layer(name);
        return found.gids.at(static_cast<size_t>(row) * found.width + column);
    }

    // Returns the first object of that type in file order, so a second one of the same type in the
    // fixture would not be looked at.
    const TmxObject& object(const std::string& type) const {
        for (const TmxObject& candidate : tmx.objects)
            if (candidate.type == type) return candidate;
        throw std::runtime_error("no object " + type);
    }

    CompiledLevel level;
    TmxMap tmx;
};

TEST_F(EveryKind, MapHasEveryLayerFullSizedAndTheObjectGroup) {
    EXPECT_EQ(tmx.width, 30);
    EXPECT_EQ(tmx.height, 12);
    EXPECT_EQ(tmx.tileWidth, 40);
    EXPECT_EQ(tmx.tileHeight, 40);
    std::vector<std::string> names;
    for (const TmxLayer& found : tmx.layers) {
        names.push_back(found.name);
        EXPECT_EQ(found.width, 30);
        EXPECT_EQ(found.height, 12);
        EXPECT_EQ(found.gids.size(), 30u * 12u) << found.name;
    }
    // Comparing vectors checks the order as well as the names. TMX layers are drawn in file order,
    // so cloud lies behind the rest.
    EXPECT_EQ(names, (std::vector<std::string>{"cloud", "block", "land", "trap", "coin", "pipe", "flagpole"}));
    EXPECT_EQ(tmx.objectGroups, std::vector<std::string>{"objects"});
}

TEST_F(EveryKind, TileSetsCarryBlockTypesAndTheStyleImage) {
    ASSERT_EQ(tmx.tileSets.size(), 2u);
    const TmxTileSet& blocks = tmx.tileSets[0];
    // GIDs start at 1 because 0 stands for an empty cell in TMX.
    EXPECT_EQ(blocks.firstGid, 1u);
    EXPECT_EQ(blocks.image, "block0.png");
    std::map<int, std::string> blockTypes;
    // Only tiles that carry properties are listed, and at() throws if one of them lacks blockType.
    // Ids here are local to the set, so id 3 is GID 4 in the map.
    for (const auto& [id, properties] : blocks.tileProperties) blockTypes[id] = properties.at("blockType").value;
    // brick, coin block, hidden extra life, coin brick; the spent block (id 2) has none
    EXPECT_EQ(blockTypes, (std::map<int, std::string>{{0, "2"}, {1, "1"}, {3, "5"}, {6, "1"}}));
    const TmxTileSet& world = tmx.tileSets[1];
    // The ranges must follow on without a gap or overlap. Seven block tiles from GID 1 put the
    // world set at 8, the base of the world GIDs in the cell table below.
    EXPECT_EQ(world.firstGid, blocks.firstGid + static_cast<unsigned>(blocks.tileCount));
    EXPECT_EQ(world.image, "tiles_sand.png");
    // The image may have spare cells in its last row, so it needs room for at least tileCount
    // tiles rather than exactly that many.
    EXPECT_GE(world.imageWidth / 40 * (world.imageHeight / 40), world.tileCount);
}

// One expected cell: the layer that must hold it, its position counted from the top left, the GID
// in the whole map, and a label for failure messages.
struct CellCase {
    const char* layer;
    int column, row;
    uint32_t gid;
    const char* what;
};

TEST_F(EveryKind, EachCharacterLandsInItsLayerWithItsTile) {
    // world GID = 8 + id in the world tile set
    const CellCase cases[] = {
        {"block", 2, 3, 1, "brick"},
        {"block", 3, 3, 2, "coin block"},
        {"block", 4, 3, 7, "brick holding coins"},
        {"block", 5, 3, 4, "hidden extra-life block"},
        {"block", 6, 3, 5, "plain block"},
        {"block", 7, 3, 3, "spent block"},
        {"coin", 2, 4, 6, "coin"},
        {"land", 0, 10, 9, "ground top"},
        {"land", 7, 10, 9, "ground top under a pipe"},
        {"land", 0, 11, 13, "ground fill"},
        {"land", 2, 8, 28, "rock"},
        {"land", 3, 8, 29, "bridge"},
        {"trap", 2, 5, 32, "spikes"},
        {"trap", 3, 5, 33, "ceiling spikes"},
        {"trap", 4, 5, 34, "liquid surface"},
        {"trap", 4, 6, 35, "liquid below the surface"},
        {"pipe", 7, 7, 24, "pipe top left"},
        {"pipe", 8, 7, 25, "pipe top right"},
        {"pipe", 7, 8, 26, "pipe left"},
        {"pipe", 8, 9, 27, "pipe right"},
        {"flagpole", 27, 1, 36, "pole top"},
        {"flagpole", 27, 2, 37, "flag"},
        {"flagpole", 27, 9, 38, "pole"},
        {"cloud", 1, 0, 40, "cloud top left"},
        {"cloud", 2, 1, 44, "cloud bottom middle"},
        {"cloud", 8, 0, 57, "crown top left"},
        {"cloud", 9, 1, 60, "crown bottom right"},
        {"cloud", 8, 2, 56, "trunk left half"},
        {"cloud", 9, 2, 66, "trunk right half"},
        {"cloud", 11, 5, 49, "hill left slope"},
        {"cloud", 12, 5, 50, "hill top"},
        {"cloud", 12, 6, 52, "hill fill"},
        {"cloud", 11, 8, 47, "lone bush"},
        {"cloud", 11, 9, 46, "bush left"},
        {"cloud", 13, 9, 48, "bush right"},
        {"cloud", 13, 8, 53, "flowers"},
        {"cloud", 15, 8, 54, "fence"},
        {"cloud", 17, 8, 55, "pebbles"},
        {"cloud", 19, 8, 39, "sign"},
        {"cloud", 21, 8, 30, "bridge rail"},
        {"cloud", 23, 8, 62, "battlement"},
        {"cloud", 23, 9, 61, "castle wall"},
        {"cloud", 24, 9, 63, "door top"},
        {"cloud", 21, 9, 65, "window"},
    };
    for (const CellCase& cell : cases) {
        EXPECT_EQ(gidAt(cell.layer, cell.column, cell.row), cell.gid) << cell.what;
        // and in no other layer
        for (const TmxLayer& other : tmx.layers) {
            // The name is a std::string, so this compares the text and not the pointers.
            if (other.name == cell.layer) continue;
            EXPECT_EQ(gidAt(other.name, cell.column, cell.row), 0u) << cell.what << " in " << other.name;
        }
    }
    EXPECT_EQ(gidAt("block", 0, 3), 0u) << "'.' is empty";
}

TEST_F(EveryKind, EveryObjectKindIsWrittenWithItsCellAndProperties) {
    std::set<std::pair<std::string, std::string>> written, known;
    for (const TmxObject& found : tmx.objects) written.insert({found.name, found.type});
    for (const ObjectKind& kind : objectKinds()) known.insert({kind.name, kind.type});
    // Equality works both ways: a kind in objectKinds() that the fixture leaves out fails, and so
    // does a written pair the table lacks. A new kind therefore needs a line in the fixture too.
    // Being sets, they ignore repeats.
    EXPECT_EQ(written, known);

    // ids count from 1 in source order; the rectangle covers the cell
    EXPECT_EQ(tmx.objects.front().id, 1);
    EXPECT_EQ(tmx.objects.back().id, static_cast<int>(tmx.objects.size()));
    // TMX measures y downwards from the top of the map, so (40, 360) is the top left corner of
    // column 1, row 9.
    const TmxObject& birth = object("BirthPoint");
    EXPECT_EQ(birth.name, "others");
    EXPECT_EQ(birth.x, 40);
    EXPECT_EQ(birth.y, 360);
    EXPECT_EQ(birth.width, 40);
    EXPECT_EQ(birth.height, 40);
    EXPECT_TRUE(birth.properties.empty());

    const TmxObject& round = object("tortoise_round");
    EXPECT_EQ(round.x, 240);
    EXPECT_EQ(round.y, 360);
    // Property values stay text with their type beside them, so the tests compare strings and
    // would notice a change in how a number is written.
    EXPECT_EQ(round.properties.at("roundDis").type, "int");
    EXPECT_EQ(round.properties.at("roundDis").value, "100");
    EXPECT_EQ(round.properties.at("worldType").value, "0");

    const TmxObject& ladder = object("ladderLR");
    EXPECT_EQ(ladder.name, "gadget");
    EXPECT_EQ(ladder.properties.at("ladderDis").type, "float");
    // Fractions and signs must survive the round trip, as here and in the 200.5 and -45 further
    // down.
    EXPECT_EQ(ladder.properties.at("ladderDis").value, "60.5");
    EXPECT_EQ(ladder.properties.at("LorR").type, "int");

    const TmxObject& fish = object("flyfish");
    // The exact count catches a property that is dropped or added, which lookups by key alone
    // would miss in the second case.
    EXPECT_EQ(fish.properties.size(), 4u);
    EXPECT_EQ(fish.properties.at("offsetV").value, "200.5");
    EXPECT_EQ(object("fire_fire").properties.at("begAngle").value, "-45");
    EXPECT_EQ(object("MushroomReward").name, "mushroom");
    EXPECT_EQ(object("bridgestartpos").y, 400);
}

}  // namespace
