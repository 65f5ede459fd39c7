/*
 * Parses the text of a texture atlas into pages and regions, and turns their pixel rectangles into
 * UVs. loadAtlas fetches the bytes; readAtlas walks the lines once, where a blank line ends a
 * block, the first bare line after it names a page, later bare lines name regions of that page,
 * and "key: value" lines fill whatever was named last. Rectangles are checked and UVs computed
 * only after the last line, because a region's keys may come in any order. A failed parse returns
 * false with a message in `error` and leaves the atlas partly filled.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <cmath>

#include "engine/platform/FileSystem.h"

namespace eng {

// The result points into `regions`, so it holds only while that vector is neither resized nor
// replaced.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const AtlasRegion& region : regions)
        if (region.name == name) return &region;
    return nullptr;
}

// Can run again once the real image size is known: the UVs are derived from the pixel rectangle
// each time, not from earlier UVs.
void Atlas::setPageSize(int page, int width, int height) {
    // A size of 0 means "not known yet"; skipping it avoids the division by zero below and leaves
    // the region UVs at 0.
    if (page < 0 || page >= static_cast<int>(pages.size()) || width <= 0 || height <= 0) return;
    pages[std::size_t(page)].width = width;
    pages[std::size_t(page)].height = height;
    for (AtlasRegion& region : regions) {
        if (region.page != page) continue;
        // A rotated region swaps its sides on the page: 30 x 10 upright takes 10 columns and 30
        // rows. At x = 64 on a page 256 wide that gives u = 0.25 and u2 = 74 / 256.
        float packedW = static_cast<float>(region.rotated ? region.height : region.width);
        float packedH = static_cast<float>(region.rotated ? region.width : region.height);
        region.u = static_cast<float>(region.x) / static_cast<float>(width);
        region.v = static_cast<float>(region.y) / static_cast<float>(height);
        region.u2 = (static_cast<float>(region.x) + packedW) / static_cast<float>(width);
        region.v2 = (static_cast<float>(region.y) + packedH) / static_cast<float>(height);
    }
}

namespace {

// Returns a view into the same bytes, without a copy. '\r' is stripped at the back so that files
// with CRLF line ends read the same.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

struct AtlasReader {
    std::string path;
    int lineNumber = 0;
    std::string error;

    // Always returns false, so a caller can record the message and leave in one statement.
    bool fail(const std::string& what) {
        error = path + ": line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }
    // Exactly `count` comma-separated integers within [low, high].
    bool integers(std::string_view key, std::string_view value, int* out, int count, int low, int high) {
        for (int i = 0; i < count; ++i) {
            std::size_t comma = value.find(',');
            // Each number but the last must have a comma after it, and the last must not. For two
            // numbers, "4" fails at i = 0 and "4,5,6" at i = 1.
            if ((comma == std::string_view::npos) != (i == count - 1))
                return fail(std::string(key) + " needs " + std::to_string(count) + " numbers");
            std::string_view part = trim(value.substr(0, comma));
            double number = 0;
            // Read as a double, so "12.6" is accepted and later rounded to 13. The `end` test
            // refuses trailing text such as "12px", and isfinite is needed because from_chars also
            // accepts "inf" and "nan".
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
            if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(number))
                return fail(std::string(key) + ": \"" + std::string(part) + "\" is not a number");
            // Checked before the conversion, so the rounded value fits an int.
            if (number < low || number > high) return fail(std::string(key) + " is out of range");
            out[i] = static_cast<int>(std::lround(number));
            value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
        }
        return true;
    }
};

}  // namespace

bool readAtlas(std::string_view bytes, const std::string& assetPath, Atlas& atlas, std::string& error) {
    // Reset first, so nothing from an earlier load mixes with the new pages and regions.
    atlas = Atlas{};
    atlas.path = assetPath;
    AtlasReader reader{assetPath, 0, {}};
    auto finish = [&](bool ok) {
        if (!ok) error = reader.error;
        return ok;
    };
    if (bytes.size() > kAtlasMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kAtlasMaxFileBytes >> 20) + " MiB";
        return false;
    }
    // A UTF-8 byte order mark would otherwise become part of the first page's name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    enum class Block { None, Page, Region } block = Block::None;
    // Whether the file gave the current region an original size; until it does, the packed size
    // stands in for it.
    bool regionHasOffsets = false;
    while (!bytes.empty()) {
        ++reader.lineNumber;
        // The last line may lack a newline: substr with npos then takes the rest, and `bytes`
        // becomes empty, which ends the loop.
        std::size_t newline = bytes.find('\n');
        std::string_view line = trim(bytes.substr(0, newline));
        bytes = newline == std::string_view::npos ? std::string_view{} : bytes.substr(newline + 1);
        if (line.empty()) {
            block = Block::None;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (block == Block::None) {
                if (atlas.pages.size() >= std::size_t(kAtlasMaxPages)) return finish(reader.fail("too many pages"));
                AtlasPage page;
                page.name = std::string(line);
                page.where = assetPath + ": line " + std::to_string(reader.lineNumber);
                // The image name is resolved against the atlas's own path; no result means the
                // path is refused, and reading stops here.
                std::optional<std::string> image = FileSystem::normaliseAssetPath(line, assetPath);
                if (!image) return finish(reader.fail("page image \"" + page.name + "\" leaves the asset root"));
                page.image = *image;
                atlas.pages.push_back(std::move(page));
                block = Block::Page;
            } else {
                AtlasRegion region;
                region.name = std::string(line);
                if (region.name.size() > kAtlasMaxNameBytes)
                    return finish(reader.fail("region name is longer than " + std::to_string(kAtlasMaxNameBytes) + " bytes"));
                // Regions belong to the page added last. There is one, since the block leaves None
                // only by adding a page.
                region.page = static_cast<int>(atlas.pages.size()) - 1;
                atlas.regions.push_back(std::move(region));
                regionHasOffsets = false;
                block = Block::Region;
            }
            continue;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        if (block == Block::None) return finish(reader.fail("entry \"" + std::string(key) + "\" outside a page"));
        // Page keys count only until the first region name; after that a key goes to the region,
        // up to the next blank line.
        if (block == Block::Page) {
            AtlasPage& page = atlas.pages.back();
            if (key == "size") {
                int size[2];
                if (!reader.integers(key, value, size, 2, 0, kAtlasMaxPixels)) return finish(false);
                page.width = size[0];
                page.height = size[1];
            } else if (key == "filter") {
                // "min, mag": magnification decides how a scaled-up skeleton looks.
                std::size_t comma = value.find(',');
                std::string_view mag = comma == std::string_view::npos ? value : trim(value.substr(comma + 1));
                // A single value serves for both filters. "Linear, Nearest" gives nearest, and any
                // magnification other than exactly "Nearest" gives linear; without the key the
                // page stays nearest.
                page.linearFilter = mag != "Nearest";
            } else if (key == "pma") {
                page.premultipliedAlpha = value == "true";
            }
            continue;
        }
        AtlasRegion& region = atlas.regions.back();
        int numbers[4];
        if (key == "bounds") {
            if (!reader.integers(key, value, numbers, 4, 0, kAtlasMaxPixels)) return finish(false);
            region.x = numbers[0], region.y = numbers[1], region.width = numbers[2], region.height = numbers[3];
        } else if (key == "xy") {
            if (!reader.integers(key, value, numbers, 2, 0, kAtlasMaxPixels)) return finish(false);
            region.x = numbers[0], region.y = numbers[1];
        } else if (key == "size") {
            if (!reader.integers(key, value, numbers, 2, 0, kAtlasMaxPixels)) return finish(false);
            region.width = numbers[0], region.height = numbers[1];
        } else if (key == "offsets") {
            if (!reader.integers(key, value, numbers, 4, 0, kAtlasMaxPixels)) return finish(false);
            region.offsetX = numbers[0], region.offsetY = numbers[1];
            region.originalWidth = numbers[2], region.originalHeight = numbers[3];
            regionHasOffsets = true;
        } else if (key == "orig") {
            if (!reader.integers(key, value, numbers, 2, 0, kAtlasMaxPixels)) return finish(false);
            region.originalWidth = numbers[0], region.originalHeight = numbers[1];
            regionHasOffsets = true;
        } else if (key == "offset") {
            if (!reader.integers(key, value, numbers, 2, 0, kAtlasMaxPixels)) return finish(false);
            // Does not set regionHasOffsets: an offset alone says nothing about the original size,
            // which comes from "orig", before or after it.
            region.offsetX = numbers[0], region.offsetY = numbers[1];
        } else if (key == "rotate") {
            if (value == "true") {
                region.rotated = true;
            } else if (value == "false") {
                region.rotated = false;
            } else {
                int degrees = 0;
                if (!reader.integers(key, value, &degrees, 1, -360, 360)) return finish(false);
                // Later code knows one stored turn only, so other angles stop the load instead of
                // being treated as upright.
                if (degrees != 0 && degrees != 90)
                    return finish(reader.fail("rotate: " + std::to_string(degrees) + " is not supported (only 0 or 90)"));
                region.rotated = degrees == 90;
            }
        } else if (key == "index") {
            if (!reader.integers(key, value, &region.index, 1, -1, 1 << 20)) return finish(false);
        }
        // Runs after every region key, so the original size follows width and height in whatever
        // order they arrive. Unknown keys also end up here, without an error.
        if (!regionHasOffsets) {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
    }
    if (atlas.pages.empty() || atlas.regions.empty()) {
        error = assetPath + ": the atlas has no " + (atlas.pages.empty() ? "pages" : "regions");
        return false;
    }
    for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
        const AtlasRegion& region = atlas.regions[i];
        // The packed part must fit inside the original: offset 10 plus width 50 does not fit in
        // 55. Skeleton::computeUvs relies on this, as it takes the rows trimmed at the top as
        // original height minus height minus bottom offset.
        if (region.offsetX + region.width > region.originalWidth || region.offsetY + region.height > region.originalHeight) {
            error = assetPath + ": region \"" + region.name + "\": packed size exceeds its original size";
            return false;
        }
        const AtlasPage& page = atlas.pages[std::size_t(region.page)];
        int packedW = region.rotated ? region.height : region.width;
        int packedH = region.rotated ? region.width : region.height;
        // A page without a width gets no check here, as its size is still to come from the image.
        if (page.width > 0 && (region.x + packedW > page.width || region.y + packedH > page.height)) {
            error = assetPath + ": region \"" + region.name + "\" lies outside its page";
            return false;
        }
    }
    // Done last, when the rectangles are final. Pages without a size are skipped inside
    // setPageSize.
    for (std::size_t p = 0; p < atlas.pages.size(); ++p)
        atlas.setPageSize(static_cast<int>(p), atlas.pages[p].width, atlas.pages[p].height);
    return true;
}

// A failed read returns before readAtlas resets anything, so `atlas` keeps its earlier content;
// after a failed parse it does not.
bool loadAtlas(const std::string& assetPath, Atlas& atlas, std::string& error) {
    std::string bytes;
    if (!FileSystem::instance().readAsset(assetPath, bytes, &error)) return false;
    return readAtlas(bytes, assetPath, atlas, error);
}

}  // namespace eng
