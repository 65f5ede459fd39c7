// Tiles drawn into a window of any size: no seam between tiles, and nothing
// of the neighbouring tile in the set bleeds in along the edges.
#include <gtest/gtest.h>

#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TileMap.h"

namespace eng {
namespace {

constexpr Color4 kGreen{0, 200, 0, 255};
constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBackground{0, 0, 255, 255};  // shows through a seam

TEST(ScaledTiles, NoSeamAndNoBleedAtAnyScale) {
    // A 3 x 3 px green tile packed against a red one, no spacing.
    Image picture(6, 3, kGreen);
    for (int y = 0; y < 3; ++y)
        for (int x = 3; x < 6; ++x) picture.setPixel(x, y, kRed);
    TextureCache::instance().addTexture(Texture::createFromImage(picture), "scaled/tiles.png");
    TmxMap tmx;
    tmx.width = 7, tmx.height = 5, tmx.tileWidth = 3, tmx.tileHeight = 3;
    TmxTileset tileset;
    tileset.tileWidth = tileset.tileHeight = 3;
    tileset.columns = 2, tileset.tileCount = 2;
    tileset.image = "scaled/tiles.png", tileset.imageWidth = 6, tileset.imageHeight = 3;
    tmx.tilesets.push_back(tileset);
    TmxLayer layer;
    layer.width = tmx.width, layer.height = tmx.height;
    layer.gids.assign(std::size_t(tmx.width * tmx.height), 1);
    // Some flipped along each axis: their edges face other tiles' too.
    layer.gids[3] |= kGidFlipHorizontal, layer.gids[9] |= kGidFlipVertical, layer.gids[17] |= kGidFlipDiagonal;
    tmx.layers.push_back(layer);
    Ptr<TileMap> map = TileMap::createWithMap(std::move(tmx));

    const Rect view(0, 0, 21, 15);
    for (int width : {21, 32, 47, 50, 64, 97}) {
        for (bool smooth : {true, false}) {
            map->setSmooth(smooth);
            const int height = width * 15 / 21;
            auto renderer = SdlRenderer::createHeadless(width, height);
            Ptr<Texture> target = Texture::createRenderTarget(width, height);
            Image frame;
            renderer->beginFrame(kBackground);
            renderer->pushRenderTarget(target.get(), view, &kBackground);
            {
                DrawContext context(renderer.get());
                context.setViewRect(view);
                map->visit(context, Affine{});
                context.flush();
            }
            ASSERT_TRUE(renderer->readPixels(frame, nullptr));
            renderer->popRenderTarget();
            renderer->endFrame(false);
            int wrong = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) wrong += frame.pixel(x, y) != kGreen;
            EXPECT_EQ(wrong, 0) << width << " px wide, smooth " << smooth;
        }
    }
    map.reset();
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
