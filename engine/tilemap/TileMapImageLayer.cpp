/*
 * Loads an image layer's picture once, then draws it as one quad or as a grid of quads along the
 * repeating axes. init keeps the layer data and map height, which draw needs to turn the file's
 * y-down offset into y-up node space. For a repeating axis, draw brings the view into node space
 * and derives the range of copy indices from it.
 */
#include "engine/tilemap/TileMapImageLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

constexpr float kMaxCopiesPerSide = 4096;  // a repeated picture in a huge view

}  // namespace

bool TileMapImageLayer::init(const TmxImageLayer& layer, float mapHeight) {
    layer_ = layer;
    mapHeight_ = mapHeight;
    setName(layer.name);
    setVisible(layer.visible);
    setOpacity(static_cast<unsigned char>(std::lround(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)));
    if (!layer.image.empty()) texture_ = TextureCache::instance().addImage(layer.image);  // logs a missing picture once
    // A colour key: a copy of the picture with that colour cleared.
    Color4 clear;
    if (texture_ && tmxTransparentColor(layer.transparentColor, clear)) {
        // Keying edits a separate image and makes a new texture, so the one in the cache keeps its
        // colour.
        Image keyed = texture_->image();
        for (int y = 0; y < keyed.height(); ++y) {
            for (int x = 0; x < keyed.width(); ++x) {
                const Color4 pixel = keyed.pixel(x, y);
                if (pixel.r == clear.r && pixel.g == clear.g && pixel.b == clear.b) keyed.setPixel(x, y, Color4{0, 0, 0, 0});
            }
        }
        // Read before texture_ is replaced, to carry the filtering over.
        const bool smooth = texture_->isSmooth();
        texture_ = Texture::createFromImage(std::move(keyed));
        texture_->setSmooth(smooth);
    }
    return true;
}

void TileMapImageLayer::draw(DrawContext& context, const Affine& transform) {
    lastDrawnCopies_ = 0;
    if (!context.draws() || !texture_) return;
    const float w = float(texture_->pixelWidth()), h = float(texture_->pixelHeight());
    if (w <= 0 || h <= 0) return;
    // The first copy's bottom-left, y up.
    const float left = layer_.offsetX, bottom = mapHeight_ - layer_.offsetY - h;
    // Copies k (across) and j (up) that reach into the view.
    const Rect view = transform.inverse().apply(context.viewRect());
    auto copies = [](bool repeat, float from, float to, float start, float side, int& first, int& last) {
        first = last = 0;
        if (!repeat) return;
        // Start 0, side 100, view 0 to 250 gives copies 0 to 2; a view ending at 200 stops at 1,
        // as copy 2 would only touch its edge.
        const float low = std::floor((from - start) / side), high = std::ceil((to - start) / side) - 1;
        if (!(low >= -kMaxCopiesPerSide && high <= kMaxCopiesPerSide)) return;  // also NaN: just the one
        // A zero-width view on a copy's edge makes high one less than low; max still keeps one
        // copy.
        first = int(low), last = std::max(int(low), int(high));
    };
    int firstX, lastX, firstY, lastY;
    copies(layer_.repeatX, view.minX(), view.maxX(), left, w, firstX, lastX);
    copies(layer_.repeatY, view.minY(), view.maxY(), bottom, h, firstY, lastY);
    const Color4 color = multiplyTints(displayedColor4(), layer_.tint);
    for (int j = firstY; j <= lastY; ++j) {
        for (int k = firstX; k <= lastX; ++k) {
            const Affine at = transform * Affine{1, 0, 0, 1, left + float(k) * w, bottom + float(j) * h};
            context.drawQuad(texture_.get(), Rect(0, 0, w, h), at, Size(w, h), color);
            ++lastDrawnCopies_;
        }
    }
}

}  // namespace eng
