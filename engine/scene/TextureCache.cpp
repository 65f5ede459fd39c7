/*
 * Loads pictures once per normalised asset path and hands out the cached textures, remembering the
 * paths that failed. A lookup tries the cached textures, then the failures, then a picture decoded
 * ahead by the loader, and last a direct read. The tables of source paths and straightened keys
 * share the cache's keys, so the selective removals end in forgetRemoved, which drops entries
 * whose texture is gone. Textures loaded here also carry a reloader that decodes the asset again
 * by its key.
 */
#include "engine/scene/TextureCache.h"

#include "engine/scene/StraightAlpha.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Texture.h"

namespace eng {

namespace {

// The asset decoded again, for a texture that freed its copy after upload.
bool decodeAsset(const std::string& key, Image& picture) {
    std::string bytes, error;
    if (FileSystem::instance().readAsset(key, bytes, &error) && picture.loadMemory(bytes, key, &error)) return true;
    ENG_LOG_ERROR("picture \"%s\" not decoded again: %s", key.c_str(), error.c_str());
    return false;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(std::string_view assetPath) {
    const std::string key = FileSystem::normaliseAssetPath(assetPath).value_or(std::string(assetPath));
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (failed_.contains(key)) return nullptr;

    std::string bytes, error;
    Texture* texture = nullptr;
    const std::string from = FileSystem::instance().resolveAsset(key).value_or(std::string());
    // The loader is asked only when the asset resolves to a file, with the same key and path that
    // prefetch passes; without a picture from it, the asset is read and decoded here.
    if (std::optional<Image> decoded = from.empty() ? std::nullopt : loader_.take(key, from))
        texture = Texture::createFromImage(std::move(*decoded));
    else if (FileSystem::instance().readAsset(key, bytes, &error))
        texture = Texture::createFromMemory(bytes, key, &error);
    if (!texture) {
        ENG_LOG_ERROR("picture \"%s\" not loaded: %s", key.c_str(), error.c_str());
        failed_.insert(key);
        return nullptr;
    }
    texture->setReloader([key](Image& picture) { return decodeAsset(key, picture); });
    textures_.emplace(key, texture);
    loadedFrom_.insert_or_assign(key, from);
    return texture;
}

void TextureCache::prefetch(const std::vector<std::string>& assetPaths) {
    for (const std::string& path : assetPaths) {
        const std::string key = FileSystem::normaliseAssetPath(path).value_or(path);
        // addImage answers for cached and failed keys before it asks the loader, so a picture
        // decoded for one of them would not be taken.
        if (textures_.contains(key) || failed_.contains(key)) continue;
        if (std::optional<std::string> from = FileSystem::instance().resolveAsset(key)) loader_.request(key, *from);
    }
}

Texture* TextureCache::addPremultipliedImage(std::string_view assetPath) {
    const std::string key = FileSystem::normaliseAssetPath(assetPath).value_or(std::string(assetPath));
    Texture* plain = addImage(key);
    // The mark keeps a second call from dividing the colours by alpha twice.
    if (!plain || straightened_.contains(key)) return plain;
    Image picture = plain->image();
    straightenAlpha(picture);
    Texture* texture = Texture::createFromImage(std::move(picture));
    // Read from the plain texture before its cache entry is replaced below, as that may release
    // the last reference to it.
    texture->setSmooth(plain->isSmooth());
    texture->setReloader([key](Image& again) {
        if (!decodeAsset(key, again)) return false;
        straightenAlpha(again);
        return true;
    });
    textures_.insert_or_assign(key, Ptr<Texture>(texture));
    straightened_.insert(key);
    return texture;
}

Texture* TextureCache::getTexture(std::string_view assetPath) const {
    const std::string key = FileSystem::normaliseAssetPath(assetPath).value_or(std::string(assetPath));
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (texture) textures_.insert_or_assign(key, Ptr<Texture>(texture));
    // A texture put in under this key counts as plain, so a later addPremultipliedImage
    // straightens it.
    straightened_.erase(key);
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
    forgetRemoved();
}

void TextureCache::removeTextureForKey(std::string_view key) {
    if (auto it = textures_.find(key); it != textures_.end()) textures_.erase(it);
    forgetRemoved();
}

int TextureCache::reloadChangedFiles() {
    int changed = 0;
    for (auto& [key, from] : loadedFrom_) {
        auto texture = textures_.find(key);
        if (texture == textures_.end()) continue;
        std::string now = FileSystem::instance().resolveAsset(key).value_or(std::string());
        // An asset that no longer resolves keeps the picture it has, as does one that still
        // resolves to the same file.
        if (now == from || now.empty()) continue;
        if (texture->second->reload()) ++changed;
        from = std::move(now);
    }
    return changed;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
    forgetRemoved();
}

void TextureCache::removeAll() {
    loader_.clear();
    textures_.clear();
    loadedFrom_.clear();
    failed_.clear();
    straightened_.clear();
}

void TextureCache::forgetRemoved() {
    std::erase_if(loadedFrom_, [this](const auto& entry) { return !textures_.contains(entry.first); });
    std::erase_if(straightened_, [this](const std::string& key) { return !textures_.contains(key); });
}

}  // namespace eng
