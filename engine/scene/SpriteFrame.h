// SpriteFrame: a rectangle of a texture shown as one sprite picture.
//
// Units: pixels of the texture. The rectangle's origin is the picture's
// top-left corner, y down (as sheet tools write it); its size is the frame's
// upright size. Sheets may turn a frame 90 degrees clockwise (rotated) and
// trim its transparent border (offset, original size): see the member notes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
public:
    // A plain frame: not rotated, not trimmed (original size = rect size).
    static SpriteFrame* create(Texture* texture, const Rect& rectPixels);
    // A frame from a sheet. `offsetPixels` is the trimmed part's centre minus
    // the original picture's centre (x right, y up); `originalSizePixels` the
    // untrimmed size.
    static SpriteFrame* create(Texture* texture, const Rect& rectPixels, bool rotated,
                               Vec2 offsetPixels, Size originalSizePixels);

    Texture* texture() const { return texture_.get(); }
    // Upright trimmed size at `rect().origin`; when rotated, the texture holds
    // it as a box rect().size.height wide and rect().size.width tall.
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

    bool init(Texture* texture, const Rect& rectPixels, bool rotated, Vec2 offsetPixels,
              Size originalSizePixels);

private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
