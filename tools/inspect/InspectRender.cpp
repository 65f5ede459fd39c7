/*
 * Draws a tile map into an offscreen texture of the map's own pixel size and saves it as a PNG.
 * renderMap loads the map, makes a headless renderer, lets the map draw itself, and has
 * drawObjects add the map's objects on top when asked. The pixels are then read back and their
 * alpha straightened before saving. The steps between beginFrame and endFrame depend on their
 * order: draw, flush, read, and only then leave the render target.
 */
#include "InspectRender.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/platform/Renderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/StraightAlpha.h"
#include "engine/tilemap/TileMap.h"

namespace inspect {
namespace {

using namespace eng;

constexpr int kMaxRenderPixels = 16384;  // per side of the picture
constexpr Color4 kShapeColor{160, 160, 164, 255};  // the outline of object shapes
constexpr float kShapeLine = 1;                     // px
constexpr float kPointSize = 4;                     // px, the square marking a point object

// Four strips that lie inside the box, so the outline does not reach beyond the object's bounds.
void outline(DrawContext& context, const Rect& box, Color4 color) {
    const Affine identity;
    float x = box.minX(), y = box.minY(), w = box.size.width, h = box.size.height;
    context.drawSolidRect(Rect(x, y, w, kShapeLine), identity, color);
    context.drawSolidRect(Rect(x, y + h - kShapeLine, w, kShapeLine), identity, color);
    context.drawSolidRect(Rect(x, y, kShapeLine, h), identity, color);
    context.drawSolidRect(Rect(x + w - kShapeLine, y, kShapeLine, h), identity, color);
}

// Tile objects as their tile (bottom-left at the object's position, stretched
// to its size); other shapes as the outline of their box; points as a square.
void drawObjects(DrawContext& context, TileMap& map, bool hiddenLayers) {
    for (const TmxObjectGroup& group : map.map().objectGroups) {
        // The option reveals hidden groups only; an object hidden by itself is skipped below
        // either way.
        if (!group.visible && !hiddenLayers) continue;
        Color4 color = kShapeColor;
        // Clamped first so the value fits a byte; an opacity of 0.5 becomes 128.
        color.a = static_cast<unsigned char>(std::lround(std::clamp(group.opacity, 0.0f, 1.0f) * 255));
        for (const TmxObject& object : group.objects) {
            if (!object.visible) continue;
            // Positions here have y up while the group's offset counts downwards, hence the minus.
            float x = object.x + group.offsetX, y = object.y - group.offsetY;
            if (object.gid) {
                Rect rect;
                int texture = map.tileImage(object.gid, rect);
                // A negative index means there is no picture to draw for this tile.
                if (texture < 0) continue;
                // An object without a size of its own takes the tile's.
                Size size(object.width > 0 ? object.width : rect.size.width,
                          object.height > 0 ? object.height : rect.size.height);
                const Affine at{1, 0, 0, 1, x, y};
                // White leaves the tile's colours as they are, and only the group's opacity is
                // applied. The flips are flag bits within the gid itself.
                context.drawQuad(map.textures()[std::size_t(texture)].get(), rect, at, size,
                                 Color4{255, 255, 255, color.a}, object.gid & kGidFlipHorizontal,
                                 object.gid & kGidFlipVertical);
                continue;
            }
            if (object.shape == TmxShape::Point) {
                context.drawSolidRect(Rect(x - kPointSize / 2, y - kPointSize / 2, kPointSize, kPointSize), Affine{}, color);
                continue;
            }
            // An object at y 100 with height 32 spans 68 to 100.
            float minX = 0, minY = 0, maxX = object.width, maxY = -object.height;  // y up: a box grows down from its top
            if (!object.points.empty()) {
                // When there are points, their bounds replace the object's width and height.
                minX = maxX = object.points[0].x, minY = maxY = object.points[0].y;
                for (const Vec2& p : object.points)
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            // For a plain box maxY lies below minY, so the corner is taken with min and the size
            // with fabs.
            Rect box(x + std::min(minX, maxX), y + std::min(minY, maxY), std::fabs(maxX - minX), std::fabs(maxY - minY));
            // A box thinner than the line on either side draws nothing.
            if (box.size.width >= kShapeLine && box.size.height >= kShapeLine) outline(context, box, color);
        }
    }
}

}  // namespace

bool renderMap(const std::string& mapAssetPath, const std::string& outputPng, const RenderOptions& options,
               std::string& error) {
    Ptr<TileMap> map = TileMap::create(mapAssetPath, &error);
    if (!map) return false;
    const int width = map->map().pixelWidth(), height = map->map().pixelHeight();
    // Checked before any renderer or texture of that size is made.
    if (width > kMaxRenderPixels || height > kMaxRenderPixels) {
        error = mapAssetPath + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " px is too large to render (at most " + std::to_string(kMaxRenderPixels) + " per side)";
        return false;
    }
    std::unique_ptr<SdlRenderer> renderer;
    // This call reports failure by exception, while the callers of renderMap expect false and a
    // text.
    try {
        renderer = SdlRenderer::createHeadless(width, height);
    } catch (const std::exception& failure) {
        error = std::string("cannot make the headless renderer: ") + failure.what();
        return false;
    }
    // Covers tile layers only; object groups get the option through drawObjects.
    if (options.hiddenLayers)
        for (TileMapLayer* layer : map->layers()) layer->setVisible(true);
    // As large as the map, and the view below matches it, so one map pixel becomes one picture
    // pixel.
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
        if (options.objects) drawObjects(context, *map, options.hiddenLayers);
        // Whatever the context still holds has to be drawn before the pixels are read.
        context.flush();
    }
    // Read while the target is still in place. The result is only kept here, so that the target
    // and the frame are closed even when reading fails.
    bool read = renderer->readPixels(picture, &error);
    renderer->popRenderTarget();
    renderer->endFrame(false);
    target.reset();
    // The map was created before the renderer and would otherwise outlive it at the end of the
    // function; dropping it here lets go of its textures while the renderer still exists.
    map.reset();
    if (!read) return false;
    // Blending onto a transparent target leaves colours multiplied by their
    // coverage: divide it out, as the map editor saves its renders.
    straightenAlpha(picture);
    return picture.savePng(outputPng, &error);
}

}  // namespace inspect
