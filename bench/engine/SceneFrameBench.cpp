// Time per frame of a scene of 2,000 sprites, each running endless moves,
// turns and fades: ticked and drawn by the headless renderer, and ticked
// with drawing off (actions, schedules and the release pool only).
#include <benchmark/benchmark.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

constexpr int kSprites = 2000;
constexpr int kColumns = 50;
constexpr int kSpritePixels = 24;
constexpr float kSpacing = 16;  // design units between grid cells

void buildScene() {
    Texture* texture = Texture::createFromImage(Image(kSpritePixels, kSpritePixels, {220, 120, 40, 255}));
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(kSpacing * float(i % kColumns), kSpacing * float(i / kColumns));
        // Staggered lengths so rounds end on different ticks.
        float seconds = 0.5f + 0.01f * float(i % 50);
        auto* move = MoveBy::create(seconds, {30, 10});
        sprite->runAction(RepeatForever::create(Sequence::create(move, move->reverse(), DelayTime::create(0.1f))));
        sprite->runAction(RepeatForever::create(RotateBy::create(seconds * 2, 360)));
        sprite->runAction(RepeatForever::create(Sequence::create(FadeTo::create(seconds, 60), FadeIn::create(seconds))));
        scene->addChild(sprite);
    }
    Director::instance().runWithScene(scene);
    Director::instance().step(1);  // drains the pool: the scene now owns everything
}

void runFrames(benchmark::State& state, DisplayMode mode) {
    Director& director = Director::instance();
    DisplayOptions options;
    options.mode = mode;
    director.start(options);
    buildScene();
    for (auto _ : state) director.step(1);
    state.counters["sprites"] = kSprites;
    state.SetItemsProcessed(state.iterations() * kSprites);
    director.shutdown();
}

void BM_FrameDrawnHeadless(benchmark::State& state) { runFrames(state, DisplayMode::Headless); }
void BM_FrameDrawingOff(benchmark::State& state) { runFrames(state, DisplayMode::NoDraw); }

}  // namespace

BENCHMARK(BM_FrameDrawnHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDrawingOff)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
