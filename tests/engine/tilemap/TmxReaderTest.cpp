/*
 * Feeds Tiled maps and tile sets to readTmx and readTsx, then checks the structures they fill in
 * or the error text they give. Good maps are fixture files that go through readMapFile. Malformed
 * ones are strings built in the code and handed straight to readTmx under a made-up path. In both
 * cases readFixture is the callback through which the reader fetches external tile sets and
 * templates. The tests have only constants and helpers in common, and each parses into its own map
 * and error string, so they can run in any order.
 */
#include "engine/tilemap/TmxReader.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"

namespace eng {
namespace {

// Ends in a slash because readFixture appends the asset path to it unchanged.
const std::string kDataDir = std::string(FLAGRUN_TEST_DATA) + "/engine/tilemap/data/";

// Has the signature readTmx expects of its file callback, so one function loads both the map and
// whatever the map refers to. Paths count from the data folder, not from the map's own folder.
bool readFixture(const std::string& assetPath, std::string& bytes, std::string& error) {
    return readWholeFile(kDataDir + assetPath, bytes, &error);
}

// The name serves twice: it locates the file, and it tells readTmx which folder the map's relative
// references start from. A false result leaves the reason in `error`, whether the file could not
// be read or its content was refused.
bool readMapFile(const std::string& name, TmxMap& map, std::string& error) {
    std::string bytes;
    // On a failed read, `error` already says why and `map` has not been touched.
    if (!readFixture(name, bytes, error)) return false;
    return readTmx(bytes, name, readFixture, map, error);
}

// Short names so that an expected cell reads as tile plus flips: 4 | H is tile 4 mirrored left to
// right. They are unsigned 32-bit because the flips sit in the top bits of a gid, above the tile
// number.
constexpr std::uint32_t H = kGidFlipHorizontal, V = kGidFlipVertical, D = kGidFlipDiagonal;

// The parameter is the asset path of one map file. All the files must describe the same map, since
// a single expected list serves them all.
class EveryEncoding : public testing::TestWithParam<const char*> {};

TEST_P(EveryEncoding, ReadsTheSameCellsWithFlipBitsKept) {
    TmxMap map;
    std::string error;
    ASSERT_TRUE(readMapFile(GetParam(), map, error)) << error;
    // Must stop the test on failure, because the lines below index layers[0].
    ASSERT_EQ(map.layers.size(), 2u);
    // Four columns by three rows, listed row by row from the top, with 0 for an empty cell. Column
    // 1 of row 1 is therefore index 1 * 4 + 1 = 5, which holds 3 | V; gidAt must return it with
    // the flip bit still set.
    const std::vector<std::uint32_t> expected{1, 2, 0, 9, 4 | H, 3 | V, 2 | D, 0, 10, 11, 12, 1 | H | V | D};
    EXPECT_EQ(map.layers[0].gids, expected);
    EXPECT_EQ(map.layers[0].gidAt(1, 1), 3 | V);
}

// To cover another encoding, save the same map in it and add the file here; the test body needs no
// change.
INSTANTIATE_TEST_SUITE_P(Tmx, EveryEncoding,
                         testing::Values("levels/map_xml.tmx", "levels/map_csv.tmx", "levels/map_base64.tmx", "levels/map_zlib.tmx",
                                         "levels/map_gzip.tmx", "levels/map_zstd.tmx"));

TEST(TmxReader, ReadsTheExternalTileSetWithItsImageAndTileProperties) {
    TmxMap map;
    std::string error;
    ASSERT_TRUE(readMapFile("levels/map_csv.tmx", map, error)) << error;
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    // 3 rows of 16 px. The object test relies on this height when it turns y upside down.
    EXPECT_EQ(map.pixelHeight(), 48);
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TmxTileset& ground = map.tilesets[0];
    // Stored as a path from the asset root, the same form in which readFixture takes it.
    EXPECT_EQ(ground.source, "tiles/ground.tsx");
    EXPECT_EQ(ground.image, "art/ground.png");  // relative to the .tsx, not the map
    EXPECT_EQ(map.tilesets[1].image, "levels/items.png");
    // margin 1, spacing 2, 4 columns: local id 5 is column 1 of row 1.
    EXPECT_EQ(ground.tileRect(5), (TmxPixelRect{1 + 18, 1 + 18, 16, 16}));

    // GID 3 is local id 2 of the first set; flip bits do not change the lookup.
    for (std::uint32_t gid : {3u, 3u | V, 3u | H | D}) {
        // The tile's number alone must decide the result: 3 | V and 3 | H | D lead to the same
        // properties as plain 3.
        const TmxProperties* properties = map.tileProperties(gid);
        ASSERT_NE(properties, nullptr) << gid;
        EXPECT_EQ(properties->at("kind").asInt(), 2);
        EXPECT_TRUE(properties->at("solid").asBool());
        EXPECT_EQ(properties->at("label").asString(), "brick");
    }
    // A tile without properties gives null, not an empty set, so callers have to check before
    // using the result.
    EXPECT_EQ(map.tileProperties(1), nullptr);
    // The first set has 8 tiles and takes gids 1 to 8, so the second starts at 9 and gid 10 is its
    // local id 10 - 9 = 1.
    EXPECT_EQ(map.tileProperties(10)->at("value").asInt(), 10);  // second set, local id 1
    EXPECT_EQ(map.tilesetForGid(10)->tiles.at(1).type, "coin");
    // `tiles` is keyed by local id, not by gid: key 4 of this set is the tile that cells store as
    // gid 5.
    ASSERT_EQ(ground.tiles.at(4).animation.size(), 2u);
    EXPECT_EQ(ground.tiles.at(4).animation[1].durationMs, 150);
    EXPECT_EQ(map.properties.at("music").asString(), "level1.ogg");
}

TEST(TmxReader, FlattensGroupsIntoTheirLayers) {
    TmxMap map;
    std::string error;
    ASSERT_TRUE(readMapFile("levels/map_csv.tmx", map, error)) << error;
    // Found by its own name directly on the map; the caller needs to know nothing of the group
    // around it.
    const TmxLayer* back = map.layer("back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->visible);
    EXPECT_FLOAT_EQ(back->opacity, 0.5f);
    EXPECT_FLOAT_EQ(back->offsetX, 4);
    // Shows that the half opacity checked on "back" does not spill over to another layer.
    EXPECT_EQ(map.layer("ground")->opacity, 1);
}

TEST(TmxReader, ReportsObjectsWithYMeasuredUpFromTheMapBottom) {
    TmxMap map;
    std::string error;
    ASSERT_TRUE(readMapFile("levels/map_csv.tmx", map, error)) << error;
    const TmxObjectGroup* things = map.objectGroup("things");
    ASSERT_NE(things, nullptr);
    // Guards the access to objects[1] further down.
    ASSERT_EQ(things->objects.size(), 4u);

    const TmxObject& spawn = *things->object("spawn");
    EXPECT_EQ(spawn.id, 5);
    EXPECT_EQ(spawn.type, "walker");
    EXPECT_FLOAT_EQ(spawn.x, 16);
    // 48 is the map's pixel height and 32 a distance down from its top edge, which leaves 16
    // measured up from the bottom.
    EXPECT_FLOAT_EQ(spawn.y, 48 - 32);
    EXPECT_FLOAT_EQ(spawn.width, 16);
    EXPECT_FLOAT_EQ(spawn.height, 16);
    EXPECT_DOUBLE_EQ(spawn.properties.at("speed").asDouble(), 1.5);
    EXPECT_TRUE(spawn.properties.at("hidden").asBool());
    // A reference to another object is read as that object's integer id.
    EXPECT_EQ(spawn.properties.at("target").asInt(), 6);
    EXPECT_EQ(spawn.properties.at("tint").asString(), "#ff102030");
    EXPECT_EQ(spawn.properties.at("sprite").asString(), "sprites/walker.png");
    EXPECT_EQ(spawn.properties.at("note").asString(), "two\nlines");

    const TmxObject& coin = things->objects[1];  // written with `class`, a flipped tile object
    EXPECT_EQ(coin.type, "coin");
    EXPECT_FLOAT_EQ(coin.x, 8.5f);
    EXPECT_FLOAT_EQ(coin.y, 8);
    // The stored gid keeps its flip bit, so 10 | H would not equal 10; strip the flags before
    // comparing tile numbers.
    EXPECT_EQ(gidWithoutFlags(coin.gid), 10u);
    EXPECT_EQ(coin.gid & H, H);

    const TmxObject& slope = *things->object("slope");
    EXPECT_EQ(slope.shape, TmxShape::Polygon);
    ASSERT_EQ(slope.points.size(), 3u);
    EXPECT_EQ(slope.points[2], Vec2(8, 8));
    EXPECT_EQ(things->object("marker")->shape, TmxShape::Point);
}

// A minimal valid map around one layer's <data>, or around a different header.
std::string mapWith(const std::string& layerData, const std::string& header =
                        R"(orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8")") {
    // The tile set covers gids 1 to 4 and the layer stays 2 x 2 whatever the header says. Valid
    // data therefore has four cells, each from 0 to 4. A custom header replaces all the attributes
    // of <map>, so it has to repeat those it does not mean to break.
    return "<map " + header + R"(><tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2">)"
           R"(<image source="t.png" width="16" height="16"/></tileset><layer name="l" width="2" height="2">)" +
           layerData + "</layer></map>";
}

// One malformed map. `what` only labels a failure, and `expected` is matched as a substring, so
// the rest of the message may be reworded freely.
struct BadMap {
    const char* what;
    std::string text;
    const char* expected;  // a piece of the error message
};

TEST(TmxReader, RefusesBadMapsWithAnErrorNamingFileAndProblem) {
    std::string deep;
    // The groups are never closed, so the depth limit has to be reported before the missing end
    // tags are.
    for (int i = 0; i < 200; ++i) deep += "<group>";
    // Several values sit just past a limit: 2147483648 is one more than a signed 32-bit integer
    // holds, and tile 5 follows a set that ends at 4. Others are far beyond: 65536 x 65536 px of 1
    // px tiles is 2^32 tiles against a limit of 2^20. Some cases also depend on the data folder:
    // tiles/broken.tsx and templates/walker.tx must exist there, while levels/nothere.tsx and
    // levels/a.tx must not.
    const BadMap cases[] = {
        {"truncated", mapWith("<data encoding=\"csv\">1,2,3,4</data>").substr(0, 120), "line 1"},
        {"not xml", "tiles: 1 2 3", "syntax error"},
        {"too few csv cells", mapWith("<data encoding=\"csv\">1,2,3</data>"), "holds 3 tiles, expected 4"},
        {"csv junk", mapWith("<data encoding=\"csv\">1,2,x,4</data>"), "malformed csv"},
        {"base64 junk", mapWith("<data encoding=\"base64\">AAA*</data>"), "malformed base64"},
        {"short base64", mapWith("<data encoding=\"base64\">AQAAAA==</data>"), "holds 1 tiles, expected 4"},
        {"corrupt zlib", mapWith("<data encoding=\"base64\" compression=\"zlib\">eJzLSM3JyQcABiwCFQ==</data>"),
         "corrupt"},
        {"corrupt zstd", mapWith("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>"), "zstd tile data is corrupt"},
        // A valid frame of 12 cells where the layer holds 4.
        {"zstd of the wrong size", mapWith("<data encoding=\"base64\" compression=\"zstd\">"
                                           "KLUv/QRoHQEAAsMHEdClMQAAFAU4CqEOCIGQkC1T6b2cfLy5zgAdLv71BQDiLwe0</data>"),
         "does not hold 4 tiles"},
        {"int property beyond 32 bits",
         R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8"><properties>)"
         R"(<property name="n" type="int" value="2147483648"/></properties></map>)",
         "property \"n\" = 2147483648 does not fit in 32 bits"},
        {"negative object reference",
         R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8"><properties>)"
         R"(<property name="o" type="object" value="-1"/></properties></map>)",
         "does not fit in 32 bits"},
        {"overlong layer name",
         R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8"><layer name=")" +
             std::string(2000, 'x') + R"(" width="2" height="2"/></map>)",
         "name is longer than 1024 bytes"},
        {"gid beyond the tile sets", mapWith("<data encoding=\"csv\">1,2,3,5</data>"), "cell (1, 1) holds tile 5"},
        {"huge map", mapWith("", R"(orientation="orthogonal" width="60000" height="60000" tilewidth="8" tileheight="8")"),
         "too large"},
        {"negative width", mapWith("", R"(orientation="orthogonal" width="-2" height="2" tilewidth="8" tileheight="8")"),
         "width=-2 is out of range"},
        {"isometric", mapWith("", R"(orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8")"),
         "only orthogonal"},
        {"infinite", mapWith("", R"(orientation="orthogonal" infinite="1" width="2" height="2" tilewidth="8" tileheight="8")"),
         "infinite"},
        {"deep nesting", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)" + deep,
         "nested too deeply"},
        {"tile set outside the root", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                      R"(<tileset firstgid="1" source="../../secret.tsx"/></map>)",
         "leaves the asset root"},
        {"missing tile set", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                             R"(<tileset firstgid="1" source="nothere.tsx"/></map>)",
         "cannot read tile set"},
        {"broken external tile set", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                     R"(<tileset firstgid="1" source="../tiles/broken.tsx"/></map>)",
         "tiles/broken.tsx: line 2: <tileset>: tilewidth=-3 is out of range"},
        {"missing template", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                             R"(<objectgroup><object id="1" template="a.tx"/></objectgroup></map>)",
         "cannot read template levels/a.tx"},
        {"template outside the root", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                      R"(<objectgroup><object id="1" template="../../a.tx"/></objectgroup></map>)",
         "leaves the asset root"},
        {"template tile set not in the map", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                             R"(<objectgroup><object id="1" template="../templates/walker.tx"/></objectgroup></map>)",
         "tile set tiles/ground.tsx is not in the map"},
        {"tile grid no picture holds", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                       R"(<tileset firstgid="1" tilewidth="8" tileheight="8" tilecount="4" columns="1048576">)"
                                       R"(<image source="t.png"/></tileset></map>)",
         "larger than a picture can be"},
        {"picture of too many tiles", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                                      R"(<tileset firstgid="1" tilewidth="1" tileheight="1">)"
                                      R"(<image source="t.png" width="65536" height="65536"/></tileset></map>)",
         "more than 1048576 tiles"},
        {"gid far beyond a tile set without a count",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">)"
         R"(<tileset firstgid="1" tilewidth="8" tileheight="8" columns="2"><image source="t.png" width="16"/></tileset>)"
         R"(<layer width="1" height="1"><data encoding="csv">268435455</data></layer></map>)",
         "holds tile 268435455"},
        {"JSON tile set", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                          R"(<tileset firstgid="1" source="../tiles/items.tsj"/></map>)",
         "tile set tiles/items.tsj is a JSON tile set; save it as .tsx in Tiled"},
        {"JSON template (after a byte-order mark)",
         R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
         R"(<objectgroup><object id="1" template="../templates/chest.json"/></objectgroup></map>)",
         "template templates/chest.json is a JSON template; save it as .tx in Tiled"},
        {"SVG picture", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
                        R"(<tileset firstgid="1" tilewidth="8" tileheight="8"><image source="art/t.SVG"/></tileset></map>)",
         "picture levels/art/t.SVG is an SVG drawing, which is not drawn here; export it as PNG"},
        {"entity bomb", R"(<!DOCTYPE map [<!ENTITY a "aaaaaaaa">]><map>&a;</map>)", "entity"},
    };
    // Map and error are new for each case, so a message left by one cannot satisfy the checks of
    // the next.
    for (const BadMap& bad : cases) {
        TmxMap map;
        std::string error;
        // No file of this name is read; the path only sets the folder for relative references.
        // From levels/, "../tiles/broken.tsx" becomes tiles/broken.tsx and "a.tx" becomes
        // levels/a.tx, while "../../a.tx" climbs out of the root.
        EXPECT_FALSE(readTmx(bad.text, "levels/bad.tmx", readFixture, map, error)) << bad.what;
        // The map is named even when the problem lies in a file it refers to: the broken tile
        // set's message has to contain both paths.
        EXPECT_NE(error.find("levels/bad.tmx"), std::string::npos) << bad.what << ": " << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << bad.what << ": " << error;
    }
}

