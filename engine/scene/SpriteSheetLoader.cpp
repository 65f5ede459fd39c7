/*
 * Reads a sheet, obtains its texture and registers a sprite frame for each entry, under its name
 * and its aliases. The two addSpriteFrames overloads differ in the texture's source: the texture
 * cache, by the path in the sheet, or the caller. Both end in addFrames, which checks every
 * rectangle before adding the first, so a refused sheet leaves the frame cache as it was.
 */
#include "engine/scene/SpriteSheetLoader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

// The texture must not be null, since its size is read at once; both callers test it first.
bool addFrames(const SpriteSheet& sheet, Texture* texture, std::string* error) {
    const float textureW = static_cast<float>(texture->pixelWidth());
    const float textureH = static_cast<float>(texture->pixelHeight());
    // A texture of another resolution than the sheet was made for: keep the
    // rectangles right under a uniform rescale, and say so.
    float scale = 1;
    // The widths alone set the factor: a 512 px texture for a 1024 px sheet gives 0.5, so a frame
    // at x = 200 is cut at 100. A sheet without a size keeps 1.
    if (sheet.textureSize.width > 0 && sheet.textureSize.width != textureW) {
        scale = textureW / sheet.textureSize.width;
        ENG_LOG_WARN("%s: texture is %gx%g px, the sheet expects %gx%g", sheet.path.c_str(), textureW, textureH,
                     sheet.textureSize.width, sheet.textureSize.height);
    }
    auto scaledRect = [scale](const SpriteSheetFrame& frame) {
        return Rect(frame.textureRect.origin.x * scale, frame.textureRect.origin.y * scale,
                    frame.textureRect.size.width * scale, frame.textureRect.size.height * scale);
    };
    for (const SpriteSheetFrame& frame : sheet.frames) {
        const Rect rect = scaledRect(frame);
        const Size packed = frame.packedSize();
        // The extent comes from the packed size because scaledRect stays upright even for rotated
        // frames. The half pixel absorbs rounding from the rescale.
        if (rect.origin.x + packed.width * scale > textureW + 0.5f ||
            rect.origin.y + packed.height * scale > textureH + 0.5f) {
            if (error)
                *error = sheet.path + ": frame \"" + frame.name + "\" lies outside its " +
                         std::to_string(texture->pixelWidth()) + " x " + std::to_string(texture->pixelHeight()) +
                         " texture";
            return false;
        }
    }
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    for (const SpriteSheetFrame& frame : sheet.frames) {
        // Offset and source size are scaled along with the rectangle, so the trimmed picture keeps
        // its place in the untrimmed box. Aliases share this one frame object.
        SpriteFrame* spriteFrame = SpriteFrame::create(
            texture, scaledRect(frame), frame.rotated, frame.offset * scale,
            Size(frame.sourceSize.width * scale, frame.sourceSize.height * scale));
        cache.addSpriteFrame(spriteFrame, frame.name);
        for (const std::string& alias : frame.aliases) cache.addSpriteFrame(spriteFrame, alias);
    }
    return true;
}

}  // namespace

bool SpriteSheetLoader::addSpriteFrames(const std::string& plistAssetPath, std::string* error) {
    SpriteSheet sheet;
    // The reader needs a string to write to, while the caller's error pointer may be null.
    std::string reason;
    if (!loadSpriteSheet(plistAssetPath, sheet, reason)) {
        if (error) *error = reason;
        return false;
    }
    TextureCache& cache = TextureCache::instance();
    Texture* texture = sheet.premultipliedAlpha ? cache.addPremultipliedImage(sheet.texturePath)
                                                : cache.addImage(sheet.texturePath);
    if (!texture) {
        if (error) *error = plistAssetPath + ": texture " + sheet.texturePath + " does not load";
        return false;
    }
    return addFrames(sheet, texture, error);
}

bool SpriteSheetLoader::addSpriteFrames(const std::string& plistAssetPath, Texture* texture, std::string* error) {
    SpriteSheet sheet;
    std::string reason;
    if (!loadSpriteSheet(plistAssetPath, sheet, reason)) {
        if (error) *error = reason;
        return false;
    }
    // The sheet is read first, so a bad sheet is reported ahead of a missing texture.
    if (!texture) {
        if (error) *error = plistAssetPath + ": no texture given";
        return false;
    }
    return addFrames(sheet, texture, error);
}

}  // namespace eng
