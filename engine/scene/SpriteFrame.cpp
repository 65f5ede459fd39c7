/*
 * Builds reference-counted frames that tie a texture to a rectangle, rotation, trim offset and
 * original size. Both creators end in init, which stores the values without checking or scaling
 * them, so callers must give them in pixels of that very texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/platform/Texture.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectPixels) {
    return makeAutoreleased<SpriteFrame>(texture, rectPixels, false, Vec2(), rectPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectPixels, bool rotated,
                                 Vec2 offsetPixels, Size originalSizePixels) {
    return makeAutoreleased<SpriteFrame>(texture, rectPixels, rotated, offsetPixels, originalSizePixels);
}

bool SpriteFrame::init(Texture* texture, const Rect& rectPixels, bool rotated, Vec2 offsetPixels,
                       Size originalSizePixels) {
    texture_ = texture;
    rect_ = rectPixels;
    rotated_ = rotated;
    offset_ = offsetPixels;
    originalSize_ = originalSizePixels;
    return true;
}

}  // namespace eng
