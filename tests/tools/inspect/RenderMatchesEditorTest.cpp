// The map editor's command-line renderer (Debian's tmxrasterizer) and
// `flagrun-inspect --render` must draw the same pixels for tile layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/platform/Image.h"

namespace {

namespace fs = std::filesystem;

// Two 8-bit blends (a layer's opacity, then over what lies below) round
// differently in the two renderers by up to this much.
constexpr int kChannelTolerance = 3;

bool haveRasterizer() { return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0; }

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Renders `map` with both and counts pixels that differ by more than the
// tolerance in any channel. Colours are compared premultiplied: a nearly
// clear pixel's straight colour is mostly rounding.
void expectSameRender(const fs::path& map, const fs::path& root, const std::string& editorOptions,
                      const std::string& ourOptions) {
    fs::path work = fs::temp_directory_path() / ("flagrun-render-" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::path ours = work / "ours.png", theirs = work / "theirs.png";
    ASSERT_EQ(run(std::string(INSPECT_BINARY) + " --assets " + root.string() + " --render " + ours.string() + " " +
                  ourOptions + " " + map.string()),
              0);
    ASSERT_EQ(run("QT_QPA_PLATFORM=offscreen tmxrasterizer " + editorOptions + " " + map.string() + " " +
                  theirs.string()),
              0);
    eng::Image a, b;
    std::string error;
    ASSERT_TRUE(a.loadFile(ours.string(), &error)) << error;
    ASSERT_TRUE(b.loadFile(theirs.string(), &error)) << error;
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differing = 0, firstX = -1, firstY = -1;
    eng::Color4 firstOurs, firstTheirs;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            eng::Color4 p = a.pixel(x, y), q = b.pixel(x, y);
            auto near = [&](int u, int v) { return std::abs(u * p.a - v * q.a) <= kChannelTolerance * 255; };
            bool same = std::abs(p.a - q.a) <= kChannelTolerance && near(p.r, q.r) && near(p.g, q.g) && near(p.b, q.b);
            if (!same && differing++ == 0) firstX = x, firstY = y, firstOurs = p, firstTheirs = q;
        }
    }
    auto text = [](eng::Color4 c) {
        return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
    };
    EXPECT_EQ(differing, 0) << map << ": first at (" << firstX << ", " << firstY << "): ours " << text(firstOurs)
                            << ", the editor's " << text(firstTheirs);
    if (differing == 0) fs::remove_all(work);  // kept for a look when it fails
}

TEST(RenderMatchesEditor, ABuiltLevelsTileLayers) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = FLAGRUN_ASSET_DIR;
    expectSameRender(root / "AdventureLevel1.tmx", root, "--hide-layer objects", "");
}

TEST(RenderMatchesEditor, FlipsHalfOpacityHiddenLayersAndSpacing) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = fs::temp_directory_path() / ("flagrun-render-map-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Four 5 x 4 tiles with 1 px margin and 2 px spacing, each a gradient
    // with a half-transparent corner, so an off-by-one texel shows.
    eng::Image tiles(1 + 4 * 7 - 2 + 1, 1 + 4 + 1, eng::Color4{255, 0, 255, 255});
    for (int tile = 0; tile < 4; ++tile)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                tiles.setPixel(1 + tile * 7 + x, 1 + y,
                               eng::Color4{static_cast<unsigned char>(40 * x + 20), static_cast<unsigned char>(60 * y),
                                           static_cast<unsigned char>(60 * tile), static_cast<unsigned char>(x == 4 && y == 0 ? 128 : 255)});
    std::string error;
    ASSERT_TRUE(tiles.savePng((root / "tiles.png").string(), &error)) << error;
    std::ofstream(root / "map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="5" tileheight="4" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="5" tileheight="4" spacing="2" margin="1" tilecount="4" columns="4">
  <image source="tiles.png" width="29" height="6"/>
 </tileset>
 <layer id="1" name="ground" width="4" height="2"><data encoding="csv">
1,2,3,4,
2147483650,1073741827,536870916,3758096385
</data></layer>
 <layer id="2" name="veil" width="4" height="2" opacity="0.5"><data encoding="csv">
0,4,0,1,
3,0,2,0
</data></layer>
 <layer id="3" name="secret" width="4" height="2" visible="0"><data encoding="csv">
4,4,4,4,
4,4,4,4
</data></layer>
</map>
)";
    expectSameRender(root / "map.tmx", root, "", "");
    expectSameRender(root / "map.tmx", root, "--ignore-visibility", "--hidden");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);  // kept for a look when it fails
}

