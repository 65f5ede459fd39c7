// The frame animations built at launch, as the engine plays them.
#include "LevelTest.h"
#include "engine/actions/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/director/Director.h"
#include "game/level/AnimationManager.h"

namespace {

// Checks the animation table both as data and as played. Lookups go by numeric id through the
// manager or by the id's decimal string in the shared cache, and an unknown id or name yields
// null. One test rebuilds the table and runs an animation on a sprite in a live scene, reading the
// visible picture from the sprite's texture rectangle after each tick. The others compare frame
// counts, rectangles and durations.
class Catalogue : public LevelTest {};

TEST_F(Catalogue, EveryIdIsCachedUnderItsDecimalKeyAndNothingAbove64) {
    for (int id = 0; id < kAnimationTypeCount; ++id)
        EXPECT_NE(eng::AnimationCache::instance().getAnimation(std::to_string(id)), nullptr) << id;
    AnimationManager* m = AnimationManager::getInstance();
    // 65 is the first value past the highest id, 64.
    EXPECT_EQ(m->createAnimationByAnimationType(AnimationType(65)), nullptr);
    EXPECT_EQ(m->createAnimate(AnimationType(65)), nullptr);
    EXPECT_EQ(m->createAnimate("no such animation"), nullptr);
}

TEST_F(Catalogue, TheCoinBlinkHoldsEveryPictureForTwoDelays) {
    writePicture("Coins.png", 320, 40);
    // The table is built again after the picture is written, so that the animation can be made
    // from the new file.
    AnimationManager::getInstance()->initAnimationMap();
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* coin = eng::Sprite::create();
    scene->addChild(coin);
    eng::Director::instance().runWithScene(scene);
    coin->runAction(AnimationManager::getInstance()->createAnimate(aniCoinBlink));
    eng::Animation* blink = AnimationManager::getInstance()->getAnimation(aniCoinBlink);
    // The picture is 320 px wide, or eight pictures of 40 px; two entries for each make 16.
    ASSERT_EQ(blink->frames().size(), 16u);
    // Ticks of 1/60 s: the picture at x = 40 shows from 0.2 s to 0.4 s.
    std::vector<float> shownX;
    for (int tick = 0; tick < 36; ++tick) {
        step();
        shownX.push_back(coin->textureRect().origin.x);
    }
    // Entry n is read after n + 1 ticks, so entry 10 is at 0.183 s and entry 12 at 0.217 s.
    // Entries 11 and 23 fall exactly on a change of picture, where rounding could decide, and are
    // not checked.
    EXPECT_EQ(shownX[0], 0);
    EXPECT_EQ(shownX[10], 0);
    EXPECT_EQ(shownX[12], 40);
    EXPECT_EQ(shownX[22], 40);
    EXPECT_EQ(shownX[24], 80);
}

TEST_F(Catalogue, StillRowsLastTwoDelaysAndTheLastFishRepeatsTheOneBefore) {
    AnimationManager* m = AnimationManager::getInstance();
    for (AnimationType still : {aniSmallDie, aniNormalDie, aniFireDie, aniBirdDie}) {
        eng::Animation* a = m->getAnimation(still);
        // Stops here on a wrong count, since the next line reads both entries.
        ASSERT_EQ(a->frames().size(), 2u) << still;
        EXPECT_EQ(a->frames()[0]->rect(), a->frames()[1]->rect()) << still;
        EXPECT_FLOAT_EQ(a->duration(), 0.2f) << still;
    }
    eng::Animation* fish = m->getAnimation(aniFish2);
    eng::Animation* alt = m->getAnimation(aniFish2Alt);
    // The loop indexes both lists by the length of the first, so their sizes must agree before it
    // runs.
    ASSERT_EQ(fish->frames().size(), alt->frames().size());
    for (std::size_t i = 0; i < fish->frames().size(); ++i)
        EXPECT_EQ(fish->frames()[i]->rect(), alt->frames()[i]->rect()) << i;
}

}  // namespace
