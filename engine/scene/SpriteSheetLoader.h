// SpriteSheetLoader: puts a sprite-frame sheet's frames into SpriteFrameCache.
//
// Every frame is added under its name and each of its aliases. A later sheet
// defining a name already in the cache replaces it (the cache logs it).
#pragma once

#include <string>

namespace eng {

class Texture;

class SpriteSheetLoader {
public:
    // Reads the .plist and loads its texture through TextureCache. False,
    // with the reason in `error`, when the sheet or its texture does not load.
    static bool addSpriteFrames(const std::string& plistAssetPath, std::string* error = nullptr);
    // Uses `texture` instead of the texture the sheet names.
    static bool addSpriteFrames(const std::string& plistAssetPath, Texture* texture, std::string* error = nullptr);
};

}  // namespace eng
