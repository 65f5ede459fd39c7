// Sprite: a node that shows one picture, a rectangle of one, or a sprite frame.
//
// Units: texture rectangles in pixels of the picture, origin at its top-left,
// y down; one texture pixel is one design unit. The content size is the
// frame's original (untrimmed) size. The default anchor is the centre (0.5, 0.5).
//
// Mirroring: flipX/flipY mirror the picture inside the content box without
// touching the transform; a negative scale mirrors the node and its children.
// A sprite whose picture is missing is still made; it draws nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // --- creation ------------------------------------------------------------
    // An empty sprite (no picture) of zero size.
    static Sprite* create();
    // The whole picture at `assetPath`, or a rectangle of it (pixels).
    static Sprite* create(std::string_view assetPath);
    static Sprite* create(std::string_view assetPath, const Rect& rectPixels);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of SpriteFrameCache; an empty sprite (logged) when the name is unknown.
    static Sprite* createWithSpriteFrameName(std::string_view name);

    bool init() override;
    bool init(Texture* texture, const Rect& rectPixels);
    bool init(SpriteFrame* frame);

    // --- picture ---------------------------------------------------------------
    Texture* texture() const { return texture_.get(); }
    // Sets the texture and shows all of it (nullptr: show nothing).
    void setTexture(Texture* texture);
    // Shows this rectangle (pixels) of the current texture; the content size becomes its size.
    void setTextureRect(const Rect& rectPixels);
    // As above, for a frame turned 90 degrees clockwise in the texture and/or
    // trimmed: `untrimmedSize` becomes the content size.
    void setTextureRect(const Rect& rectPixels, bool rotated, Size untrimmedSize);
    const Rect& textureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Shows a frame: texture, rectangle, rotation and trim (content size = original size).
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of SpriteFrameCache by name; logs and changes nothing when unknown.
    void setSpriteFrame(std::string_view name);
    // A frame describing what the sprite shows now (for restoring it later).
    SpriteFrame* spriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- mirroring ---------------------------------------------------------------
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }

    // --- drawing -----------------------------------------------------------------
    void draw(DrawContext& context, const Affine& transform) override;
    // Its box (and its trimmed picture, which may stand out of it) misses `view`.
    bool drawsNothingIn(const Rect& view) const override;

protected:
    Sprite();
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    // Lower-left corner of the drawn (trimmed) picture in the sprite's box.
    Vec2 quadCorner() const;
    void setFrameGeometry(const Rect& rectPixels, bool rotated, Vec2 offset, Size untrimmedSize);

    Ptr<Texture> texture_;
    Rect rect_;           // pixels, top-left origin, upright size
    bool rotated_ = false;
    Vec2 offset_;         // trimmed centre minus untrimmed centre, y up
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
