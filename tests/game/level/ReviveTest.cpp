// The paid revive: the hero comes back standing still on safe ground, with
// both jumps and the blinking safe time, wherever and however it died.
#include "LevelTest.h"
#include "game/app/CCGlobal.h"
#include "game/level/CCGadget.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

class Revive : public LevelTest {
protected:
    // Waits for the death and its offer, then buys the revive.
    void dieAndRevive() {
        for (int i = 0; i < 600 && !layer->m_reliveBox; ++i) step();
        ASSERT_NE(layer->m_reliveBox, nullptr) << "the hero died and the revive is offered";
        release(Control::right);
        layer->m_coinCount = 1500;
        layer->relifeCompleteCallBack(nullptr, 0);
        ASSERT_TRUE(layer->m_isActive);
    }
    // Standing still on the ground (row 11's top, 40 px) at the revive, and
    // still there, alive, when the 3 s of blinking are over.
    void expectASecondChance(float leftOf) {
        EXPECT_FLOAT_EQ(hero->position().y, 40);
        EXPECT_LT(hero->position().x, leftOf);
        EXPECT_EQ(layer->m_velocityX, 0);
        EXPECT_EQ(layer->m_velocityY, 0);
        EXPECT_FALSE(layer->m_inAir);
        EXPECT_EQ(hero->m_jumpsLeft, 2);
        EXPECT_TRUE(hero->getIsSafeTime());
        const eng::Vec2 revivedAt = hero->position();
        step(200);
        EXPECT_FALSE(hero->isHeroDied());
        EXPECT_EQ(layer->m_reliveBox, nullptr) << "no second death";
        EXPECT_EQ(hero->position(), revivedAt);
        EXPECT_FALSE(hero->getIsSafeTime()) << "the blinking is over after 3 s";
    }
};

TEST_F(Revive, AfterAPitTheHeroStandsStillBeforeThePit) {
    auto rows = groundMap(30);
    for (int c = 6; c <= 9; ++c) rows[11][c] = '.';
    writeMap("Level1.tmx", rows);
    startLevel();
    press(Control::right);
    dieAndRevive();
    expectASecondChance(6 * 40);
}

TEST_F(Revive, AfterFallingFromALadderOverAPitTheHeroIsBackOnTheGroundNotInMidAir) {
    auto rows = groundMap(30);
    for (int c = 6; c <= 14; ++c) rows[11][c] = '.';
    writeMap("Level1.tmx", rows, {{"gadget", "ladderLR", 9, 10, {{"ladderDis", "200"}, {"LorR", "0"}}}});
    startLevel();
    CCGadget& l = *layer->m_map->m_gadgets.at(0);
    for (int i = 0; i < 200 && l.position().x > 250; ++i) step();
    press(Control::right);
    for (int i = 0; i < 100 && !hero->isGadgetable(); ++i) step();
    ASSERT_TRUE(hero->isGadgetable()) << "the hero steps onto the ladder";
    // Walks on off the ladder's far end, into the pit.
    dieAndRevive();
    expectASecondChance(6 * 40);
}

TEST_F(Revive, HurtOnTheFirstFrameTheHeroComesBackWhereItWasBornNotAtTheMapsCorner) {
    CCGlobal::getGlobalInstance()->m_relivePoint = {0, 0};   // what an earlier level left
    writeMap("Level1.tmx", groundMap(30));
    startLevel();
    hero->setHeroDie(true);
    dieAndRevive();
    EXPECT_EQ(hero->position().x, layer->m_map->getHeroBirthPos().x);
    expectASecondChance(3 * 40);
}

}  // namespace
