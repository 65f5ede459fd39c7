#include "engine/tilemap/TileMapLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/Renderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMap.h"

namespace eng {
namespace {

constexpr std::size_t kMaxQuadVertices = 65536;  // per draw call: 16-bit indices

// How a tile's flip bits turn its sprite: mirror the picture, then rotate.
struct SpriteTurn {
    bool flipX = false, flipY = false;
    float rotation = 0;  // degrees, clockwise
};

SpriteTurn turnFor(std::uint32_t gid) {
    bool h = gid & kGidFlipHorizontal, v = gid & kGidFlipVertical, d = gid & kGidFlipDiagonal;
    if (!d) return {h, v, 0};
    // The diagonal flip is a mirror plus a quarter turn; with H and/or V it
    // becomes a plain turn or the other mirror.
    if (h && v) return {true, false, 90};
    if (h) return {false, false, 90};
    if (v) return {false, false, -90};
    return {true, false, -90};
}

}  // namespace

bool TileMapLayer::init(TileMap* map, const TmxLayer& layer) {
    map_ = map;
    layer_ = layer;
    setName(layer.name);
    setVisible(layer.visible);
    setOpacity(static_cast<unsigned char>(std::lround(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)));
    setPosition(layer.offsetX, -layer.offsetY);
    setContentSize(Size(float(layer.width * map->map().tileWidth), float(layer.height * map->map().tileHeight)));
    return true;
}

void TileMapLayer::childRemoved(Node* child) {
    auto found = spriteCells_.find(child);
    if (found == spriteCells_.end()) return;
    const std::size_t index = found->second;
    spriteCells_.erase(found);
    layer_.gids[index] = 0;
    sprites_.erase(index);  // last: it may hold the only reference to `child`
}

std::uint32_t TileMapLayer::tileGidAndFlagsAt(int col, int row) {
    if (!containsCell(col, row)) return 0;
    return layer_.gids[cellIndex(col, row)];
}

std::uint32_t TileMapLayer::tileGidAt(int col, int row) { return gidWithoutFlags(tileGidAndFlagsAt(col, row)); }

Vec2 TileMapLayer::positionAt(int col, int row) const {
    const TmxMap& map = map_->map();
    return Vec2(float(col * map.tileWidth), float((layer_.height - 1 - row) * map.tileHeight));
}

bool TileMapLayer::cellAt(Vec2 point, int& col, int& row) const {
    const TmxMap& map = map_->map();
    float column = std::floor(point.x / float(map.tileWidth));
    float fromBottom = std::floor(point.y / float(map.tileHeight));
    if (!(column >= 0 && column < float(layer_.width) && fromBottom >= 0 && fromBottom < float(layer_.height)))
        return false;
    col = int(column);
    row = layer_.height - 1 - int(fromBottom);
    return true;
}

Sprite* TileMapLayer::tileAt(int col, int row) {
    std::uint32_t gid = tileGidAndFlagsAt(col, row);
    if (gidWithoutFlags(gid) == 0) return nullptr;
    std::size_t index = cellIndex(col, row);
    if (auto found = sprites_.find(index); found != sprites_.end()) return found->second.get();
    Rect rect;
    int textureIndex = map_->tileImage(gid, rect);
    Sprite* sprite = textureIndex >= 0
                         ? Sprite::createWithTexture(map_->textures()[std::size_t(textureIndex)].get(), rect)
                         : Sprite::create();
    const TmxTileset* tileset = map_->map().tilesetForGid(gid);
    SpriteTurn turn = turnFor(gid);
    sprite->setFlippedX(turn.flipX);
    sprite->setFlippedY(turn.flipY);
    sprite->setRotation(turn.rotation);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (layer_.tint != TmxTint{}) {
        sprite->setColor(Color3{layer_.tint.r, layer_.tint.g, layer_.tint.b});
        sprite->setOpacity(layer_.tint.a);
    }
    Vec2 corner = positionAt(col, row);
    const bool sideways = gid & kGidFlipDiagonal;  // turned a quarter: h wide, w tall
    const float shownW = sideways ? rect.size.height : rect.size.width;
    const float shownH = sideways ? rect.size.width : rect.size.height;
    sprite->setPosition(corner.x + shownW / 2 + float(tileset->offsetX), corner.y + shownH / 2 - float(tileset->offsetY));
    addChild(sprite);
    sprites_[index] = sprite;
    spriteCells_[sprite] = index;
    return sprite;
}

void TileMapLayer::removeTileAt(int col, int row) {
    if (!containsCell(col, row)) return;
    std::size_t index = cellIndex(col, row);
    if (auto found = sprites_.find(index); found != sprites_.end()) {
        Ptr<Sprite> sprite = found->second;
        sprites_.erase(found);
        spriteCells_.erase(sprite.get());
        sprite->removeFromParent();
    }
    layer_.gids[index] = 0;
}

void TileMapLayer::setTileGid(std::uint32_t gid, int col, int row) {
    if (!containsCell(col, row)) return;
    std::uint32_t id = gidWithoutFlags(gid);
    if (id != 0) {
        const TmxTileset* tileset = map_->map().tilesetForGid(id);
        if (!tileset || !tileset->hasTile(id - tileset->firstGid)) return;
    }
    removeTileAt(col, row);
    layer_.gids[cellIndex(col, row)] = gid;
}

void TileMapLayer::setSmooth(bool smooth) {
    std::set<int> used;
    for (std::uint32_t gid : layer_.gids)
        if (gidWithoutFlags(gid)) used.insert(map_->textureIndex(gid));
    for (int index : used)
        if (index >= 0) map_->textures()[std::size_t(index)]->setSmooth(smooth);
}

void TileMapLayer::draw(DrawContext& context, const Affine& transform) {
    lastDrawnTiles_ = 0;
    if (!context.draws()) return;
    const TmxMap& map = map_->map();
    const float tw = float(map.tileWidth), th = float(map.tileHeight);
    const int rowsCount = layer_.height, colsCount = layer_.width;

    // Cells in view. A tile larger than the grid grows up and right from its
    // cell and a tile offset shifts it, so cells just outside the view may
    // still reach into it: count how many on each side.
    Rect view = transform.inverse().apply(context.viewRect());
    int reachLeft = 0, reachRight = 0, reachAbove = 0, reachBelow = 0;  // cells
    auto cellsFor = [](float pixels, float cell) { return pixels > 0 ? int(std::ceil(pixels / cell)) : 0; };
    for (const TmxTileset& tileset : map.tilesets) {
        // The tile's box from its cell's bottom-left, y up: x in [offsetX, offsetX + w], y in [-offsetY, -offsetY + h].
        // A tile turned on its side swaps its width and height.
        const int side = std::max(tileset.tileWidth, tileset.tileHeight);
        reachLeft = std::max(reachLeft, cellsFor(float(tileset.offsetX + side) - tw, tw));
        reachRight = std::max(reachRight, cellsFor(float(-tileset.offsetX), tw));
        reachBelow = std::max(reachBelow, cellsFor(float(side - tileset.offsetY) - th, th));
        reachAbove = std::max(reachAbove, cellsFor(float(tileset.offsetY), th));
    }
    auto clampInt = [](float value, int low, int high) {
        if (!(value > float(low))) return low;  // also NaN
        if (value > float(high)) return high;
        return int(value);
    };
    // A cell that only touches the view's right or top edge stays out.
    int colFirst = clampInt(std::floor(view.minX() / tw) - float(reachLeft), 0, colsCount - 1);
    int colLast = clampInt(std::ceil(view.maxX() / tw) - 1 + float(reachRight), 0, colsCount - 1);
    int rowFirst = clampInt(float(rowsCount) - std::ceil(view.maxY() / th) - float(reachAbove), 0, rowsCount - 1);
    int rowLast = clampInt(float(rowsCount - 1) - std::floor(view.minY() / th) + float(reachBelow), 0, rowsCount - 1);
    if (view.maxX() < 0 || view.minX() > tw * float(colsCount) || view.maxY() < 0 || view.minY() > th * float(rowsCount))
        return;

    const std::vector<Ptr<Texture>>& textures = map_->textures();
    if (scratch_.size() != textures.size()) scratch_.assign(textures.size(), {});
    for (auto& vertices : scratch_) vertices.clear();
    const Color4 color = multiplyTints(displayedColor4(), layer_.tint);

    // Cells in the map's render order, each over those before it whatever
    // its picture: a batch holds consecutive cells of one texture only.
    const bool upward = map.renderOrder == "right-up" || map.renderOrder == "left-up";
    const bool leftward = map.renderOrder == "left-down" || map.renderOrder == "left-up";
    int batchTexture = -1;
    for (int r = rowFirst; r <= rowLast; ++r) {
        const int row = upward ? rowFirst + rowLast - r : r;
        const std::uint32_t* cells = &layer_.gids[cellIndex(0, row)];
        for (int c = colFirst; c <= colLast; ++c) {
            const int col = leftward ? colFirst + colLast - c : c;
            std::uint32_t gid = cells[col];
            if (gidWithoutFlags(gid) == 0) continue;
            if (!sprites_.empty() && sprites_.count(cellIndex(col, row))) continue;  // drawn by its sprite
            Rect rect;
            bool turned = false;  // the picture's own turned copy: only H and V remain
            const int textureIndex = map_->tileImage(gid, rect, &turned);
            if (textureIndex < 0) continue;
            if (textureIndex != batchTexture) {
                if (batchTexture >= 0) flushTiles(context, transform, batchTexture);
                batchTexture = textureIndex;
            }
            const Texture* texture = textures[std::size_t(textureIndex)].get();
            const TmxTileset* tileset = map.tilesetForGid(gid);
            const float left = float(col) * tw + float(tileset->offsetX);
            const float bottom = float(rowsCount - 1 - row) * th - float(tileset->offsetY);
            const float w = rect.size.width, h = rect.size.height;
            // Exactly the tile's box: the tile-set picture repeats each tile's
            // edge around it, so filtering never reaches a neighbour.
            const float u0 = rect.origin.x / float(texture->pixelWidth());
            const float v0 = rect.origin.y / float(texture->pixelHeight());
            const float du = w / float(texture->pixelWidth());
            const float dv = h / float(texture->pixelHeight());
            // For each shown corner (x right, y down in 0..1), the corner of
            // the picture it shows: undo V, then H, then the diagonal.
            const bool swapped = (gid & kGidFlipDiagonal) && !turned;
            auto uvOf = [&](float x, float y) {
                if (gid & kGidFlipVertical) y = 1 - y;
                if (gid & kGidFlipHorizontal) x = 1 - x;
                if (swapped) std::swap(x, y);
                return Vec2(u0 + x * du, v0 + y * dv);
            };
            // A diagonal flip turns the picture on its side: a tile that is not
            // square shows h wide and w tall, still from its cell's bottom-left.
            const float shownW = swapped ? h : w, shownH = swapped ? w : h;
            const Vertex bl{{left, bottom}, color, uvOf(0, 1)};
            const Vertex br{{left + shownW, bottom}, color, uvOf(1, 1)};
            const Vertex tr{{left + shownW, bottom + shownH}, color, uvOf(1, 0)};
            const Vertex tl{{left, bottom + shownH}, color, uvOf(0, 0)};
            // Four corners, two triangles sharing the diagonal by index as
            // DrawContext::drawQuad's do: a renderer may take them for one
            // exact rectangle copy (the software one does).
            std::vector<Vertex>& out = scratch_[std::size_t(textureIndex)];
            if (out.size() + 4 > kMaxQuadVertices) flushTiles(context, transform, textureIndex);
            out.insert(out.end(), {bl, br, tl, tr});
            ++lastDrawnTiles_;
        }
    }
    if (batchTexture >= 0) flushTiles(context, transform, batchTexture);
}

void TileMapLayer::flushTiles(DrawContext& context, const Affine& transform, int textureIndex) {
    std::vector<Vertex>& vertices = scratch_[std::size_t(textureIndex)];
    if (vertices.empty()) return;
    std::size_t quads = vertices.size() / 4;
    if (quadIndices_.size() < quads * 6) {
        quadIndices_.clear();
        for (std::size_t q = 0; q < quads; ++q)
            for (int corner : {0, 1, 2, 2, 1, 3}) quadIndices_.push_back(static_cast<std::uint16_t>(q * 4 + std::size_t(corner)));
    }
    context.drawTriangles(map_->textures()[std::size_t(textureIndex)].get(), transform, vertices.data(),
                          int(vertices.size()), quadIndices_.data(), int(quads * 6));
    vertices.clear();
}

}  // namespace eng
