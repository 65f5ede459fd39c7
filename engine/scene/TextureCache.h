// TextureCache: pictures loaded once by asset path and kept.
//
// Paths are asset paths ("game/Pause.png") read through eng::FileSystem.
// A picture that is missing or cannot be decoded yields nullptr and is logged
// once per path; sprites made from it draw nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/NameMap.h"
#include "engine/scene/PictureLoader.h"

namespace eng {

class Texture;

class TextureCache {
public:
    static TextureCache& instance();

    // Loads (or returns the already loaded) texture of a picture; nullptr on failure.
    Texture* addImage(std::string_view assetPath);
    // The same for a picture saved with premultiplied alpha: kept straightened
    // (see StraightAlpha.h), also when it was loaded plain before.
    Texture* addPremultipliedImage(std::string_view assetPath);
    // Starts decoding pictures on a loader thread, for a screen about to be
    // shown: addImage then takes each decoded picture (waiting for it if it
    // is still being decoded) instead of decoding it in that frame.
    void prefetch(const std::vector<std::string>& assetPaths);
    // The texture already loaded for this path, or nullptr (never loads).
    Texture* getTexture(std::string_view assetPath) const;
    // Keeps `texture` under `key` (for pictures made in code); replaces any other.
    void addTexture(Texture* texture, const std::string& key);
    void removeTexture(Texture* texture);
    void removeTextureForKey(std::string_view key);
    // Decodes again, in place, every loaded picture whose file is now another
    // one (the language folder changed), so every sprite showing it shows the
    // new one. Returns how many changed.
    int reloadChangedFiles();
    // Drops every texture nobody else holds.
    void removeUnusedTextures();
    // Drops every texture and forgets which paths failed (they are retried and logged again).
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    void forgetRemoved();  // straightened_ keeps only keys still cached

    NameMap<Ptr<Texture>> textures_;
    NameMap<std::string> loadedFrom_;  // key -> full path of the file it was decoded from
    NameSet failed_;
    NameSet straightened_;
    PictureLoader loader_;
};

}  // namespace eng
