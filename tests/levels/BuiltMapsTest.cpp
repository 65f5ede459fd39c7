// The maps the build made: complete, consistent with their tile sets, with a
// preview each, and readable by the Tiled editor's own renderer when present.
#include "PngSize.h"
#include "PreviewPainter.h"
#include "TileSets.h"
#include "TmxReader.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = FLAGRUN_ASSET_DIR;

// The maps of the worlds built so far: eight adventure and four challenge levels each.
constexpr int kBuiltWorlds = 2;

// With two worlds this gives Level1 to Level16 and then AdventureLevel1 to AdventureLevel8, so
// raising kBuiltWorlds is enough to bring a new world's maps under test.
std::vector<std::string> worldMaps() {
    std::vector<std::string> maps;
    for (int n = 1; n <= 8 * kBuiltWorlds; ++n) maps.push_back("Level" + std::to_string(n));
    for (int n = 1; n <= 4 * kBuiltWorlds; ++n) maps.push_back("AdventureLevel" + std::to_string(n));
    return maps;
}

// A file that cannot be opened comes back as an empty string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BuiltMaps, TileSetImagesHaveTheSizeTheMapsClaim) {
    // The block set is shared by the maps, so it is listed once; each world style adds a set of
    // its own.
    std::vector<levels::TileSetInfo> sets = {levels::blockTileSet()};
    for (const std::string& style : levels::worldStyles()) sets.push_back(levels::worldTileSet(style));
    for (const levels::TileSetInfo& set : sets) {
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(kAssets / set.image, width, height)) << set.image;
        EXPECT_EQ(width, set.imageWidth()) << set.image;
        EXPECT_EQ(height, set.imageHeight()) << set.image;
    }
}

// The largest alpha (0 to 255) and the share of opaque pixels in the 40 x 40
// square of block0.png at (left, top).
void squareAlpha(int left, int top, int& maxAlpha, double& opaqueShare) {
    cairo_surface_t* image = cairo_image_surface_create_from_png((kAssets / "block0.png").c_str());
    // ASSERT_ macros can only stand in a function returning void, so the results leave through
    // references. A failure here ends only this helper: the caller goes on with the values it
    // passed in, but the test is already marked failed.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Rows are stepped by the stride, in bytes, because cairo may pad a row beyond four bytes a
    // pixel.
    const int stride = cairo_image_surface_get_stride(image);
    maxAlpha = 0;
    int opaque = 0;
    for (int y = top; y < top + levels::kTileSize; ++y)
        for (int x = left; x < left + levels::kTileSize; ++x) {
            // Cairo keeps a pixel as one 32-bit number in the machine's byte order with alpha on
            // top, so copying it whole and shifting by 24 works on either byte order.
            uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            const int alpha = static_cast<int>(pixel >> 24);
            maxAlpha = std::max(maxAlpha, alpha);
            opaque += alpha == 255;
        }
    opaqueShare = opaque / double(levels::kTileSize * levels::kTileSize);
    cairo_surface_destroy(image);
}

TEST(BuiltMaps, HiddenBlockIsUnseenAndTheSpentBlockSitsWhereTheGameCutsIt) {
    int maxAlpha = 0;
    double opaqueShare = 0;
    const int hidden = levels::BlockTile::hiddenLife;
    // The tile index becomes a pixel position: the remainder gives the column and the quotient the
    // row. A remainder of 3 and a quotient of 2 mean the square at (120, 80).
    squareAlpha(hidden % levels::BlockTile::columns * 40, hidden / levels::BlockTile::columns * 40, maxAlpha,
                opaqueShare);
    EXPECT_EQ(maxAlpha, 0);
    // the game cuts the spent look at (80, 0, 40, 40)
    squareAlpha(80, 0, maxAlpha, opaqueShare);
    // Of the square's 1600 pixels, at least 1441 must be fully opaque; partly transparent ones do
    // not count.
    EXPECT_GT(opaqueShare, 0.9) << "a spent block fills its cell";
}

