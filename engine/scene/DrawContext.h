// DrawContext: what Node::visit and Node::draw write into.
//
// It turns quads and triangle lists into textured, coloured triangles in
// design units (y up) of the current target, and batches consecutive
// triangles that share a texture and blend mode before handing them to the
// renderer. The director makes one per frame around the running scene;
// RenderTexture makes one per render.
//
// Node writers: compute `transform` (node space -> target) as visit() passes
// it to draw(), take the colour from the node's displayed colour and opacity,
// and call drawQuad() or drawTriangles(). Nothing is drawn until flush() (or
// the context's destruction); state changes (clip, texture) flush by themselves.
// A quad wholly outside viewRect() is dropped before it is batched.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/Renderer.h"

namespace eng {

class Texture;

class DrawContext {
public:
    // `renderer` null: nothing is submitted and every batch is kept in
    // recorded() instead (for tests and tools).
    explicit DrawContext(Renderer* renderer);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // False when the renderer draws nothing (no-draw backend): nodes may skip work.
    bool draws() const { return !renderer_ || renderer_->draws(); }
    // The renderer batches go to (nullptr when recording), for nodes that
    // draw into render targets of their own on the way.
    Renderer* renderer() const { return renderer_; }
    // The part of target design space that shows (the visible area by
    // default, a render texture's area when drawing into one): nodes with
    // much to draw (tile maps) may skip what lies outside. Map it into node
    // space with `transform.inverse().apply(viewRect())`.
    const Rect& viewRect() const { return view_; }
    void setViewRect(const Rect& view) { view_ = view; }

    // --- quads -----------------------------------------------------------------
    // The rectangle (0, 0, size) of node space, mapped by `transform`, showing
    // `textureRectPixels` of `texture` (pixels, origin top-left, y down, upright
    // size). `rotated`: the texture holds that rectangle turned 90 degrees
    // clockwise (sheet frames). flipX / flipY mirror the picture in the quad.
    // `texture` null fills the quad with `color`.
    void drawQuad(Texture* texture, const Rect& textureRectPixels, const Affine& transform,
                  Size size, Color4 color, bool flipX = false, bool flipY = false,
                  bool rotated = false, BlendMode blend = BlendMode::Alpha);
    // A plain-colour rectangle given in node space.
    void drawSolidRect(const Rect& rect, const Affine& transform, Color4 color,
                       BlendMode blend = BlendMode::Alpha);

    // --- triangle lists --------------------------------------------------------
    // Vertices in node space (mapped by `transform`), uv 0..1 from the
    // picture's top-left. `indices` name three vertices per triangle; null
    // takes the vertices three by three.
    void drawTriangles(Texture* texture, const Affine& transform, const Vertex* vertices,
                       int vertexCount, const std::uint16_t* indices = nullptr, int indexCount = 0,
                       BlendMode blend = BlendMode::Alpha);

    // --- clipping --------------------------------------------------------------
    // Only pixels inside `rect` (target design units) are drawn until popClip().
    void pushClip(const Rect& rect);
    void popClip();

    // --- submitting ------------------------------------------------------------
    // Hands the pending batch to the renderer.
    void flush();

    // One submitted run of triangles (kept only without a renderer).
    struct Batch {
        Texture* texture = nullptr;  // not retained: valid while the drawn nodes live
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> vertices;  // target design units
        std::vector<int> indices;      // three per triangle
    };
    const std::vector<Batch>& recorded() const { return recorded_; }

private:
    Batch& batchFor(Texture* texture, BlendMode blend);
    // Whether a quad (its four corners in the target) lies wholly outside the
    // view: such a quad is not batched at all, so it costs the renderer nothing.
    bool outsideView(const Vec2 (&corners)[4]) const;

    Renderer* renderer_;
    Rect view_;
    Batch pending_;
    bool hasPending_ = false;
    std::vector<Batch> recorded_;

    // Cascaded colour and opacity of the node being visited (kept by Node::visit).
    Color3 inheritedColor_;
    unsigned char inheritedOpacity_ = 255;
    friend class Node;
};

}  // namespace eng
