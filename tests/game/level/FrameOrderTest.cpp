// The level frame's order: what joins the level during play updates after the
// hero's motion, and pausing and resuming the level keeps it so.
#include "LevelTest.h"
#include "TextMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "game/level/FrameOrder.h"

namespace {

// Joins the level like a spawned enemy and notes where the hero stands when it updates.
class HeroWatcher : public eng::Node {
public:
    float seenX = 0;
    void update(float) override { seenX = CCHero::getHeroInstance()->position().x; }
};

std::vector<std::string> flatGround() {
    std::vector<std::string> rows(12, std::string(60, '.'));
    rows[10][2] = 'B';
    rows[11] = std::string(60, '#');
    return rows;
}

class FrameOrder : public LevelTest {};

TEST_F(FrameOrder, WhatJoinsDuringPlaySeesTheHeroMovedThisFrameAlsoAfterAPauseAndResume) {
    writeMap("Level1.tmx", flatGround());
    startLevel();
    eng::Ptr<HeroWatcher> watcher(eng::makeAutoreleased<HeroWatcher>());
    layer->addChild(watcher.get());
    watcher->scheduleUpdate(frameOrder::kJoinedInPlay);
    press(Control::right);
    step(3);
    EXPECT_EQ(watcher->seenX, hero->position().x) << "the watcher updates after the hero moved";

    layer->pauseGameLayer();
    step(2);
    layer->resumeGameLayer();
    step(3);
    const float before = hero->position().x;
    step();
    ASSERT_GT(hero->position().x, before) << "the hero walks again";
    EXPECT_EQ(watcher->seenX, hero->position().x) << "the resumed level still updates before it";
}

}  // namespace
