// The level map: cells and pixels, what a cell holds, and the bridge of a
// generic-boss level.
#include "LevelTest.h"
#include "TextMap.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/LevelObjects.h"

namespace {

class Map : public LevelTest {
protected:
    CCGameMap* map() { return layer->m_map; }
};

std::vector<std::string> flatGround(int width) {
    std::vector<std::string> rows(12, std::string(width, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(width, '#');
    return rows;
}

TEST_F(Map, PixelsFallInTheRowBelowAnEdgeAndTheTopRowReadsAsRowOne) {
    writeMap("Level1.tmx", flatGround(10));
    startLevel();
    struct Case { float y; float rowAfterCorrection; };
    const Case cases[] = {
        {40, 11},    // the line between rows 10 and 11 belongs to the lower row
        {41, 10},
        {439, 1},
        {440, 1},    // the bottom edge of the top row: the row below
        {460, 1},    // inside the top row: -0.5 truncates to 0, reported as row 1
        {0.5f, 11},
    };
    for (const Case& c : cases) {
        eng::Vec2 cell = map()->positionToTileCoord({85, c.y});
        EXPECT_EQ(cell.x, 2) << c.y;
        EXPECT_EQ(cell.y + 1, c.rowAfterCorrection) << c.y;
    }
    EXPECT_EQ(map()->tilecoordToPosition({3, 11}), eng::Vec2(120, 0));
    EXPECT_EQ(map()->tilecoordToPosition({0, 0}), eng::Vec2(0, 440));
    EXPECT_EQ(map()->getHeroBirthPos(), eng::Vec2(100, 40)) << "the middle of its cell's bottom";
}

TEST_F(Map, ACellInSeveralLayersReportsTheFirstOfPipeBlockLandTrapCoinFlagpole) {
    writeMap("Level1.tmx", flatGround(10));
    startLevel();
    // Tile ids of the text map's tile set: land 1, block 2, pipe 5, trap 6, coin 7, flagpole 8.
    struct Layer { eng::TileMapLayer* layer; std::uint32_t gid; TileType type; };
    const Layer layers[] = {
        {map()->m_pipeLayer, 5, tilePipe},  {map()->m_blockLayer, 2, tileBlock},
        {map()->m_landLayer, 1, tileLand},  {map()->m_trapLayer, 6, tileTrap},
        {map()->m_coinLayer, 7, tileCoin},  {map()->m_flagpoleLayer, 8, tileFlagpole},
    };
    const eng::Vec2 cell(5, 4);
    for (const Layer& l : layers) l.layer->setTileGid(l.gid, 5, 4);
    for (const Layer& l : layers) {
        EXPECT_EQ(map()->tileTypeforPos(cell), l.type);
        l.layer->removeTileAt(5, 4);
    }
    EXPECT_EQ(map()->tileTypeforPos(cell), tileNone);
}

TEST_F(Map, PassingTheFlagPointOfAGenericBossLevelDropsTheBridgeFarEndFirst) {
    auto rows = flatGround(60);
    rows[10][8] = 'Q';
    rows[11][10] = 'R';   // the bridge: cells 10 to 29 of the bottom row
    rows[10][45] = 'G';
    writeMap("Level1.tmx", rows);
    startLevel();
    map()->m_landLayer->setTileGid(1, 10, 11);   // land under the marker
    ASSERT_TRUE(map()->m_hasGenericBoss);
    press(Control::right);
    for (int i = 0; i < 200 && !map()->m_bridgeFallen; ++i) step();
    ASSERT_TRUE(map()->m_bridgeFallen);
    EXPECT_EQ(map()->m_bridgeLength, 20);
    release(Control::right);
    step();
    // The cell farthest from the start falls first, after 0.1 s and a 0.5 s drop.
    step(40);
    EXPECT_EQ(map()->tileTypeforPos({29, 11}), tileNone);
    EXPECT_EQ(map()->tileTypeforPos({10, 11}), tileLand);
    step(2 * 60);
    for (int c = 10; c < 30; ++c) EXPECT_EQ(map()->tileTypeforPos({float(c), 11}), tileNone) << c;
    EXPECT_EQ(map()->tileTypeforPos({30, 11}), tileLand);
    EXPECT_EQ(map()->tileTypeforPos({9, 11}), tileLand);
}

}  // namespace

// A property's number is read one way by the loader and the level compiler:
// typed numbers as Tiled writes them, text only in the compiler's plain form.
TEST(MapProperties, TheLoaderReadsANumberAsTheLevelCompilerWritesIt) {
    using mapObjects::PropertyKind;
    struct Case { eng::Value value; PropertyKind kind; std::optional<double> number; };
    const Case cases[] = {
        {eng::Value(7), PropertyKind::Int, 7},          {eng::Value(7), PropertyKind::Decimal, 7},
        {eng::Value(0.5), PropertyKind::Decimal, 0.5},  {eng::Value(0.5), PropertyKind::Int, std::nullopt},
        {eng::Value("-12"), PropertyKind::Int, -12},    {eng::Value("1.25"), PropertyKind::Decimal, 1.25},
        {eng::Value("1.25"), PropertyKind::Int, std::nullopt},
        {eng::Value("+5"), PropertyKind::Int, std::nullopt}, {eng::Value(" 5"), PropertyKind::Int, std::nullopt},
        {eng::Value("1e3"), PropertyKind::Decimal, std::nullopt},
        {eng::Value("0x1A"), PropertyKind::Decimal, std::nullopt},
        {eng::Value(""), PropertyKind::Int, std::nullopt}, {eng::Value(true), PropertyKind::Int, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mapPropertyNumber(c.value, c.kind), c.number) << c.value.asString("(typed)");
        if (c.value.isString())
            EXPECT_EQ(mapObjects::parsePropertyText(c.kind, c.value.asString()).has_value(), c.number.has_value())
                << "the compiler takes what the loader takes: " << c.value.asString();
    }
}

TEST_F(Map, AnObjectWhosePropertyIsNotANumberIsSkippedAndTheLevelGoesOn) {
    for (const auto& [worldType, enemies] : {std::pair{"1", 1u}, std::pair{"+1", 0u}}) {
        writeMap("Level1.tmx", flatGround(10), {{"enemy", "tortoise", 5, 10, {{"worldType", worldType}}}});
        startLevel();
        EXPECT_EQ(map()->m_enemies.size(), enemies) << worldType;
    }
}
