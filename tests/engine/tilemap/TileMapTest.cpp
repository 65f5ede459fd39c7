#include "engine/tilemap/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

class TileMapNode : public testing::Test {
protected:
    void SetUp() override {
        FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/tilemap/data");
        // Blank pictures of the tile sets' sizes stand in for the art.
        TextureCache::instance().addTexture(Texture::createFromImage(Image(72, 36)), "art/ground.png");
        TextureCache::instance().addTexture(Texture::createFromImage(Image(32, 32)), "levels/items.png");
        std::string error;
        map = TileMap::create("levels/map_csv.tmx", &error);
        ASSERT_NE(map.get(), nullptr) << error;
        ground = map->layer("ground");
        ASSERT_NE(ground, nullptr);
    }
    void TearDown() override {
        map.reset();
        TextureCache::instance().removeAll();
        ReleasePool::current().drain();
    }
    // Draws the map with `view` (map pixels) visible; returns the recorded batches.
    std::vector<DrawContext::Batch> drawWithView(const Rect& view) {
        DrawContext context(nullptr);
        context.setViewRect(view);
        map->visit(context, Affine{});
        context.flush();
        return context.recorded();
    }

    Ptr<TileMap> map;
    TileMapLayer* ground = nullptr;
};

TEST_F(TileMapNode, AnswersTheGamesQuestionsAboutTheMap) {
    EXPECT_EQ(map->mapSize(), Size(4, 3));
    EXPECT_EQ(map->tileSize(), Size(16, 16));
    EXPECT_EQ(map->layers().size(), 2u);
    EXPECT_EQ(ground->tileGidAt(1, 1), 3u);
    EXPECT_EQ(ground->tileGidAndFlagsAt(1, 1), 3u | kGidFlipVertical);
    EXPECT_EQ(ground->tileGidAt(9, 9), 0u);
    EXPECT_EQ(map->propertiesForGid(ground->tileGidAt(1, 1))->at("kind").asInt(), 2);
    ASSERT_NE(map->objectGroup("things"), nullptr);
    EXPECT_EQ(map->objectGroup("things")->objects.size(), 4u);
    EXPECT_EQ(ground->positionAt(1, 0), Vec2(16, 32));  // row 0 is the top row
    const struct {
        Vec2 point;
        bool inside;
        int col, row;
    } cells[] = {{{0, 0}, true, 0, 2}, {{15.9f, 47.9f}, true, 0, 0}, {{16, 16}, true, 1, 1},
                 {{64, 10}, false, 0, 0}, {{-0.1f, 10}, false, 0, 0}, {{10, 48}, false, 0, 0}};
    for (const auto& c : cells) {
        int col = -1, row = -1;
        EXPECT_EQ(ground->cellAt(c.point, col, row), c.inside) << c.point.x << "," << c.point.y;
        if (c.inside) {
            EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(TileMapNode, TileSpriteIsMadeOnDemandAndEmptiesItsCellWhenRemoved) {
    Sprite* sprite = ground->tileAt(0, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ground->tileAt(0, 0), sprite);
    EXPECT_EQ(sprite->parent(), ground);
    EXPECT_EQ(sprite->position(), Vec2(8, 40));  // centre of the top-left cell
    EXPECT_EQ(sprite->textureRect(), Rect(1, 1, 16, 16));
    EXPECT_EQ(ground->tileAt(2, 0), nullptr);  // empty cell
    EXPECT_TRUE(ground->tileAt(0, 1)->isFlippedX());
    EXPECT_FLOAT_EQ(ground->tileAt(2, 1)->rotation(), -90);  // diagonal flip alone

    sprite->removeFromParent();
    EXPECT_EQ(ground->tileGidAt(0, 0), 0u);
    EXPECT_EQ(ground->tileAt(0, 0), nullptr);

    ground->tileAt(1, 0);
    ground->removeTileAt(1, 0);
    EXPECT_EQ(ground->tileGidAt(1, 0), 0u);
    EXPECT_EQ(ground->children().size(), 2u);  // the two flipped tiles' sprites

    // A tile's sprite handed to another node leaves its cell empty; a child
    // of the layer that is no tile's sprite empties nothing when it goes.
    Node* elsewhere = Node::create();
    Sprite* moved = ground->tileAt(0, 1);
    moved->retain();
    moved->removeFromParent();
    elsewhere->addChild(moved);
    moved->release();
    EXPECT_EQ(ground->tileGidAt(0, 1), 0u);
    EXPECT_EQ(moved->parent(), elsewhere);
    Node* other = Node::create();
    ground->addChild(other);
    other->removeFromParent();
    EXPECT_NE(ground->tileGidAt(2, 1), 0u);
}

TEST_F(TileMapNode, DrawsOnlyTheTilesInViewAndLeavesSpriteCellsToTheirSprites) {
    drawWithView(Rect(0, 0, 16, 48));  // the left column: gids 1, 4|H, 10
    EXPECT_EQ(ground->lastDrawnTileCount(), 3);
    std::vector<DrawContext::Batch> batches = drawWithView(Rect(0, 0, 64, 48));
    EXPECT_EQ(ground->lastDrawnTileCount(), 10);
    // One per run of cells in render order that share a tile-set texture:
    // ground 1 2 | items 9 | ground 4 3 2 | items 10 11 12 | ground 1 (the
    // hidden layer draws nothing).
    EXPECT_EQ(batches.size(), 5u);
    drawWithView(Rect(1000, 0, 64, 48));
    EXPECT_EQ(ground->lastDrawnTileCount(), 0);

    ground->tileAt(0, 0);
    drawWithView(Rect(0, 0, 64, 48));
    EXPECT_EQ(ground->lastDrawnTileCount(), 9);
}

TEST_F(TileMapNode, TilesShiftedIntoTheViewByTheirTileOffsetAreDrawn) {
    // One row of 16 px cells whose tiles draw one cell left and one cell down
    // (tile offset -16, 16): in a view of the first cell, only the second
    // cell's tile shows, and it must be drawn.
    TmxMap shifted;
    shifted.path = "shifted.tmx";
    shifted.width = 4, shifted.height = 2, shifted.tileWidth = shifted.tileHeight = 16;
    TmxTileset tileset;
    tileset.tileWidth = tileset.tileHeight = 16;
    tileset.columns = 1, tileset.tileCount = 1;
    tileset.offsetX = -16, tileset.offsetY = 16;
    tileset.image = "levels/items.png";
    shifted.tilesets.push_back(tileset);
    TmxLayer layer;
    layer.name = "row";
    layer.width = 4, layer.height = 2;
    layer.gids = {0, 1, 0, 0, 0, 0, 0, 0};  // cell (1, 0): drawn at x 0..16, y 0..16
    shifted.layers.push_back(layer);
    map = TileMap::createWithMap(shifted);
    DrawContext context(nullptr);
    context.setViewRect(Rect(0, 0, 16, 16));
    map->visit(context, Affine{});
    context.flush();
    ASSERT_EQ(context.recorded().size(), 1u);
    float left = 1e9f, bottom = 1e9f;
    for (const Vertex& vertex : context.recorded()[0].vertices)
        left = std::min(left, vertex.position.x), bottom = std::min(bottom, vertex.position.y);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(bottom, 0);
}

TEST_F(TileMapNode, AnImageLayerSitsAtItsOffsetAndRepeatsFromThere) {
    // A 64 x 32 px map; the 32 x 32 picture's top-left 10 px right of and
    // 4 px below the map's top-left, repeated across.
    TmxMap pictured;
    pictured.path = "pictured.tmx";
    pictured.width = 4, pictured.height = 2, pictured.tileWidth = pictured.tileHeight = 16;
    TmxImageLayer backdrop;
    backdrop.name = "backdrop";
    backdrop.image = "levels/items.png";
    backdrop.offsetX = 10, backdrop.offsetY = 4;
    backdrop.tint = {255, 128, 0, 255};
    for (bool repeat : {false, true}) {
        backdrop.repeatX = repeat;
        pictured.imageLayers = {backdrop};
        map = TileMap::createWithMap(pictured);
        ASSERT_EQ(map->imageLayers().size(), 1u);
        DrawContext context(nullptr);
        context.setViewRect(Rect(0, 0, 64, 32));
        map->visit(context, Affine{});
        context.flush();
        ASSERT_EQ(context.recorded().size(), 1u);
        std::vector<float> lefts;
        float bottom = 1e9f;
        for (const Vertex& vertex : context.recorded()[0].vertices) {
            if (std::find(lefts.begin(), lefts.end(), vertex.position.x) == lefts.end()) lefts.push_back(vertex.position.x);
            bottom = std::min(bottom, vertex.position.y);
            EXPECT_EQ(vertex.color, (Color4{255, 128, 0, 255}));
        }
        std::sort(lefts.begin(), lefts.end());
        // Copies at 10 + 32 k that reach into x 0..64: k = -1, 0, 1.
        const std::vector<float> expected = repeat ? std::vector<float>{-22, 10, 42, 74} : std::vector<float>{10, 42};
        EXPECT_EQ(lefts, expected) << repeat;
        EXPECT_EQ(bottom, 32 - 4 - 32) << repeat;
    }
}

TEST_F(TileMapNode, FlippedTilesSwapTheirTextureCorners) {
    // Either filtering samples the tile's own box exactly: the rebuilt
    // tile-set picture repeats its edges around it.
    for (bool smooth : {false, true}) {
        ground->setSmooth(smooth);
        std::vector<DrawContext::Batch> batches = drawWithView(Rect(0, 16, 16, 16));  // only cell (0, 1): gid 4 | H
        ASSERT_EQ(ground->lastDrawnTileCount(), 1);
        ASSERT_EQ(batches.size(), 1u);
        const std::vector<Vertex>& v = batches[0].vertices;
        ASSERT_GE(v.size(), 3u);
        // Local id 3: column 3 of 18 px cells -> x = 1 + 3 * 18 = 55. The bottom-left corner shows the picture's right edge.
        EXPECT_FLOAT_EQ(v[0].position.x, 0);
        EXPECT_FLOAT_EQ(v[0].position.y, 16);
        // 72 x 36 px of cells, as many turned ones below (the map flips
        // tiles diagonally), in a 128 x 128 picture.
        EXPECT_FLOAT_EQ(v[0].uv.x, (55 + 16) / 128.0f) << smooth;
        EXPECT_FLOAT_EQ(v[0].uv.y, 17 / 128.0f) << smooth;
    }
}

TEST_F(TileMapNode, AnimatedTilesShowTheFrameForTheTime) {
    ground->setSmooth(false);  // texture coordinates on the frame's exact edges
    ground->setTileGid(5, 2, 0);  // local id 4: frames 4 (100 ms) then 5 (150 ms)
    const struct {
        float seconds;
        float pictureX;  // left edge of the frame in the tile-set picture
    } frames[] = {{0, 1}, {0.099f, 1}, {0.12f, 19}, {0.249f, 19}, {0.26f, 1}};
    for (const auto& frame : frames) {
        map->setTileAnimationTime(frame.seconds);
        std::vector<DrawContext::Batch> batches = drawWithView(Rect(32, 32, 16, 16));  // cell (2, 0)
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_FLOAT_EQ(batches[0].vertices[0].uv.x, frame.pictureX / 128.0f) << frame.seconds;
    }
    EXPECT_EQ(ground->tileGidAt(2, 0), 5u);  // the cell keeps its own id
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The game's map derives from the tile-map node and loads through initWithFile.
class DerivedMap : public TileMap {
public:
    static DerivedMap* create(const std::string& path) {
        auto* map = new DerivedMap();
        if (!map->initWithFile(path)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
};

TEST(TileMapSubclass, LoadsThroughInitWithFileAndFailsCleanly) {
    FileSystem::instance().setAssetRoot(std::string(FLAGRUN_TEST_DATA) + "/engine/tilemap/data");
    Ptr<DerivedMap> map = DerivedMap::create("levels/map_xml.tmx");
    ASSERT_NE(map.get(), nullptr);
    EXPECT_EQ(map->layer("ground")->tileGidAt(3, 2), 1u);
    EXPECT_EQ(DerivedMap::create("levels/missing.tmx"), nullptr);
    map.reset();
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
