#include "engine/platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/PlatformError.h"
#include "engine/platform/Texture.h"

namespace eng {
namespace {

// A batch is submitted once it holds this many vertices, whatever comes next.
constexpr std::size_t kMaxBatchVertices = 1 << 16;
// Where Linux lists the GPUs' render nodes ("renderD128", ...).
constexpr const char* kRenderNodeFolder = "/dev/dri";
constexpr const char* kRenderNodePrefix = "renderD";
// glGetString's name for the driver's renderer string.
constexpr unsigned int kGlRenderer = 0x1F01;
// What Mesa's and others' CPU rasterisers call themselves in that string.
constexpr std::string_view kSoftwareGlRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                       "SwiftShader"};

// Ids count up and are not reused, so a texture tagged by a destroyed renderer does not match a
// later one, even one created at the same address.
std::uint64_t g_nextRendererId = 1;
std::set<std::uint64_t>& liveRenderers() {
    static std::set<std::uint64_t> ids;
    return ids;
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL clears with the current draw colour, so the colour is swapped in for the clear and the
// previous one put back.
void clearWith(SDL_Renderer* renderer, Color4 color) {
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

// The OpenGL driver's name behind an SDL renderer ("" for renderers that are not GL).
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string driver = info.name;
    // Asking glGetString makes sense only with a GL renderer behind the window. Others yield an
    // empty name, which isSoftwareGl answers with false.
    if (driver != "opengl" && driver != "opengles2" && driver != "opengles") return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// Whether the system shows a GPU to programs. Only where the answer is
// certain (Linux desktops list their render nodes); elsewhere assume one.
bool hasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With an error code, a missing folder gives an empty loop instead of an exception, so a
    // system without it counts as having no GPU.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kRenderNodeFolder, error))
        if (entry.path().filename().string().rfind(kRenderNodePrefix, 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

// Looks for the name anywhere in the string, because drivers add details around it: "llvmpipe
// (LLVM, 256 bits)" matches "llvmpipe". Case matters.
bool isSoftwareGl(std::string_view glRenderer) {
    for (std::string_view rasteriser : kSoftwareGlRasterisers)
        if (glRenderer.find(rasteriser) != std::string_view::npos) return true;
    return false;
}

// The SDL state we touch, saved at the start of our work and put back at its end.
struct SdlRenderer::SavedState {
    SDL_Texture* target = nullptr;
    SDL_Rect viewport{};
    SDL_Rect clip{};
    bool clipEnabled = false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;

    void save(SDL_Renderer* renderer) {
        target = SDL_GetRenderTarget(renderer);
        SDL_RenderGetViewport(renderer, &viewport);
        clipEnabled = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(renderer, &blend);
    }
    void restore(SDL_Renderer* renderer) const {
        // The target goes first: switching it makes SDL change the viewport and clip too, which
        // would undo them if they were set earlier.
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetViewport(renderer, &viewport);
        // Null turns clipping off; passing the saved rectangle would switch it on for a caller
        // that had none.
        SDL_RenderSetClipRect(renderer, clipEnabled ? &clip : nullptr);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
};

// Only the step from 0 to 1 saves, so one saved state is enough for any nesting. beginFrame makes
// the depth 1 and saves, a target push inside makes it 2 and saves nothing, its pop returns to 1,
// and endFrame reaches 0 and restores.
void SdlRenderer::enterOurState() {
    if (stateDepth_++ == 0) saved_->save(renderer_);
}

void SdlRenderer::leaveOurState() {
    assert(stateDepth_ > 0);
    if (--stateDepth_ == 0) saved_->restore(renderer_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, RendererPreference preference) {
    assert(window);
    SDL_Renderer* renderer = nullptr;
    // No GPU device at all: any GL would be a software one, and trying it
    // costs a GL context's start-up for nothing.
    if (preference == RendererPreference::automatic && !hasGpuDevice()) {
        ENG_LOG_INFO("no GPU device; drawing with the software renderer");
        preference = RendererPreference::software;
    }
    if (preference != RendererPreference::software) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) ENG_LOG_INFO("no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (renderer && preference == RendererPreference::automatic) {
        const std::string gl = glRendererName(renderer);
        if (isSoftwareGl(gl)) {
            // A GL rasterised on the CPU costs several cores for what SDL's
            // own software renderer draws on one.
            ENG_LOG_INFO("OpenGL runs in software (%s); drawing with the software renderer", gl.c_str());
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    bool accelerated = renderer != nullptr;
    if (!renderer) {
        // SDL would show the software renderer's picture through a GL texture
        // by default, loading (software) GL after all: 60 MiB and several
        // threads for one copy. The window system's own framebuffer does it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) throw PlatformError::fromSdl("cannot create a renderer for the window");
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::unique_ptr<SdlRenderer> result(new SdlRenderer(renderer, nullptr, width, height));
    result->accelerated_ = accelerated;
    if (!accelerated) {
        // Draw in the layout of the window's own pixels (with alpha for the pictures).
        const Uint32 screen = SDL_GetWindowPixelFormat(window);
        if (screen == SDL_PIXELFORMAT_XRGB8888 || screen == SDL_PIXELFORMAT_ARGB8888) {
            result->textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
            result->compositionFormat_ = screen;
        } else if (screen == SDL_PIXELFORMAT_XBGR8888 || screen == SDL_PIXELFORMAT_ABGR8888) {
            result->compositionFormat_ = screen;
        }
    }
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int pixelWidth, int pixelHeight) {
    assert(pixelWidth > 0 && pixelHeight > 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw PlatformError::fromSdl("cannot create the headless picture");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // No SdlRenderer owns the surface yet, so it is freed here before throwing.
        SDL_FreeSurface(surface);
        throw PlatformError::fromSdl("cannot create the headless renderer");
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, pixelWidth, pixelHeight));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, int pixelWidth, int pixelHeight)
    : saved_(std::make_unique<SavedState>()), renderer_(renderer), surface_(surface),
      textureFormat_(SDL_PIXELFORMAT_RGBA32), compositionFormat_(SDL_PIXELFORMAT_RGBA32), id_(g_nextRendererId++),
      metrics_(pixelWidth, pixelHeight) {
    liveRenderers().insert(id_);
    targets_.push_back(screenTarget());
}

SdlRenderer::~SdlRenderer() {
    // The id goes first: from here on destroyBackendTexture ignores this renderer's textures,
    // which SDL frees along with the renderer.
    liveRenderers().erase(id_);
    // Destroys every texture uploaded to it; textures still alive see a stale id.
    SDL_DestroyRenderer(renderer_);
    // Freed after the renderer, which draws into it.
    if (surface_) SDL_FreeSurface(surface_);
}

// The id decides whether the handle is still valid. Once its renderer is gone the handle was freed
// with it, and destroying it again would be a double free.
void SdlRenderer::destroyBackendTexture(SDL_Texture* texture, std::uint64_t rendererId) {
    if (texture && liveRenderers().count(rendererId)) SDL_DestroyTexture(texture);
}

SdlRenderer::Target SdlRenderer::screenTarget() const {
    return Target{nullptr, Rect(metrics_.visibleOrigin(), metrics_.visibleSize()), metrics_.pixelWidth(),
                  metrics_.pixelHeight(), {}};
}

void SdlRenderer::resize(int pixelWidth, int pixelHeight) {
    if (surface_) return;  // a headless picture keeps its size
    // The arguments serve only as a fallback; SDL's own output size replaces them when the query
    // succeeds.
    int width = pixelWidth, height = pixelHeight;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    metrics_ = ScreenMetrics(width, height);
    // While a render target is pushed the screen entry is left alone; beginFrame builds it afresh
    // from the new metrics.
    if (targets_.size() == 1) targets_[0] = screenTarget();
}

// --- one frame -------------------------------------------------------------------

bool SdlRenderer::composes() const { return !accelerated_ && metrics_.scale() != 1; }

SdlRenderer::Target SdlRenderer::frameTarget() {
    if (!composes()) {
        composition_ = nullptr;
        return screenTarget();
    }
    // Whole texels: the view is the visible area widened to the next whole unit.
    const Size visible = metrics_.visibleSize();
    const int width = int(std::ceil(visible.width)), height = int(std::ceil(visible.height));
    if (!composition_ || composition_->pixelWidth() != width || composition_->pixelHeight() != height) {
        composition_ = Texture::createRenderTarget(width, height);
        composition_->setSmooth(false);
    }
    return Target{composition_.get(), Rect(metrics_.visibleOrigin(), Size(float(width), float(height))), width,
                  height, {}};
}

void SdlRenderer::showComposition() {
    if (targets_.empty() || !targets_[0].texture || targets_[0].texture != composition_.get()) return;
    SDL_Texture* composed = upload(*composition_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!composed) return;
    // A plain copy: the composed frame is opaque where the clear colour was.
    SDL_SetTextureBlendMode(composed, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(composed, SDL_ScaleModeNearest);
    // The screen's width in whole texels (the widened part stays off screen),
    // onto exactly the screen: SDL stretches a copy reaching past the
    // screen's edge through a temporary picture, twice the work.
    const int shownWidth = std::clamp(int(std::lround(float(metrics_.pixelWidth()) / metrics_.scale())), 1,
                                      composition_->pixelWidth());
    const SDL_Rect shown{0, 0, shownWidth, composition_->pixelHeight()};
    const SDL_Rect screen{0, 0, metrics_.pixelWidth(), metrics_.pixelHeight()};
    if (SDL_RenderCopy(renderer_, composed, &shown, &screen) != 0)
        ENG_LOG_ERROR("showing the frame failed: %s", SDL_GetError());
    SDL_SetTextureBlendMode(composed, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::beginFrame(Color4 clearColor) {
    assert(targets_.size() == 1 && "a frame began inside a render target");
    enterOurState();
    // Triangles left over from drawing outside a frame belong to no picture.
    batchXY_.clear();
    batchColors_.clear();
    batchUV_.clear();
    batchIndices_.clear();
    targets_[0] = frameTarget();
    bindTarget(targets_[0]);
    clearWith(renderer_, clearColor);
    drawCalls_ = 0;
    triangles_ = 0;
}

void SdlRenderer::endFrame(bool present) {
    assert(targets_.size() == 1 && "a frame ended inside a render target");
    flush();
    showComposition();
    targets_[0] = screenTarget();
    leaveOurState();
    if (present && !surface_) SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlRenderer::upload(Texture& texture) {
    if (SDL_Texture* existing = texture.backendTexture(id_)) return existing;
    if (texture.uploadFailed(id_)) return nullptr;
    SDL_Texture* created = nullptr;
    if (texture.isRenderTarget()) {
        const Uint32 format = &texture == composition_.get() ? compositionFormat_ : textureFormat_;
        created = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, texture.pixelWidth(),
                                    texture.pixelHeight());
        if (created) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, created);
            clearWith(renderer_, {0, 0, 0, 0});
            SDL_SetRenderTarget(renderer_, previous);
        }
    } else if (const Image& picture = texture.image();
               picture.width() == texture.pixelWidth() && picture.height() == texture.pixelHeight()) {
        const int w = texture.pixelWidth(), h = texture.pixelHeight();
        created = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
        if (created && textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(created, nullptr, picture.bytes().data(), w * 4);
        } else if (created) {
            std::vector<std::uint8_t> converted(std::size_t(w) * std::size_t(h) * 4);
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, picture.bytes().data(), w * 4, textureFormat_,
                              converted.data(), w * 4);
            SDL_UpdateTexture(created, nullptr, converted.data(), w * 4);
        }
    } else {
        SDL_SetError("its picture could not be decoded again");
    }
    if (!created) {
        ENG_LOG_ERROR("cannot make a %d x %d texture (it will not be drawn): %s", texture.pixelWidth(),
                      texture.pixelHeight(), SDL_GetError());
        texture.markUploadFailed(id_);
        return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    texture.setBackendTexture(created, id_);
    return created;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || (indices && indexCount <= 0)) return;
    assert(!texture || texture != targets_.back().texture);  // cannot draw a target into itself
    if (texture != batchTexture_ || blend != batchBlend_ || batchColors_.size() >= kMaxBatchVertices) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;

    const Target& target = targets_.back();
    const float sx = float(target.pixelWidth) / target.view.size.width;
    const float sy = float(target.pixelHeight) / target.view.size.height;
    const float left = target.view.minX(), top = target.view.maxY();
    const int base = int(batchColors_.size());
    const bool readUpsideDown = texture && texture->heldUpright();
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        float x = (v.position.x - left) * sx, y = (top - v.position.y) * sy;
        // The software renderer copies rectangles at whole pixels, cutting
        // position and size down each on its own, which opens one-pixel gaps
        // between abutting quads in a scaled view: give it whole pixels.
        if (!accelerated_) x = std::round(x), y = std::round(y);
        batchXY_.push_back(x);
        batchXY_.push_back(y);
        batchColors_.push_back(v.color);
        batchUV_.push_back(v.uv.x);
        batchUV_.push_back(readUpsideDown ? 1 - v.uv.y : v.uv.y);
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            assert(indices[i] >= 0 && indices[i] < vertexCount);
            batchIndices_.push_back(base + indices[i]);
        }
    } else {
        for (int i = 0; i < vertexCount - vertexCount % 3; ++i) batchIndices_.push_back(base + i);
    }
}

void SdlRenderer::flush() {
    // Vertices can be present without a single triangle, for example after a call with two of
    // them. They are dropped so the next batch starts from index 0.
    if (batchIndices_.empty()) {
        batchXY_.clear();
        batchColors_.clear();
        batchUV_.clear();
        return;
    }
    // The texture is used only now, possibly long after drawTriangles returned, so it must live
    // until the flush.
    SDL_Texture* texture = batchTexture_ ? upload(*batchTexture_) : nullptr;
    // A texture that failed to upload draws nothing rather than a coloured box.
    if (!batchTexture_ || texture) {
        // SDL keeps a blend mode per texture and another for plain drawing. The texture's is set
        // at each flush, since the same texture may be drawn in either mode; the renderer's is put
        // back below.
        SDL_BlendMode previousBlend;
        SDL_GetRenderDrawBlendMode(renderer_, &previousBlend);
        if (texture) {
            SDL_SetTextureBlendMode(texture, sdlBlend(batchBlend_));
            SDL_SetTextureScaleMode(texture, batchTexture_->isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
        }
        int result = SDL_RenderGeometryRaw(renderer_, texture, batchXY_.data(), 2 * sizeof(float),
                                           reinterpret_cast<const SDL_Color*>(batchColors_.data()),
                                           sizeof(Color4), texture ? batchUV_.data() : nullptr,
                                           2 * sizeof(float), int(batchColors_.size()), batchIndices_.data(),
                                           int(batchIndices_.size()), sizeof(int));
        if (result != 0) ENG_LOG_ERROR("drawing failed: %s", SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer_, previousBlend);
        ++drawCalls_;
        // Three indices make a triangle, so 12 count as 4. A batch whose texture failed to upload
        // adds to neither statistic.
        triangles_ += int(batchIndices_.size() / 3);
    }
    batchXY_.clear();
    batchColors_.clear();
    batchUV_.clear();
    batchIndices_.clear();
}

// --- render targets --------------------------------------------------------------

void SdlRenderer::bindTarget(const Target& target) {
    SDL_Texture* texture = target.texture ? upload(*target.texture) : nullptr;
    SDL_SetRenderTarget(renderer_, texture);
    // Null makes the viewport cover the whole target, which the pixel coordinates in the batch
    // assume.
    SDL_RenderSetViewport(renderer_, nullptr);
    applyClip(target);
}

void SdlRenderer::pushRenderTarget(Texture* target, const Rect& view, const Color4* clearColor) {
    assert(target && target->isRenderTarget());
    assert(view.size.width != 0 && view.size.height != 0);
    // Still pushed (so pops stay paired) but drawing into it does nothing.
    if (!target || !target->isRenderTarget() || view.size.width == 0 || view.size.height == 0) {
        ENG_LOG_ERROR("render target refused: %s", target ? "empty view or not a render target" : "none given");
        flush();
        enterOurState();
        targets_.push_back(targets_.back());
        if (targets_.back().texture) targets_.back().texture->retain();
        targets_.back().clips.assign(1, Rect());  // an empty clip: nothing lands
        applyClip(targets_.back());
        return;
    }
    flush();
    enterOurState();
    // A target first drawn with a flipped view is held upright from then on:
    // every view drawn into it is turned over (the same design rectangle,
    // rows the other way), and every read of it turned back.
    if (!target->backendTexture(id_)) target->setHeldUpright(!accelerated_ && view.size.height < 0);
    const Rect drawn = target->heldUpright()
                           ? Rect(view.origin.x, view.origin.y + view.size.height, view.size.width, -view.size.height)
                           : view;
    targets_.push_back(Target{target, drawn, target->pixelWidth(), target->pixelHeight(), {}});
    target->retain();  // kept alive while it is drawn into
    bindTarget(targets_.back());
    if (clearColor) clearWith(renderer_, *clearColor);
}

void SdlRenderer::popRenderTarget() {
    assert(targets_.size() > 1 && "popRenderTarget without a push");
    if (targets_.size() <= 1) return;
    flush();
    // Kept aside because pop_back destroys the entry. The release comes last, once SDL no longer
    // draws into the texture.
    Texture* texture = targets_.back().texture;
    targets_.pop_back();
    bindTarget(targets_.back());
    leaveOurState();
    if (texture) texture->release();
}

// --- clipping --------------------------------------------------------------------

void SdlRenderer::pushClip(const Rect& rect) {
    // Triangles already gathered belong under the old clip.
    flush();
    Target& target = targets_.back();
    const float sx = float(target.pixelWidth) / target.view.size.width;
    const float sy = float(target.pixelHeight) / target.view.size.height;
    // The rectangle's top has the larger design y but the smaller pixel y, hence the swap. In a
    // view 480 high at scale 2, y from 100 to 200 becomes pixels 560 to 760. The minimum and
    // absolute value below also cover views with a negative size.
    float x0 = (rect.minX() - target.view.minX()) * sx, x1 = (rect.maxX() - target.view.minX()) * sx;
    float y0 = (target.view.maxY() - rect.maxY()) * sy, y1 = (target.view.maxY() - rect.minY()) * sy;
    Rect pixels(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
    if (!target.clips.empty()) {
        const Rect& outer = target.clips.back();
        // Rectangles that do not overlap end with size 0 rather than a negative one: 0 to 100
        // against 150 to 200 gives left 150, right 100, width 0. applyClip then lets nothing
        // through.
        float left = std::max(pixels.minX(), outer.minX()), right = std::min(pixels.maxX(), outer.maxX());
        float low = std::max(pixels.minY(), outer.minY()), high = std::min(pixels.maxY(), outer.maxY());
        pixels = Rect(left, low, std::max(0.f, right - left), std::max(0.f, high - low));
    }
    // The stored clip is already intersected with the outer ones, so popClip only has to reapply
    // the one below.
    target.clips.push_back(pixels);
    applyClip(target);
}

void SdlRenderer::popClip() {
    assert(!targets_.back().clips.empty() && "popClip without a push");
    if (targets_.back().clips.empty()) return;
    // Drawn before the pop, while the inner clip still applies.
    flush();
    targets_.back().clips.pop_back();
    applyClip(targets_.back());
}

void SdlRenderer::applyClip(const Target& target) {
    if (target.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = target.clips.back();
    // Rounds the edges, not the size, so clips that share an edge meet without gap or overlap:
    // 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at 20.6 starts at 21.
    int x0 = int(std::floor(r.minX() + 0.5f)), y0 = int(std::floor(r.minY() + 0.5f));
    int x1 = int(std::floor(r.maxX() + 0.5f)), y1 = int(std::floor(r.maxY() + 0.5f));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip as no clip on some backends: clip to one
        // pixel outside the target instead.
        clip = SDL_Rect{-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

// --- reading back ----------------------------------------------------------------

bool SdlRenderer::readPixels(Image& out, std::string* error) {
    flush();
    const Target& target = targets_.back();
    Image image(target.pixelWidth, target.pixelHeight);
    bool inFrame = stateDepth_ > 0;
    if (!inFrame) {
        enterOurState();
        bindTarget(target);
    }
    int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes().data(),
                                      image.width() * 4);
    if (!inFrame) leaveOurState();
    if (result != 0) {
        if (error) *error = std::string("cannot read the frame back: ") + SDL_GetError();
        out = Image();
        return false;
    }
    if (target.texture && target.texture->heldUpright()) {
        // Rows as the flipped view puts them: its bottom first.
        const std::size_t row = std::size_t(image.width()) * 4;
        std::vector<std::uint8_t>& bytes = image.bytes();
        for (int y = 0; y < image.height() / 2; ++y)
            std::swap_ranges(bytes.begin() + std::ptrdiff_t(std::size_t(y) * row),
                             bytes.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                             bytes.begin() + std::ptrdiff_t(std::size_t(image.height() - 1 - y) * row));
    }
    out = std::move(image);
    return true;
}

}  // namespace eng
