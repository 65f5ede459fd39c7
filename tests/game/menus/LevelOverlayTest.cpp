// A level covered by an overlay that spends coins or keys (the shop opened
// from the pause screen) shows and keeps what is left when it comes back.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "game/level/CCGameLayer.h"

namespace {

class LevelOverlay : public MenuHarness {};

TEST_F(LevelOverlay, TheLevelReadsCoinsAndKeysAgainWhenAnOverlayCloses) {
    save("COIN", "900");
    save("KEY", "1");
    eng::Scene* level = CCGameLayer::createScene();
    ASSERT_NE(level, nullptr);
    eng::Director::instance().runWithScene(level);
    step();
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    ASSERT_EQ(layer->m_coinCount, 900);

    eng::Director& director = eng::Director::instance();
    director.pushScene(eng::Scene::create());
    step();
    // What the shop does over the level: 500 coins for a life, keys bought.
    save("COIN", "400");
    save("KEY", "3");
    director.popScene();
    step();
    EXPECT_EQ(layer->m_coinCount, 400);
    EXPECT_EQ(layer->m_coinLabel->getString(), "400");
    EXPECT_EQ(layer->m_keyLabel->getString(), "3");
    // Leaving the level saves what it holds, not what it read at its start.
    director.pushScene(eng::Scene::create());
    step();
    EXPECT_EQ(saved("COIN"), "400");
}

}  // namespace