TEST(TmxReader, ReadsATileSetOnItsOwnAndRefusesOtherRoots) {
    std::string bytes, error;
    ASSERT_TRUE(readFixture("tiles/ground.tsx", bytes, error)) << error;
    TmxTileset tileset;
    ASSERT_TRUE(readTsx(bytes, "tiles/ground.tsx", tileset, error)) << error;
    // 8 tiles in 4 columns make two rows. With a margin of 1 and a spacing of 2, that fills 1 + 4
    // * 16 + 3 * 2 + 1 = 72 px across.
    EXPECT_EQ(tileset.tileCount, 8);
    EXPECT_EQ(tileset.columns, 4);
    // Well-formed XML, so it is the root element that gets refused, not the syntax.
    EXPECT_FALSE(readTsx("<map/>", "x.tsx", tileset, error));
    EXPECT_NE(error.find("not a tile set"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(TmxReader, FillsTemplateObjectsFromTheirTemplate) {
    TmxMap map;
    std::string error;
    ASSERT_TRUE(readMapFile("levels/templates.tmx", map, error)) << error;
    const TmxObjectGroup* objects = map.objectGroup("objects");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->objects.size(), 2u);
    // Name, type, size, gid and speed are the template's. Its gid cannot be copied as it stands,
    // because the template and the map number the same tile set differently: 3 is local id 2
    // there, and counted from 5 here it becomes 7. This is why a template whose tile set the map
    // does not load is refused in the bad-map cases.
    const TmxObject& plain = objects->objects[0];
    EXPECT_EQ(plain.id, 1);
    EXPECT_EQ(plain.name, "walker");
    EXPECT_EQ(plain.type, "enemy");
    EXPECT_FLOAT_EQ(plain.width, 16);
    EXPECT_FLOAT_EQ(plain.y, 0);
    // gid 3 of the template's tile set, which this map loads from firstgid 5.
    EXPECT_EQ(plain.gid, 7u);
    EXPECT_DOUBLE_EQ(plain.properties.at("speed").asDouble(), 2);
    // What an object states itself wins over its template: the name is "fast" instead of "walker",
    // and the speed 5 instead of 2.
    const TmxObject& fast = objects->objects[1];
    EXPECT_EQ(fast.name, "fast");
    EXPECT_DOUBLE_EQ(fast.properties.at("speed").asDouble(), 5);
    EXPECT_EQ(fast.properties.at("hp").asInt(), 3);
}

}  // namespace
}  // namespace eng
