/*
 * Holds a texture, a pixel rectangle, a rotation flag and a trim offset, and turns them into one
 * textured quad. The setters that choose a rectangle or frame go through one geometry function,
 * which also makes the untrimmed size the node's content size. Drawing and the visibility test
 * take the quad's place from the same corner calculation, so offset and flips count alike in both.
 * Flips are read at that moment, so changing them needs no other update.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng {

namespace {

// No texture gives an empty rectangle, so the sprite gets zero size and draw returns early.
Rect wholePicture(const Texture* texture) {
    return texture ? Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())) : Rect();
}

}  // namespace

Sprite::Sprite() = default;

// --- creation ---------------------------------------------------------------

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(std::string_view assetPath) {
    Texture* texture = TextureCache::instance().addImage(assetPath);
    return makeAutoreleased<Sprite>(texture, wholePicture(texture));
}

Sprite* Sprite::create(std::string_view assetPath, const Rect& rectPixels) {
    // A missing picture still gives the asked size, so layouts hold.
    return makeAutoreleased<Sprite>(TextureCache::instance().addImage(assetPath), rectPixels);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeAutoreleased<Sprite>(texture, wholePicture(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectPixels) {
    return makeAutoreleased<Sprite>(texture, rectPixels);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(name);
    if (!frame) {
        ENG_LOG_ERROR("sprite frame \"%.*s\" is not in the frame cache", int(name.size()), name.data());
        return create();
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(Texture* texture, const Rect& rectPixels) {
    // The qualified call runs this class's init() even if a subclass overrides it.
    Sprite::init();
    texture_ = texture;
    setFrameGeometry(rectPixels, false, Vec2(), rectPixels.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    Sprite::init();
    if (frame) setSpriteFrame(frame);
    return true;
}

// --- picture ----------------------------------------------------------------

void Sprite::setFrameGeometry(const Rect& rectPixels, bool rotated, Vec2 offset, Size untrimmedSize) {
    rect_ = rectPixels;
    rotated_ = rotated;
    offset_ = offset;
    setContentSize(untrimmedSize);
}

// nullptr drops the picture but keeps the rectangle and content size, so layouts around the sprite
// hold.
void Sprite::setTexture(Texture* texture) {
    if (texture == texture_.get()) return;
    texture_ = texture;
    if (texture) setTextureRect(wholePicture(texture));
}

void Sprite::setTextureRect(const Rect& rectPixels) {
    setFrameGeometry(rectPixels, false, Vec2(), rectPixels.size);
}

void Sprite::setTextureRect(const Rect& rectPixels, bool rotated, Size untrimmedSize) {
    // The offset is reset, so a trimmed picture lands in the middle of its untrimmed box.
    setFrameGeometry(rectPixels, rotated, Vec2(), untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->texture();
    setFrameGeometry(frame->rect(), frame->isRotated(), frame->offset(), frame->originalSize());
}

void Sprite::setSpriteFrame(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(name);
    if (!frame) {
        ENG_LOG_ERROR("sprite frame \"%.*s\" is not in the frame cache", int(name.size()), name.data());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::spriteFrame() const {
    return SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, contentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // The original size is not compared: frames differing only in that count as the same.
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_ &&
           frame->isRotated() == rotated_ && frame->offset() == offset_;
}

// --- drawing ----------------------------------------------------------------

Vec2 Sprite::quadCorner() const {
    // The trimmed picture sits inside the untrimmed box, moved by the offset;
    // flipping mirrors that placement too.
    const Size box = contentSize();
    const Size quad = rect_.size;
    // Offsets run from centre to centre. In a box 100 wide, a quad 40 wide with offset 10 starts
    // at 50 + 10 - 20 = 40; flipped, it starts at 100 - 40 - 40 = 20, as if the offset were -10.
    float x = box.width / 2 + offset_.x - quad.width / 2;
    float y = box.height / 2 + offset_.y - quad.height / 2;
    if (flipX_) x = box.width - x - quad.width;
    if (flipY_) y = box.height - y - quad.height;
    return {x, y};
}

bool Sprite::drawsNothingIn(const Rect& view) const {
    const Vec2 corner = quadCorner();
    const Size box = contentSize();
    // Joins the content box with the quad: a quad starting at -5 moves left to -5, one starting at
    // 5 leaves it at 0.
    const float left = std::min(0.f, corner.x), bottom = std::min(0.f, corner.y);
    const float right = std::max(box.width, corner.x + rect_.size.width);
    const float top = std::max(box.height, corner.y + rect_.size.height);
    // `view` is compared in the parent's space.
    const Rect drawn = nodeToParentTransform().apply(Rect(left, bottom, right - left, top - bottom));
    // Strictly outside only, as DrawContext drops quads.
    return drawn.maxX() < view.minX() || drawn.minX() > view.maxX() || drawn.maxY() < view.minY() ||
           drawn.minY() > view.maxY();
}

void Sprite::draw(DrawContext& context, const Affine& transform) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Size quad = rect_.size;
    const auto [x, y] = quadCorner();
    Affine placed = transform;
    // Steps x and y along the node's own axes and leaves scale and rotation alone: with a = 2 and
    // c = 0, an x of 40 adds 80 to tx.
    placed.tx += transform.a * x + transform.c * y;
    placed.ty += transform.b * x + transform.d * y;
    context.drawQuad(texture_.get(), rect_, placed, quad, displayedColor4(), flipX_, flipY_, rotated_);
}

}  // namespace eng
