// SpriteSheet: the frames of a texture-packer sheet (XML property list,
// frame formats 0 to 3) as read from the file, before any texture is loaded.
//
// Rectangles are texture pixels with the origin at the top-left (y down);
// offsets follow the file's convention (x right, y up, in pixels).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

struct SpriteSheetFrame {
    std::string name;
    std::vector<std::string> aliases;  // extra names for the same frame
    Rect textureRect;  // upright trimmed size; origin = top-left, y down
    bool rotated = false;  // packed turned 90 degrees clockwise
    Vec2 offset;       // trimmed part's centre minus the original's centre (y up)
    Size sourceSize;   // untrimmed size
    bool hasAnchor = false;
    Vec2 anchor;       // format 3 pivot (0..1), when present

    // The box the frame fills in the texture, px: w and h swap when rotated.
    Size packedSize() const {
        return rotated ? Size(textureRect.size.height, textureRect.size.width) : textureRect.size;
    }
    // Bottom-left of the trimmed quad inside the untrimmed box (y up), px.
    Vec2 trimmedOrigin() const {
        return {sourceSize.width / 2 + offset.x - textureRect.size.width / 2,
                sourceSize.height / 2 + offset.y - textureRect.size.height / 2};
    }
};

struct SpriteSheet {
    std::string path;         // asset path of the .plist
    int format = 0;
    std::string texturePath;  // asset path of the texture
    Size textureSize;         // from the metadata; 0 x 0 when absent
    bool premultipliedAlpha = false;
    std::vector<SpriteSheetFrame> frames;  // in name order
};

// --- limits ---------------------------------------------------------------------
constexpr float kSpriteSheetMaxPixels = 16384;  // largest texture side or frame size
constexpr std::size_t kSpriteSheetMaxFileBytes = 16u << 20;
constexpr std::size_t kSpriteSheetMaxNameBytes = 1024;   // a frame's name, as the skeleton reader's names

// Reads a sheet from `bytes`; `assetPath` names it in errors and anchors the
// texture path. Errors read "FILE: what is wrong" (frame named where known).
bool readSpriteSheet(std::string_view bytes, const std::string& assetPath, SpriteSheet& sheet, std::string& error);
// Through FileSystem.
bool loadSpriteSheet(const std::string& assetPath, SpriteSheet& sheet, std::string& error);

}  // namespace eng
