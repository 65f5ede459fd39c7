#include "InspectRender.h"

#include <exception>
#include <memory>

#include "engine/platform/Renderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/tilemap/TileMap.h"

namespace inspect {
namespace {

constexpr int kMaxRenderPixels = 16384;  // per side of the picture

}  // namespace

bool renderMap(const std::string& mapAssetPath, const std::string& outputPng, std::string& error) {
    using namespace eng;
    Ptr<TileMap> map = TileMap::create(mapAssetPath, &error);
    if (!map) return false;
    const int width = map->map().pixelWidth(), height = map->map().pixelHeight();
    if (width > kMaxRenderPixels || height > kMaxRenderPixels) {
        error = mapAssetPath + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " px is too large to render (at most " + std::to_string(kMaxRenderPixels) + " per side)";
        return false;
    }
    std::unique_ptr<SdlRenderer> renderer;
    try {
        renderer = SdlRenderer::createHeadless(width, height);
    } catch (const std::exception& failure) {
        error = std::string("cannot make the headless renderer: ") + failure.what();
        return false;
    }
    // Every tile layer, hidden ones too, at 1:1 into a transparent picture.
    for (TileMapLayer* layer : map->layers()) layer->setVisible(true);
    Ptr<Texture> target = Texture::createRenderTarget(width, height);
    const Rect view(0, 0, float(width), float(height));
    const Color4 transparent{0, 0, 0, 0};
    Image picture;
    renderer->beginFrame(transparent);
    renderer->pushRenderTarget(target.get(), view, &transparent);
    {
        DrawContext context(renderer.get());
        context.setViewRect(view);
        map->visit(context, Affine{});
        context.flush();
    }
    bool read = renderer->readPixels(picture, &error);
    renderer->popRenderTarget();
    renderer->endFrame(false);
    target.reset();
    map.reset();
    if (!read) return false;
    return picture.savePng(outputPng, &error);
}

}  // namespace inspect
