// Renderer: draws batches of textured, coloured triangles given in design units.
//
// The scene's DrawContext hands triangles to `drawTriangles`; the renderer
// merges consecutive calls that share a texture and blend mode and submits
// them with SDL_RenderGeometry. Backends: an SDL window, a headless software
// renderer drawing into a picture in memory (no display needed), and a
// no-draw renderer that ignores everything (pure simulation speed).
//
// Frame: beginFrame(clear) ... drawTriangles ... endFrame() (flushes, then the
// window backend shows the frame unless told not to). readPixels() after
// endFrame(false) reads what was drawn (headless: after any endFrame). The
// renderer restores any SDL state it changes (target, viewport, clip, draw
// colour, blend mode) when it is done.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/Image.h"
#include "engine/platform/ScreenMetrics.h"

namespace eng {

class Texture;

// One corner of a triangle: position in design units (y up), colour that
// multiplies the texel, texture coordinates 0..1 from the picture's top-left.
struct Vertex {
    Vec2 position;
    Color4 color;
    Vec2 uv;
};

enum class BlendMode {
    Alpha,     // source over destination (straight alpha)
    Additive,  // adds source x alpha (glows)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // --- what it draws into ---------------------------------------------------
    // False for the no-draw backend: callers may skip building triangles.
    virtual bool draws() const = 0;
    // Mapping of the screen (not of a render target).
    virtual const ScreenMetrics& metrics() const = 0;
    // Call when the window's drawable size changed.
    virtual void resize(int pixelWidth, int pixelHeight) = 0;

    // --- one frame -------------------------------------------------------------
    virtual void beginFrame(Color4 clearColor) = 0;
    // `vertices` in design units of the current target; `indices` name three
    // vertices per triangle, or are null to take the vertices three by three.
    // `texture` null draws plain colour.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices = nullptr, int indexCount = 0,
                               BlendMode blend = BlendMode::Alpha) = 0;
    // `present` false keeps the frame unshown so readPixels() can read it.
    virtual void endFrame(bool present = true) = 0;

    // --- render targets --------------------------------------------------------
    // Draws into `target` until the matching pop. `view` is the rectangle of
    // design space (y up) that fills the whole target; the target's top row
    // holds the top of the view, so drawing the texture shows it upright. A
    // view with a negative height flips that: row 0 holds origin.y + height,
    // the bottom of the view. `clearColor` clears the target first when given.
    virtual void pushRenderTarget(Texture* target, const Rect& view, const Color4* clearColor = nullptr) = 0;
    virtual void popRenderTarget() = 0;

    // --- clipping --------------------------------------------------------------
    // Only pixels inside `rect` (design units of the current target) are drawn
    // until the matching pop; nested clips intersect.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;

    // --- reading back ----------------------------------------------------------
    // The current target's pixels (the screen after endFrame, or a render
    // target while pushed). False with a reason when this backend cannot.
    virtual bool readPixels(Image& out, std::string* error = nullptr) = 0;

    // --- statistics of the last frame -----------------------------------------
    int drawCallCount() const { return drawCalls_; }
    int triangleCount() const { return triangles_; }

protected:
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace eng
