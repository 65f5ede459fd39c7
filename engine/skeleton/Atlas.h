// Atlas: the pages and named regions of a skeleton texture atlas (.atlas,
// both the 4.x and the 3.x dialects), before any texture is loaded.
//
// Region rectangles are page pixels, origin top-left, y down; sizes are the
// upright packed size. Trim offsets count from the left and the BOTTOM.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AtlasPage {
    std::string name;   // as written in the file
    std::string image;  // asset path
    std::string where;  // "FILE: line N" naming it
    int width = 0, height = 0;  // px; 0 = take the loaded image's size
    bool premultipliedAlpha = false;
    bool linearFilter = false;  // false = nearest
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // packed, upright
    int offsetX = 0, offsetY = 0;             // trimmed from the left / bottom
    int originalWidth = 0, originalHeight = 0;
    bool rotated = false;  // stored turned 90 degrees counter-clockwise
    int index = -1;
    // Normalised by the page size (v = 0 at the top); set by Atlas::setPageSize.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

struct Atlas {
    std::string path;
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // The first region with that name (file order), or nullptr.
    const AtlasRegion* findRegion(std::string_view name) const;
    // Sets a page's size and recomputes the UVs of its regions.
    void setPageSize(int page, int width, int height);
};

// --- limits ------------------------------------------------------------------------
constexpr int kAtlasMaxPixels = 16384;
constexpr int kAtlasMaxPages = 256;
constexpr std::size_t kAtlasMaxFileBytes = 16u << 20;
constexpr std::size_t kAtlasMaxNameBytes = 1024;

// Errors read "FILE: line N: what is wrong".
bool readAtlas(std::string_view bytes, const std::string& assetPath, Atlas& atlas, std::string& error);
bool loadAtlas(const std::string& assetPath, Atlas& atlas, std::string& error);

}  // namespace eng
