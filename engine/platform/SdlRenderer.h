// SdlRenderer: the renderer over an SDL_Renderer, for a window or headless.
//
// Window: hardware accelerated with vsync where the system offers it, else
// SDL's software renderer (also where OpenGL itself is rasterised on the CPU,
// unless the gpu preference insists). Headless: SDL's software renderer drawing into a
// picture in memory; it needs no display and no video driver at all.
// Failures to set up throw PlatformError.
//
// The software renderer copies unscaled pictures on a fast path and scaled
// ones pixel by pixel, many times slower. So on a screen whose scale is not
// 1 it composes each frame at the design size (one texel a design unit) in a
// picture of its own and stretches that onto the screen once: the frame
// costs what the design size costs plus one copy of the screen's pixels.
// A GPU draws every picture at the screen's size directly. For the same
// reason a software renderer keeps render targets drawn with a flipped view
// upright and reads them upside down: SDL mirrors a picture through a
// temporary copy, pixel by pixel, every time it is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/RendererPreference.h"
#include "engine/platform/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace eng {

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool isSoftwareGl(std::string_view glRenderer);

class SdlRenderer : public Renderer {
public:
    // Draws into `window` (which must outlive the renderer), with the
    // renderer `preference` asks for (see RendererPreference).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window,
                                                        RendererPreference preference = RendererPreference::automatic);
    // Draws into a pixelWidth x pixelHeight picture in memory.
    static std::unique_ptr<SdlRenderer> createHeadless(int pixelWidth, int pixelHeight);
    ~SdlRenderer() override;

    bool draws() const override { return true; }
    const ScreenMetrics& metrics() const override { return metrics_; }
    void resize(int pixelWidth, int pixelHeight) override;

    void beginFrame(Color4 clearColor) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void endFrame(bool present) override;
    void pushRenderTarget(Texture* target, const Rect& view, const Color4* clearColor) override;
    void popRenderTarget() override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    bool readPixels(Image& out, std::string* error) override;

    // The SDL renderer, for drawing of one's own between our frames: we put
    // back whatever state we change.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // True when the window renderer is hardware accelerated.
    bool isAccelerated() const { return accelerated_; }
    // Frees a texture uploaded by renderer `rendererId` if that renderer still exists.
    static void destroyBackendTexture(SDL_Texture* texture, std::uint64_t rendererId);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int pixelWidth, int pixelHeight);

    // Where design units land in the current target.
    struct Target {
        Texture* texture;   // nullptr: the screen
        Rect view;          // design rectangle filling the target
        int pixelWidth, pixelHeight;
        std::vector<Rect> clips;  // in pixels of this target, y down, intersected
    };
    SDL_Texture* upload(Texture& texture);
    void flush();
    // Whether frames are composed at the design size (see above), and the
    // bottom target of a frame (the composition picture, or the screen).
    bool composes() const;
    Target frameTarget();
    // Stretches the composed frame onto the screen.
    void showComposition();
    void applyClip(const Target& target);
    void bindTarget(const Target& target);
    Target screenTarget() const;

    // The SDL state found when we started drawing, put back when we finish;
    // frames and render-target pushes nest.
    struct SavedState;
    void enterOurState();
    void leaveOurState();
    std::unique_ptr<SavedState> saved_;
    int stateDepth_ = 0;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // headless only: what the renderer draws into
    // SDL pixel formats of uploaded pictures and render targets, and of the
    // composition picture. A software renderer blends and stretches on its
    // fast paths only between pictures of the screen's own layout.
    std::uint32_t textureFormat_;
    std::uint32_t compositionFormat_;
    std::uint64_t id_;      // matches Texture::backendTexture
    bool accelerated_ = false;
    ScreenMetrics metrics_;
    std::vector<Target> targets_;  // frameTarget() at the bottom while a frame is open
    Ptr<Texture> composition_;     // the frame at the design size, when composing

    // The batch being gathered: same texture, same blend mode.
    Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<float> batchXY_;
    std::vector<Color4> batchColors_;  // same layout as SDL_Color
    std::vector<float> batchUV_;
    std::vector<int> batchIndices_;
};

}  // namespace eng
