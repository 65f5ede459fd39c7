// NullRenderer: the no-draw backend. Accepts every call and draws nothing, so
// a run costs only the simulation; screen metrics still follow the size given.
#pragma once

#include "engine/platform/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    NullRenderer(int pixelWidth, int pixelHeight) : metrics_(pixelWidth, pixelHeight) {}

    bool draws() const override { return false; }
    const ScreenMetrics& metrics() const override { return metrics_; }
    void resize(int pixelWidth, int pixelHeight) override { metrics_ = ScreenMetrics(pixelWidth, pixelHeight); }

    void beginFrame(Color4) override {}
    void drawTriangles(Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void endFrame(bool present) override {}
    void pushRenderTarget(Texture*, const Rect&, const Color4*) override {}
    void popRenderTarget() override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    bool readPixels(Image& out, std::string* error) override;

private:
    ScreenMetrics metrics_;
};

}  // namespace eng