// A w x h picture whose every pixel differs, so a flip or a texel off by one shows.
void saveGradient(const fs::path& file, int w, int h, int seed) {
    eng::Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, eng::Color4{static_cast<unsigned char>(30 * x + 15), static_cast<unsigned char>(30 * y + 15),
                                               static_cast<unsigned char>(90 * seed), 255});
    std::string error;
    ASSERT_TRUE(picture.savePng(file.string(), &error)) << error;
}

fs::path scratchFolder(const std::string& name) {
    fs::path root = fs::temp_directory_path() / ("flagrun-render-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(root);
    return root;
}

TEST(RenderMatchesEditor, ImageCollectionTilesInEveryFlipOverlapInCellOrder) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = scratchFolder("collection");
    // Pictures wider and taller than the 4 x 4 grid: each overlaps its
    // neighbours, so the order the cells are drawn in shows.
    saveGradient(root / "wide.png", 6, 3, 1);
    saveGradient(root / "tall.png", 3, 6, 2);
    // Per row the eight flip combinations: none, H, V, HV, D, HD, VD, HVD.
    auto row = [](unsigned gid) {
        std::string cells;
        for (unsigned flags = 0; flags < 8; ++flags)
            cells += std::to_string(gid | (flags & 1 ? 0x80000000u : 0) | (flags & 2 ? 0x40000000u : 0) |
                                    (flags & 4 ? 0x20000000u : 0)) + (flags < 7 ? "," : "");
        return cells;
    };
    for (const char* order : {"right-down", "right-up", "left-down", "left-up"}) {
        std::ofstream(root / "map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder=")" << order << R"(" width="8" height="3" tilewidth="4" tileheight="4" infinite="0">
 <tileset firstgid="1" name="pictures" tilewidth="6" tileheight="6" tilecount="2" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0"><image width="6" height="3" source="wide.png"/></tile>
  <tile id="1"><image width="3" height="6" source="tall.png"/></tile>
 </tileset>
 <layer id="1" name="ground" width="8" height="3"><data encoding="csv">
)" << row(1) << ",\n" << row(2) << ",\n" << row(1) << R"(
</data></layer>
</map>
)";
        SCOPED_TRACE(order);
        expectSameRender(root / "map.tmx", root, "", "");
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(root);  // kept for a look when it fails
}

TEST(RenderMatchesEditor, ATileSetWithoutColumnsTakesThemFromThePicture) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = scratchFolder("columns");
    // 5 x 4 tiles, margin 2 (left and top only), spacing 1: a 20 px wide
    // picture holds 3 columns (not the 2 a margin on both sides leaves).
    saveGradient(root / "sheet.png", 20, 11, 3);
    std::ofstream(root / "sheet.tsx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="old" tilewidth="5" tileheight="4" spacing="1" margin="2">
 <image source="sheet.png"/>
</tileset>
)";
    std::ofstream(root / "map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="5" tileheight="4" infinite="0">
 <tileset firstgid="1" source="sheet.tsx"/>
 <layer id="1" name="ground" width="3" height="2"><data encoding="csv">
1,2,3,
6,5,4
</data></layer>
</map>
)";
    expectSameRender(root / "map.tmx", root, "", "");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);  // kept for a look when it fails
}

