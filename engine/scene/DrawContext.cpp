/*
 * Turns quads and triangle lists into vertices already mapped to the target, and gathers them in
 * one pending batch. Both drawing paths get that batch from batchFor(), which submits the old one
 * when texture or blend mode changes, so drawing order is kept. flush() passes the batch to the
 * renderer, or moves it to the recorded list when there is none. Only quads are tested against the
 * view; triangle lists are batched wherever they lie.
 */
#include "engine/scene/DrawContext.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Texture.h"

namespace eng {

// Without a renderer the view comes from default ScreenMetrics, so quads are still culled while
// recording.
DrawContext::DrawContext(Renderer* renderer) : renderer_(renderer) {
    const ScreenMetrics metrics = renderer ? renderer->metrics() : ScreenMetrics();
    view_ = Rect(metrics.visibleOrigin(), metrics.visibleSize());
}

// The last batch goes out here, so the renderer must outlive the context.
DrawContext::~DrawContext() { flush(); }

// Tests the bounding box of the corners, so a turned quad near a view corner may be kept although
// none of it shows.
bool DrawContext::outsideView(const Vec2 (&corners)[4]) const {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    // Strictly outside only: a quad touching the view's edge still goes.
    return maxX < view_.minX() || minX > view_.maxX() || maxY < view_.minY() || minY > view_.maxY();
}

// May flush, which empties the vertices: callers must take their base index after this call.
DrawContext::Batch& DrawContext::batchFor(Texture* texture, BlendMode blend) {
    if (hasPending_ && (pending_.texture != texture || pending_.blend != blend)) flush();
    if (!hasPending_) {
        pending_.texture = texture;
        pending_.blend = blend;
        hasPending_ = true;
    }
    return pending_;
}

void DrawContext::drawQuad(Texture* texture, const Rect& textureRectPixels, const Affine& transform,
                           Size size, Color4 color, bool flipX, bool flipY, bool rotated,
                           BlendMode blend) {
    if (!draws() || color.a == 0) return;

    // Texture coordinates of the upright picture's corners, indexed [x][y]
    // with x = 0 left, y = 0 bottom.
    Vec2 uv[2][2] = {};
    if (texture) {
        if (texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return;
        const float tw = float(texture->pixelWidth()), th = float(texture->pixelHeight());
        const Rect& r = textureRectPixels;
        if (!rotated) {
            const float left = r.minX() / tw, right = (r.minX() + r.size.width) / tw;
            const float top = r.minY() / th, bottom = (r.minY() + r.size.height) / th;
            uv[0][0] = {left, bottom};
            uv[1][0] = {right, bottom};
            uv[0][1] = {left, top};
            uv[1][1] = {right, top};
        } else {
            // Packed turned 90 degrees clockwise: the box is height wide, width tall.
            const float left = r.minX() / tw, right = (r.minX() + r.size.height) / tw;
            // A 30x10 picture at (100, 50) of a 200x200 texture fills a box 10 wide and 30 tall: u
            // 0.5 to 0.55, v 0.25 to 0.4. Its bottom-left corner is the box's top-left, (0.5,
            // 0.25).
            const float top = r.minY() / th, bottom = (r.minY() + r.size.width) / th;
            uv[0][0] = {left, top};
            uv[1][0] = {left, bottom};
            uv[0][1] = {right, top};
            uv[1][1] = {right, bottom};
        }
    }

    // Corners bottom-left, bottom-right, top-left, top-right in the target.
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = transform.apply(Vec2(i & 1 ? size.width : 0, i & 2 ? size.height : 0));
    if (outsideView(corners)) return;

    Batch& batch = batchFor(texture, blend);
    const int base = int(batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const int x = i & 1, y = i >> 1;
        // Flipping swaps texture coordinates, not corners, so the quad's place and winding stay
        // the same.
        batch.vertices.push_back({corners[i], color, uv[flipX ? 1 - x : x][flipY ? 1 - y : y]});
    }
    // Vertices are bottom-left, bottom-right, top-left, top-right.
    for (int index : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(base + index);
}

void DrawContext::drawSolidRect(const Rect& rect, const Affine& transform, Color4 color, BlendMode blend) {
    Affine placed = transform;
    // Moves the origin to the rectangle's lower-left corner: with a = 2, c = 0, tx = 10 and minX
    // 3, tx becomes 16.
    placed.tx += transform.a * rect.minX() + transform.c * rect.minY();
    placed.ty += transform.b * rect.minX() + transform.d * rect.minY();
    drawQuad(nullptr, {}, placed, rect.size, color, false, false, false, blend);
}

void DrawContext::drawTriangles(Texture* texture, const Affine& transform, const Vertex* vertices,
                                int vertexCount, const std::uint16_t* indices, int indexCount,
                                BlendMode blend) {
    if (!draws() || !vertices || vertexCount <= 0) return;
    if (texture && (texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0)) return;

    Batch& batch = batchFor(texture, blend);
    const int base = int(batch.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.position = transform.apply(v.position);
        batch.vertices.push_back(v);
    }
    if (indices) {
        // A triangle naming a vertex that does not exist is dropped, never read.
        for (int i = 0; i + 2 < indexCount; i += 3) {
            if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
                continue;
            // Indices count from this call's first vertex; the base shifts them past vertices
            // already in the batch.
            for (int k = 0; k < 3; ++k) batch.indices.push_back(base + indices[i + k]);
        }
    } else {
        // Leftover vertices form no triangle: 7 vertices give two.
        for (int i = 0; i + 2 < vertexCount; i += 3)
            for (int k = 0; k < 3; ++k) batch.indices.push_back(base + i + k);
    }
}

void DrawContext::pushClip(const Rect& rect) {
    // Pending triangles must go out under the old clip, before it changes.
    flush();
    if (renderer_) renderer_->pushClip(rect);
}

void DrawContext::popClip() {
    flush();
    if (renderer_) renderer_->popClip();
}

void DrawContext::flush() {
    if (!hasPending_) return;
    hasPending_ = false;
    if (pending_.indices.empty()) {
        // Vertices no triangle uses are dropped, or they would carry over into the next batch.
        pending_.vertices.clear();
        return;
    }
    if (renderer_) {
        renderer_->drawTriangles(pending_.texture, pending_.vertices.data(), int(pending_.vertices.size()),
                                 pending_.indices.data(), int(pending_.indices.size()), pending_.blend);
        // The renderer got pointers into these vectors, so it must be done with them when its call
        // returns.
        pending_.vertices.clear();
        pending_.indices.clear();
    } else {
        recorded_.push_back(std::move(pending_));
        // A moved-from batch has unspecified contents; a fresh one is sure to start empty.
        pending_ = Batch();
    }
}

}  // namespace eng
