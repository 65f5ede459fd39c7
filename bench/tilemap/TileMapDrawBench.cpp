// Drawing a 200 x 12 map of 7 layers through a one-screen view should cost
// about what drawing a map of exactly one screen costs: only tiles in view
// are visited. The whole-map view shows what culling saves.
#include <benchmark/benchmark.h>

#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TileMap.h"

namespace {

using namespace eng;

constexpr int kTilePixels = 40;        // 12 rows fill the 480-unit screen height
constexpr int kLevelColumns = 200;
constexpr int kScreenColumns = 20;     // 800 units of width
constexpr int kRows = 12;
constexpr int kLayers = 7;
constexpr int kTilesetColumns = 8;

TmxMap makeMap(int columns) {
    TmxMap map;
    map.path = "bench.tmx";
    map.width = columns;
    map.height = kRows;
    map.tileWidth = map.tileHeight = kTilePixels;
    TmxTileset tileset;
    tileset.name = "bench";
    tileset.tileWidth = tileset.tileHeight = kTilePixels;
    tileset.columns = kTilesetColumns;
    tileset.tileCount = kTilesetColumns * kTilesetColumns;
    tileset.image = "bench/tiles.png";
    tileset.imageWidth = tileset.imageHeight = kTilesetColumns * kTilePixels;
    map.tilesets.push_back(tileset);
    for (int l = 0; l < kLayers; ++l) {
        TmxLayer layer;
        layer.name = "layer" + std::to_string(l);
        layer.width = columns;
        layer.height = kRows;
        layer.gids.resize(std::size_t(columns) * kRows);
        // Every layer full, some tiles flipped: the worst case for a screen.
        for (std::size_t i = 0; i < layer.gids.size(); ++i)
            layer.gids[i] = std::uint32_t(1 + (i * 7 + std::size_t(l)) % 64) | (i % 5 == 0 ? kGidFlipHorizontal : 0);
        map.layers.push_back(std::move(layer));
    }
    return map;
}

void drawMap(benchmark::State& state, int columns, Rect view) {
    TextureCache::instance().addTexture(
        Texture::createFromImage(Image(kTilesetColumns * kTilePixels, kTilesetColumns * kTilePixels)), "bench/tiles.png");
    Ptr<TileMap> map = TileMap::createWithMap(makeMap(columns));
    // Scrolled to the middle of the level, as during play.
    map->setPosition(-view.origin.x, 0);
    Rect screen(0, 0, view.size.width, view.size.height);
    int tiles = 0;
    for (auto _ : state) {
        DrawContext context(nullptr);
        context.setViewRect(screen);
        map->visit(context, Affine{});
        context.flush();
        benchmark::DoNotOptimize(context.recorded().data());
        tiles = 0;
        for (TileMapLayer* layer : map->layers()) tiles += layer->lastDrawnTileCount();
    }
    state.counters["tiles"] = tiles;
    map.reset();
    TextureCache::instance().removeAll();
    ReleasePool::current().drain();
}

void BM_LevelMapOneScreenInView(benchmark::State& state) {
    drawMap(state, kLevelColumns, Rect(90 * kTilePixels + 13, 0, kScreenColumns * kTilePixels, kRows * kTilePixels));
}

void BM_ScreenSizedMap(benchmark::State& state) {
    drawMap(state, kScreenColumns, Rect(0, 0, kScreenColumns * kTilePixels, kRows * kTilePixels));
}

void BM_LevelMapWholeInView(benchmark::State& state) {
    drawMap(state, kLevelColumns, Rect(0, 0, kLevelColumns * kTilePixels, kRows * kTilePixels));
}

BENCHMARK(BM_LevelMapOneScreenInView);
BENCHMARK(BM_ScreenSizedMap);
BENCHMARK(BM_LevelMapWholeInView);

}  // namespace

BENCHMARK_MAIN();