TEST(RenderMatchesEditor, LayerTintsThroughGroupsAndImageLayers) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = scratchFolder("tint");
    saveGradient(root / "sheet.png", 8, 4, 1);  // two 4 x 4 tiles
    saveGradient(root / "backdrop.png", 5, 3, 2);
    saveGradient(root / "sign.png", 7, 5, 3);
    // A tinted backdrop repeated over the whole plane; a tinted group holding
    // a tile layer with its own tint, a half-faded sign repeated across and a
    // badge with a colour key (its top-left pixel's colour); tiles over them.
    // (No offsets: the editor's renderer widens its picture by every layer's
    // offset. TileMapTest covers them.)
    std::ofstream(root / "map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="6" height="3" tilewidth="4" tileheight="4" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="4" tileheight="4" tilecount="2" columns="2">
  <image source="sheet.png" width="8" height="4"/>
 </tileset>
 <imagelayer id="1" name="backdrop" repeatx="1" repeaty="1" tintcolor="#c0c0ff">
  <image source="backdrop.png" width="5" height="3"/>
 </imagelayer>
 <group id="2" name="tinted" tintcolor="#ff80ff80">
  <layer id="3" name="ground" width="6" height="3" tintcolor="#ffffc0c0"><data encoding="csv">
1,2,0,0,1,2,
0,0,0,0,0,0,
2,1,0,0,2,1
</data></layer>
  <imagelayer id="4" name="sign" opacity="0.5" repeatx="1">
   <image source="sign.png" width="7" height="5"/>
  </imagelayer>
  <imagelayer id="6" name="badge">
   <image source="backdrop.png" trans="0f0fb4" width="5" height="3"/>
  </imagelayer>
 </group>
 <layer id="5" name="over" width="6" height="3"><data encoding="csv">
0,0,0,0,0,0,
0,0,1,2,0,0,
0,0,0,0,0,0
</data></layer>
</map>
)";
    expectSameRender(root / "map.tmx", root, "", "");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);  // kept for a look when it fails
}

TEST(RenderMatchesEditor, TileObjectsByAlignmentFlipAndQuarterTurn) {
    if (!haveRasterizer()) GTEST_SKIP() << "tmxrasterizer (package tiled) is not installed";
    fs::path root = scratchFolder("objects");
    saveGradient(root / "thing.png", 6, 4, 1);
    // The same 6 x 4 picture in three tile sets that align objects by their
    // bottom-left (unspecified), top-left and centre.
    std::string tilesets;
    for (const char* alignment : {"unspecified", "topleft", "center"}) {
        static int firstGid = 1;
        tilesets += " <tileset firstgid=\"" + std::to_string(firstGid++) + "\" name=\"" + alignment +
                    "\" tilewidth=\"6\" tileheight=\"4\" tilecount=\"1\" columns=\"1\" objectalignment=\"" + alignment +
                    "\">\n  <image source=\"thing.png\" width=\"6\" height=\"4\"/>\n </tileset>\n";
    }
    std::ofstream(root / "map.tmx") << R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="12" height="8" tilewidth="4" tileheight="4" infinite="0">
)" << tilesets << R"( <objectgroup id="1" name="things" tintcolor="#ffc0ffc0">
  <object id="1" gid="1" x="2" y="10" width="6" height="4"/>
  <object id="2" gid="2147483649" x="10" y="10" width="6" height="4"/>
  <object id="3" gid="536870913" x="18" y="10" width="6" height="4"/>
  <object id="4" gid="2" x="30" y="2" width="6" height="4" rotation="90"/>
  <object id="5" gid="3" x="40" y="20" width="6" height="4" rotation="180"/>
  <object id="6" gid="1073741826" x="4" y="24" width="6" height="4" rotation="270"/>
  <object id="7" gid="3221225475" x="20" y="26" width="6" height="4" rotation="-90"/>
 </objectgroup>
</map>
)";
    expectSameRender(root / "map.tmx", root, "", "--objects");
    if (!::testing::Test::HasFailure()) fs::remove_all(root);  // kept for a look when it fails
}

}  // namespace
