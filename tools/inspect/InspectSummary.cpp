/*
 * Loads an asset with the engine's own readers and prints a short description of it. printSummary
 * picks a summarise function by file extension. Those for maps, tile sets, sheets, fonts and
 * atlases also work out how much of each picture the data refers to and have checkPicture compare
 * it with the picture. Checks come before the first printf, so a file that fails prints nothing.
 * Failure travels back as false, with `error` passed down to the loaders to hold the reason.
 */
#include "InspectSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/PictureCheck.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/tilemap/TmxReader.h"

namespace inspect {
namespace {

using namespace eng;

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
// The comparison is case-sensitive, so ".PNG" does not match ".png".
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The tile-set picture holds every tile the set counts.
bool checkTilesetPicture(const TmxTileset& tileset, std::string& error) {
    // No set-wide image means one picture per tile; there is no shared picture to measure, so the
    // set passes.
    if (tileset.image.empty()) return true;
    // At least one tile is assumed, which keeps `count - 1` from going negative and turning into a
    // huge unsigned index.
    const int count = std::max(1, tileset.tileCount);
    // The right edge comes from the last tile of the first row and the bottom edge from the last
    // tile of all. Ten tiles in 4 columns use indices 3 and 9; three tiles in 4 columns use index
    // 2 for both.
    const TmxPixelRect lastInRow = tileset.tileRect(std::uint32_t(std::min(count, std::max(1, tileset.columns)) - 1));
    const TmxPixelRect last = tileset.tileRect(std::uint32_t(count - 1));
    return checkPicture(tileset.image, lastInRow.x + lastInRow.width, last.y + last.height, tileset.imageWhere, error);
}

// Finds, for each page, the furthest right and bottom edges of the regions on it. A page without
// regions needs 0 x 0 but still goes through checkPicture.
bool checkAtlasPictures(const Atlas& atlas, std::string& error) {
    for (std::size_t page = 0; page < atlas.pages.size(); ++page) {
        int needWidth = 0, needHeight = 0;
        for (const AtlasRegion& region : atlas.regions) {
            if (region.page != int(page)) continue;
            // A rotated region lies on its side in the page, so its sides swap. One of width 30
            // and height 50 at x 100 reaches to 150 across and 30 down from its y.
            needWidth = std::max(needWidth, region.x + (region.rotated ? region.height : region.width));
            needHeight = std::max(needHeight, region.y + (region.rotated ? region.width : region.height));
        }
        if (!checkPicture(atlas.pages[page].image, needWidth, needHeight, atlas.pages[page].where, error)) return false;
    }
    return true;
}

// Tile sets are all checked in a loop of their own before the first line is printed, so a bad one
// late in the list leaves no partial summary.
bool summariseMap(const std::string& path, std::string& error) {
    TmxMap map;
    if (!loadTmx(path, map, error)) return false;
    for (const TmxTileset& tileset : map.tilesets)
        if (!checkTilesetPicture(tileset, error)) return false;
    std::printf("%s: map %d x %d tiles of %d x %d px (%d x %d px)\n", path.c_str(), map.width, map.height,
                map.tileWidth, map.tileHeight, map.pixelWidth(), map.pixelHeight());
    for (const TmxTileset& tileset : map.tilesets)
        std::printf("  tile set \"%s\": first gid %u, %d tiles, image %s\n", tileset.name.c_str(), tileset.firstGid,
                    tileset.tileCount, tileset.image.empty() ? "(one per tile)" : tileset.image.c_str());
    for (const TmxLayer& layer : map.layers) {
        std::size_t used = 0;
        // Flip flags share the gid's bits, so they are stripped before the test; a cell counts as
        // used when a nonzero gid remains.
        for (std::uint32_t gid : layer.gids) used += gidWithoutFlags(gid) != 0;
        std::printf("  layer \"%s\": %zu tiles%s\n", layer.name.c_str(), used, layer.visible ? "" : " (hidden)");
    }
    for (const TmxImageLayer& layer : map.imageLayers)
        std::printf("  image layer \"%s\": %s%s\n", layer.name.c_str(), layer.image.c_str(), layer.visible ? "" : " (hidden)");
    for (const TmxObjectGroup& group : map.objectGroups)
        std::printf("  object group \"%s\": %zu objects\n", group.name.c_str(), group.objects.size());
    return true;
}

bool summariseTileset(const std::string& path, std::string& error) {
    TmxTileset tileset;
    if (!loadTsx(path, tileset, error) || !checkTilesetPicture(tileset, error)) return false;
    std::printf("%s: tile set \"%s\", %d tiles of %d x %d px, %d columns, image %s\n", path.c_str(),
                tileset.name.c_str(), tileset.tileCount, tileset.tileWidth, tileset.tileHeight, tileset.columns,
                tileset.image.empty() ? "(one per tile)" : tileset.image.c_str());
    return true;
}

// Measures frames by their packed size, the space they take in the texture, but lists them by
// their source size.
bool summariseSheet(const std::string& path, std::string& error) {
    SpriteSheet sheet;
    if (!loadSpriteSheet(path, sheet, error)) return false;
    float needWidth = 0, needHeight = 0;
    for (const SpriteSheetFrame& frame : sheet.frames) {
        needWidth = std::max(needWidth, frame.textureRect.origin.x + frame.packedSize().width);
        needHeight = std::max(needHeight, frame.textureRect.origin.y + frame.packedSize().height);
    }
    // Frame rectangles are floats, so the extent is rounded up to whole pixels: 127.5 needs a
    // picture 128 wide.
    if (!checkPicture(sheet.texturePath, int(std::ceil(needWidth)), int(std::ceil(needHeight)),
                      path + ": metadata textureFileName", error))
        return false;
    std::size_t rotated = 0;
    // `rotated` is added as 0 or 1, which counts the rotated frames.
    for (const SpriteSheetFrame& frame : sheet.frames) rotated += frame.rotated;
    std::printf("%s: sheet format %d, %zu frames (%zu rotated), texture %s\n", path.c_str(), sheet.format,
                sheet.frames.size(), rotated, sheet.texturePath.c_str());
    for (const SpriteSheetFrame& frame : sheet.frames)
        std::printf("  %s %gx%g\n", frame.name.c_str(), frame.sourceSize.width, frame.sourceSize.height);
    return true;
}

// Glyphs are stored in one map for all pages, so each page walks the whole map and picks out its
// own.
bool summariseFont(const std::string& path, std::string& error) {
    BitmapFont font;
    if (!loadBitmapFont(path, font, error)) return false;
    for (std::size_t page = 0; page < font.pages.size(); ++page) {
        int needWidth = 0, needHeight = 0;
        for (const auto& [id, glyph] : font.glyphs) {
            if (glyph.page != int(page)) continue;
            needWidth = std::max(needWidth, glyph.x + glyph.width);
            needHeight = std::max(needHeight, glyph.y + glyph.height);
        }
        if (!checkPicture(font.pages[page], needWidth, needHeight, font.pageWhere[page], error)) return false;
    }
    std::printf("%s: font \"%s\" size %d, line height %d, %zu glyphs, %zu kerning pairs, %zu pages\n", path.c_str(),
                font.face.c_str(), font.size, font.lineHeight, font.glyphs.size(), font.kernings.size(),
                font.pages.size());
    return true;
}

bool summariseAtlas(const std::string& path, std::string& error) {
    Atlas atlas;
    if (!loadAtlas(path, atlas, error) || !checkAtlasPictures(atlas, error)) return false;
    std::printf("%s: atlas, %zu pages, %zu regions\n", path.c_str(), atlas.pages.size(), atlas.regions.size());
    return true;
}

// The atlas beside a skeleton file: same name, .atlas; nullptr when there is none.
std::shared_ptr<const Atlas> atlasBeside(const std::string& jsonPath, std::string& error) {
    // Drops the 5 characters of ".json", so the path must end in it; printSummary has tested that
    // before this is reached. "hero.json" becomes "hero.atlas".
    std::string atlasPath = jsonPath.substr(0, jsonPath.size() - 5) + ".atlas";
    // A missing atlas returns nullptr without touching `error`, which is how the caller tells it
    // from one that failed to load.
    if (!FileSystem::instance().resolveAsset(atlasPath)) return nullptr;
    auto atlas = std::make_shared<Atlas>();
    if (!loadAtlas(atlasPath, *atlas, error) || !checkAtlasPictures(*atlas, error)) return nullptr;
    return atlas;
}

bool summariseSkeleton(const std::string& path, std::string& error) {
    std::shared_ptr<const Atlas> atlas = atlasBeside(path, error);
    // A null atlas alone is not a failure, so the error text decides. This needs `error` to be
    // empty on entry: text left from an earlier call would stop the summary here.
    if (!error.empty()) return false;
    // The loader accepts a null atlas; the printed line then says that regions were not checked.
    std::unique_ptr<SkeletonData> data = loadSkeletonJson(path, atlas, 1, error);
    if (!data) return false;
    std::printf("%s: skeleton %s, %zu bones, %zu slots, %zu skins%s\n", path.c_str(), data->version.c_str(),
                data->bones.size(), data->slots.size(), data->skins.size(),
                atlas ? "" : " (no atlas beside it: regions not checked)");
    for (const SkeletonAnimation& animation : data->animations)
        std::printf("  animation \"%s\": %.3f s\n", animation.name.c_str(), animation.duration);
    return true;
}

// Decodes the whole picture instead of only finding the file, so a damaged image is reported as an
// error too.
bool summariseImage(const std::string& path, std::string& error) {
    std::string bytes;
    if (!FileSystem::instance().readAsset(path, bytes, &error)) return false;
    Image image;
    if (!image.loadMemory(bytes, path, &error)) return false;
    std::printf("%s: image %d x %d px\n", path.c_str(), image.width(), image.height());
    return true;
}

}  // namespace

// Only the extension chooses the reader; the content is not looked at first. An extension not
// listed here gives an error naming the expected ones.
bool printSummary(const std::string& assetPath, std::string& error) {
    if (endsWith(assetPath, ".tmx")) return summariseMap(assetPath, error);
    if (endsWith(assetPath, ".tsx")) return summariseTileset(assetPath, error);
    if (endsWith(assetPath, ".plist")) return summariseSheet(assetPath, error);
    if (endsWith(assetPath, ".fnt")) return summariseFont(assetPath, error);
    if (endsWith(assetPath, ".atlas")) return summariseAtlas(assetPath, error);
    if (endsWith(assetPath, ".json")) return summariseSkeleton(assetPath, error);
    if (endsWith(assetPath, ".png") || endsWith(assetPath, ".jpg") || endsWith(assetPath, ".jpeg"))
        return summariseImage(assetPath, error);
    error = assetPath + ": unknown kind of file (expected .tmx, .tsx, .plist, .fnt, .json, .atlas, .png or .jpg)";
    return false;
}

}  // namespace inspect
