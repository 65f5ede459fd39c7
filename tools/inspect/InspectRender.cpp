#include "InspectRender.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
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

void outline(DrawContext& context, const Rect& box, Color4 color, const Affine& transform = Affine{}) {
    float x = box.minX(), y = box.minY(), w = box.size.width, h = box.size.height;
    context.drawSolidRect(Rect(x, y, w, kShapeLine), transform, color);
    context.drawSolidRect(Rect(x, y + h - kShapeLine, w, kShapeLine), transform, color);
    context.drawSolidRect(Rect(x, y, kShapeLine, h), transform, color);
    context.drawSolidRect(Rect(x + w - kShapeLine, y, kShapeLine, h), transform, color);
}

// Where a tile object's position lies in its box, as fractions of its width
// (from the left) and height (from the top).
Vec2 alignmentPoint(const std::string& alignment) {
    static const std::map<std::string, Vec2> kPoints = {
        {"topleft", {0, 0}},  {"top", {0.5f, 0}},       {"topright", {1, 0}},        {"left", {0, 0.5f}},
        {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}}, {"bottom", {0.5f, 1}},       {"bottomright", {1, 1}}};
    auto found = kPoints.find(alignment);
    return found == kPoints.end() ? Vec2(0, 1) : found->second;  // bottom-left, also "unspecified"
}

// A tile object as the map editor draws it: its box (width x height, else
// the picture's size) placed by the tile set's object alignment, the picture
// stretched into it and flipped (a diagonal flip turns the box on its side
// from the same bottom-left corner), the tile offset added, and the whole
// turned clockwise by its rotation about the object's position. A whole
// number of quarter turns becomes flips of an upright box, drawn texel for
// texel as tile layers are.
void drawTileObject(DrawContext& context, TileMap& map, const TmxObject& object, Vec2 at, Color4 color) {
    int quarters = 0;
    const bool quarter = quarterTurns(object.rotation, quarters);
    const std::uint32_t gid = quarter ? tileObjectFlips(object) : object.gid;
    Rect rect;
    bool turned = false;
    const int textureIndex = map.tileImage(gid, rect, &turned);
    const TmxTileset* tileset = map.map().tilesetForGid(gid);
    if (textureIndex < 0 || !tileset) return;
    Texture* texture = map.textures()[std::size_t(textureIndex)].get();
    const float pictureW = turned ? rect.size.height : rect.size.width, pictureH = turned ? rect.size.width : rect.size.height;
    const float w = object.width > 0 ? object.width : pictureW, h = object.height > 0 ? object.height : pictureH;
    const Vec2 align = alignmentPoint(tileset->objectAlignment);
    // The unturned box (y up): bottom-left by the alignment plus the tile
    // offset scaled with the picture; on its side under the object's own D flip.
    float left = at.x - align.x * w + float(tileset->offsetX) * w / pictureW;
    float bottom = at.y - (1 - align.y) * h - float(tileset->offsetY) * h / pictureH;
    const bool ownDiagonal = object.gid & kGidFlipDiagonal;
    float shownW = ownDiagonal ? h : w, shownH = ownDiagonal ? w : h;
    float cs = 1, sn = 0;
    if (quarter) {
        // The box turned about `at`: still upright, its sides swapped on odd turns.
        for (int k = 0; k < quarters; ++k) {
            const float newLeft = at.x + (bottom - at.y), newBottom = at.y - (left + shownW - at.x);
            left = newLeft, bottom = newBottom;
            std::swap(shownW, shownH);
        }
    } else {
        const double radians = object.rotation * 3.14159265358979323846 / 180;
        cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
    }
    const float u0 = rect.origin.x / float(texture->pixelWidth()), v0 = rect.origin.y / float(texture->pixelHeight());
    const float du = rect.size.width / float(texture->pixelWidth()), dv = rect.size.height / float(texture->pixelHeight());
    const bool swapped = (gid & kGidFlipDiagonal) && !turned;
    auto uvOf = [&](float px, float qy) {  // box corner (0..1, y down) -> picture point: undo V, H, then D
        if (gid & kGidFlipVertical) qy = 1 - qy;
        if (gid & kGidFlipHorizontal) px = 1 - px;
        if (swapped) std::swap(px, qy);
        return Vec2(u0 + px * du, v0 + qy * dv);
    };
    auto placed = [&](float x, float y) {  // clockwise about the object's position
        const float dx = x - at.x, dy = y - at.y;
        return Vec2(at.x + dx * cs + dy * sn, at.y - dx * sn + dy * cs);
    };
    const Vertex corners[4] = {{placed(left, bottom), color, uvOf(0, 1)},
                               {placed(left + shownW, bottom), color, uvOf(1, 1)},
                               {placed(left, bottom + shownH), color, uvOf(0, 0)},
                               {placed(left + shownW, bottom + shownH), color, uvOf(1, 0)}};
    static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    context.drawTriangles(texture, Affine{}, corners, 4, kQuad, 6);
}

// Tile objects as their tile; other shapes as the outline of their box
// (turned with the object); points as a square.
void drawObjects(DrawContext& context, TileMap& map, bool hiddenLayers) {
    for (const TmxObjectGroup& group : map.map().objectGroups) {
        if (!group.visible && !hiddenLayers) continue;
        Color4 color = kShapeColor;
        color.a = static_cast<unsigned char>(std::lround(std::clamp(group.opacity, 0.0f, 1.0f) * 255));
        for (const TmxObject& object : group.objects) {
            if (!object.visible) continue;
            float x = object.x + group.offsetX, y = object.y - group.offsetY;
            if (object.gid) {
                drawTileObject(context, map, object, Vec2(x, y), multiplyTints(Color4{255, 255, 255, color.a}, group.tint));
                continue;
            }
            if (object.shape == TmxShape::Point) {
                context.drawSolidRect(Rect(x - kPointSize / 2, y - kPointSize / 2, kPointSize, kPointSize), Affine{}, color);
                continue;
            }
            float minX = 0, minY = 0, maxX = object.width, maxY = -object.height;  // y up: a box grows down from its top
            if (!object.points.empty()) {
                minX = maxX = object.points[0].x, minY = maxY = object.points[0].y;
                for (const Vec2& p : object.points)
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            Rect box(x + std::min(minX, maxX), y + std::min(minY, maxY), std::fabs(maxX - minX), std::fabs(maxY - minY));
            if (box.size.width < kShapeLine || box.size.height < kShapeLine) continue;
            if (object.rotation == 0) {
                outline(context, box, color);
                continue;
            }
            // Each edge a line of kShapeLine, turned clockwise about the object's position.
            const double radians = object.rotation * 3.14159265358979323846 / 180;
            const float cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
            const Affine turned{cs, -sn, sn, cs, x - x * cs - y * sn, y + x * sn - y * cs};
            outline(context, box, color, turned);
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
