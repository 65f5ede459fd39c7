// Texture: a picture the renderer can draw from, or a render target.
//
// A texture keeps its pixels in memory and is uploaded to whichever renderer
// draws it first (and again if that renderer is replaced), so textures can be
// made before a renderer exists and survive a renderer change. A texture that
// can decode its picture again (see setReloader) frees its copy once the
// renderer holds one, and decodes it again when the pixels are asked for.
// Render targets live only in the renderer that drew into them.
//
// Units: pixels. One texel covers one design unit when drawn at scale 1, so
// contentSize() is the picture's size in design units too. Texture
// coordinates (u, v) run 0..1 from the top-left corner of the picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/platform/Image.h"

struct SDL_Texture;

namespace eng {

class Texture : public Ref {
public:
    // --- creation ------------------------------------------------------------
    // nullptr (with the reason in `error`, naming the file) when the picture
    // is missing or cannot be decoded.
    static Texture* createFromFile(const std::string& path, std::string* error = nullptr);
    // `name` is used in error messages only.
    static Texture* createFromMemory(std::string_view bytes, const std::string& name,
                                     std::string* error = nullptr);
    static Texture* createFromImage(Image image);
    // A texture to draw into (see Renderer::pushRenderTarget); starts transparent.
    static Texture* createRenderTarget(int pixelWidth, int pixelHeight);
    ~Texture() override;

    // --- size ----------------------------------------------------------------
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }

    // --- look ----------------------------------------------------------------
    // Linear filtering when scaled (default) or nearest texel.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }
    bool isRenderTarget() const { return renderTarget_; }
    // The picture as loaded (empty for render targets; read them back with
    // Renderer::readPixels while they are the current target). Decodes it
    // again when it was freed after upload (empty if that fails).
    const Image& image() const;
    // How to decode the picture again; with one, the texture frees its own
    // copy once a renderer took it. False (picture left empty) on failure.
    using Reloader = std::function<bool(Image&)>;
    void setReloader(Reloader reloader) { reloader_ = std::move(reloader); }
    // Decodes the picture again through the reloader (its file may have
    // changed, as a picture in another language does) and shows the new one
    // from the next frame on; false (texture unchanged) when that fails.
    // The size should stay: sprites keep the rectangles they cut.
    bool reload();
    // Frees the copy in memory when a reloader can decode it again.
    void releaseImage() {
        if (reloader_) image_ = Image();
    }
    // Whether the texture holds its pixels in memory right now.
    bool holdsImage() const { return !image_.empty(); }

    // --- backend (used by the renderer only) ---------------------------------
    // The uploaded texture and the id of the renderer that owns it.
    SDL_Texture* backendTexture(std::uint64_t rendererId) const {
        return rendererId == backendOwner_ ? backend_ : nullptr;
    }
    // A renderer's textures die with it; a stale id simply never matches.
    void setBackendTexture(SDL_Texture* texture, std::uint64_t rendererId);
    // A texture the renderer could not take (too large) is not tried again.
    void markUploadFailed(std::uint64_t rendererId) { uploadFailedFor_ = rendererId; }
    bool uploadFailed(std::uint64_t rendererId) const { return uploadFailedFor_ == rendererId; }
    // A render target the renderer holds with its rows the other way round
    // from what its views say (see Renderer::pushRenderTarget): it turns
    // every view drawn into it over and reads it upside down.
    bool heldUpright() const { return heldUpright_; }
    void setHeldUpright(bool upright) { heldUpright_ = upright; }

    bool init() { return true; }

private:
    Texture() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    bool renderTarget_ = false;
    mutable Image image_;
    Reloader reloader_;
    SDL_Texture* backend_ = nullptr;
    std::uint64_t backendOwner_ = 0;  // 0: not uploaded
    std::uint64_t uploadFailedFor_ = 0;
    bool heldUpright_ = false;
};

}  // namespace eng