TEST(BuiltMaps, EveryWorldsMapsAreCompleteAndEveryTileResolves) {
    for (const std::string& name : worldMaps()) {
        SCOPED_TRACE(name);
        TmxMap map;
        std::string error;
        ASSERT_TRUE(readTmx(readFile(kAssets / (name + ".tmx")), map, error)) << error;
        ASSERT_EQ(map.layers.size(), 7u);
        EXPECT_EQ(map.objectGroups, std::vector<std::string>{"objects"});
        EXPECT_GE(map.height, 12);
        for (const TmxTileSet& set : map.tileSets) EXPECT_TRUE(fs::exists(kAssets / set.image)) << set.image;
        // One past the highest tile number, which relies on the last set having the highest range:
        // a first number of 101 with 50 tiles gives 151, so 150 still resolves. An empty cell is 0
        // and passes too.
        const unsigned lastGid = map.tileSets.back().firstGid + static_cast<unsigned>(map.tileSets.back().tileCount);
        for (const TmxLayer& layer : map.layers) {
            // The size must hold before the tiles are looked at; the cast makes the product a
            // size_t.
            ASSERT_EQ(layer.gids.size(), static_cast<size_t>(map.width) * map.height) << layer.name;
            for (uint32_t gid : layer.gids) ASSERT_LT(gid, lastGid) << layer.name;
        }
        int previewWidth = 0, previewHeight = 0;
        ASSERT_TRUE(pngSize(kAssets / "preview/levels" / (name + ".png"), previewWidth, previewHeight));
        EXPECT_EQ(previewWidth, std::lround(map.width * 40 * levels::kPreviewScale));
        EXPECT_EQ(previewHeight, std::lround(map.height * 40 * levels::kPreviewScale));
    }
}

// Runs a shell command with its output in `log`; returns its exit status.
int run(const std::string& command, const fs::path& log) {
    // The log is overwritten by each command, so it explains only the latest one. Callers compare
    // the result with 0 and read nothing else from it.
    return std::system((command + " > '" + log.string() + "' 2>&1").c_str());
}

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "levels-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the writable buffer. An empty
    // path means failure, which callers must check before building paths on it.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

TEST(BuiltMaps, EngineReaderLoadsEveryMap) {
#ifndef FLAGRUN_INSPECT
    GTEST_SKIP() << "flagrun-inspect is not part of this build";
#else
    const fs::path work = makeTempDir();
    ASSERT_FALSE(work.empty());
    // This takes whatever .tmx files lie directly in the asset folder, not just those worldMaps
    // names.
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets)) {
        if (entry.path().extension() != ".tmx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string command = std::string("'") + FLAGRUN_INSPECT + "' --assets '" + kAssets.string() + "' '" +
                                    entry.path().string() + "'";
        EXPECT_EQ(run(command, work / "log"), 0) << readFile(work / "log");
    }
    fs::remove_all(work);
#endif
}

TEST(BuiltMaps, TiledRendersEveryMap) {
    const fs::path rasterizer = "/usr/bin/tmxrasterizer";
    if (!fs::exists(rasterizer)) GTEST_SKIP() << "Tiled's tmxrasterizer is not installed";
    const fs::path work = makeTempDir();
    ASSERT_FALSE(work.empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets)) {
        if (entry.path().extension() != ".tmx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        TmxMap map;
        std::string error;
        ASSERT_TRUE(readTmx(readFile(entry.path()), map, error)) << error;
        const fs::path picture = work / (entry.path().stem().string() + ".png");
        // The offscreen platform lets the Qt program draw without a display. Both variables are
        // set for this one command only, and the quotes keep paths with spaces whole.
        const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + work.string() + "' '" +
                                    rasterizer.string() + "' '" + entry.path().string() + "' '" + picture.string() + "'";
        ASSERT_EQ(run(command, work / "log"), 0) << readFile(work / "log");
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(picture, width, height));
        // The picture is expected at full scale: 40 cells of 40 pixels make it 1600 wide.
        EXPECT_EQ(width, map.width * map.tileWidth);
        EXPECT_EQ(height, map.height * map.tileHeight);
    }
    fs::remove_all(work);
}

}  // namespace
