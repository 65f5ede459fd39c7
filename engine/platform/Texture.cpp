/*
 * Makes textures from a decoded picture or as empty render targets, and keeps track of the copy a
 * renderer has uploaded. The file and memory factories decode first, then share createFromImage.
 * The uploaded handle and its renderer's id are stored and given up as a pair, so
 * destroyBackendTexture can tell whether the owner still exists.
 */
#include "engine/platform/Texture.h"

#include <cassert>

#include "engine/platform/SdlRenderer.h"

namespace eng {

Texture* Texture::createFromFile(const std::string& path, std::string* error) {
    Image image;
    if (!image.loadFile(path, error)) return nullptr;
    return createFromImage(std::move(image));
}

Texture* Texture::createFromMemory(std::string_view bytes, const std::string& name, std::string* error) {
    Image image;
    if (!image.loadMemory(bytes, name, error)) return nullptr;
    return createFromImage(std::move(image));
}

Texture* Texture::createFromImage(Image image) {
    assert(!image.empty() && "a texture needs a picture");
    Texture* texture = makeAutoreleased<Texture>();
    texture->width_ = image.width();
    texture->height_ = image.height();
    texture->image_ = std::move(image);
    return texture;
}

Texture* Texture::createRenderTarget(int pixelWidth, int pixelHeight) {
    assert(pixelWidth > 0 && pixelHeight > 0);
    Texture* texture = makeAutoreleased<Texture>();
    texture->width_ = pixelWidth;
    texture->height_ = pixelHeight;
    texture->renderTarget_ = true;
    return texture;
}

Texture::~Texture() {
    if (backend_) SdlRenderer::destroyBackendTexture(backend_, backendOwner_);
}

const Image& Texture::image() const {
    // Decoding inside a const getter works because image_ is mutable. A failed decode is tried
    // again at the next call.
    if (image_.empty() && reloader_ && !renderTarget_) reloader_(image_);
    return image_;
}

bool Texture::reload() {
    if (!reloader_ || renderTarget_) return false;
    // Decoded into a local, so a failure leaves the current picture, size and upload untouched.
    Image fresh;
    if (!reloader_(fresh) || fresh.empty()) return false;
    width_ = fresh.width();
    height_ = fresh.height();
    image_ = std::move(fresh);
    // The renderer uploads the new pixels when it next draws this texture.
    if (backend_) SdlRenderer::destroyBackendTexture(backend_, backendOwner_);
    backend_ = nullptr;
    backendOwner_ = 0;
    // The new picture may fit where the old one did not, so the renderer may try again.
    uploadFailedFor_ = 0;
    return true;
}

void Texture::setBackendTexture(SDL_Texture* texture, std::uint64_t rendererId) {
    // Setting the same handle again must not destroy it.
    if (backend_ && backend_ != texture) SdlRenderer::destroyBackendTexture(backend_, backendOwner_);
    backend_ = texture;
    backendOwner_ = rendererId;
    // The renderer holds the picture now; ours can be decoded again if needed.
    if (texture) releaseImage();
}

}  // namespace eng
