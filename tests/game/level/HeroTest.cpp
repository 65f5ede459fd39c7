// The hero's states, bodies, safe time and the one-up labels.
#include "LevelTest.h"
#include "TextMap.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"

namespace {

class Hero : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        std::vector<std::string> rows(12, std::string(30, '.'));
        rows[10][5] = 'B';
        rows[11] = std::string(30, '#');
        writeMap("Level1.tmx", rows);
        startLevel();
    }
    // Counts exact matches of the path among the recorded effects; music is recorded under another
    // kind and is left out.
    int effectCount(const std::string& path) {
        const auto effects = audio().paths(eng::AudioCall::Kind::PlayEffect);
        return int(std::count(effects.begin(), effects.end(), path));
    }
};

TEST_F(Hero, StateChangesNeedAHeldDirectionAndANewStateOrForce) {
    hero->setHeroState(dirWalkLeft, bodySmall, 1);
    EXPECT_EQ(hero->getHeroState(), dirStandRight) << "no direction held: nothing changes";
    // The flag is set by hand rather than with a finger, so no frame runs in between that could
    // change the state by itself.
    layer->m_leftHeld = true;
    hero->setHeroState(dirWalkLeft, bodySmall, 0);
    EXPECT_EQ(hero->getHeroState(), dirWalkLeft);
    EXPECT_EQ(hero->m_face, 0);
    EXPECT_EQ(hero->m_previousState, dirStandRight);
    // The current state reads the same whether the call was ignored or applied, so the previous
    // state tells them apart: applying it again copies dirWalkLeft into it.
    hero->setHeroState(dirWalkLeft, bodySmall, 0);
    EXPECT_EQ(hero->m_previousState, dirStandRight) << "the same state without force is ignored";
    hero->setHeroState(dirWalkLeft, bodySmall, 1);
    EXPECT_EQ(hero->m_previousState, dirWalkLeft) << "force re-applies it";
}

TEST_F(Hero, MushroomsGrowSmallToNormalToFireAndNoFurther) {
    hero->changeForGotMushroom();
    EXPECT_EQ(hero->getCurrentBodyType(), bodyNormal);
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentHeroType(), bodyNormal);
    EXPECT_TRUE(hero->getIsSafeTime());
    // One second is 60 frames; the extra frame keeps the check off the exact boundary.
    step(61);
    EXPECT_FALSE(hero->getIsSafeTime()) << "safe for 1 s after growing";
    hero->changeForGotMushroom();
    EXPECT_EQ(hero->getCurrentBodyType(), bodyFire);
    EXPECT_TRUE(hero->isBulletable());
    hero->changeForGotMushroom();
    EXPECT_EQ(hero->getCurrentBodyType(), bodyFire);
    // Three sounds for two changes of body: the last mushroom is still heard though the hero is
    // already at bodyFire.
    EXPECT_EQ(effectCount("sounds/changebody.mp3"), 3);
    EXPECT_EQ(hero->getCurrentSize(), eng::Size(42, 75)) << "every body has the same box";
}

TEST_F(Hero, AnEnemyShrinksABigHeroAndKillsASmallOne) {
    hero->setBodyType(bodyFire);
    // A hit takes bodyFire straight to bodySmall, without stopping at bodyNormal.
    hero->changeForGotEnemy();
    EXPECT_EQ(hero->getCurrentBodyType(), bodySmall);
    EXPECT_FALSE(hero->isBulletable());
    EXPECT_TRUE(hero->getIsSafeTime());
    EXPECT_EQ(effectCount("sounds/changesmall.wav"), 1);
    // Three seconds are 180 frames, so the checks stand at 179 and 181, one on either side of the
    // end.
    step(179);
    EXPECT_TRUE(hero->getIsSafeTime());
    step(2);
    EXPECT_FALSE(hero->getIsSafeTime()) << "safe for 3 s";
    hero->changeForGotEnemy();
    EXPECT_TRUE(hero->isHeroDied());
}

TEST_F(Hero, InABossFightTheFirstHitCostsAMarkerAndTheSecondKills) {
    // The locked camera is what makes this a boss fight for the hero. The arena walk is not run
    // here, so the two markers it would leave are made by hand.
    layer->m_cameraLocked = true;
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* marker = eng::Sprite::create();
        hero->addChild(marker);
        hero->m_hitMarkers.push_back(marker);
    }
    hero->changeForGotEnemy();
    EXPECT_EQ(hero->m_hitMarkers.size(), 1u);
    EXPECT_FALSE(hero->isHeroDied());
    step(91);
    EXPECT_FALSE(hero->getIsSafeTime()) << "safe for 1.5 s in a boss fight";
    // The safe time has to be over before this hit. It kills with one marker still in the list, so
    // two markers do not mean two spare hits.
    hero->changeForGotEnemy();
    EXPECT_TRUE(hero->isHeroDied());
}

TEST_F(Hero, TwoOneUpsShowTwoLabelsThatLeaveWhenTheirOwnRiseEnds) {
    // The fixture does not reset the number of lives, so the test compares against the count it
    // starts with.
    const int lives = CCGlobal::getGlobalInstance()->getCurrentLifeNum();
    auto labels = [this] {
        int n = 0;
        // The hero can have other children, such as hit markers, so the labels are picked out by
        // type.
        for (eng::Node* child : hero->children()) n += dynamic_cast<eng::LabelTTF*>(child) != nullptr;
        return n;
    };
    hero->changeForGotAddLifeMushroom();
    step(15);
    hero->changeForGotAddLifeMushroom();
    EXPECT_EQ(labels(), 2);
    EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentLifeNum(), lives + 2);
    // The first label is now 31 frames old and the second 16. After 15 more frames the second
    // reaches 31 and goes too, which shows that each label is removed by its own rise and not by
    // the other's.
    step(16);
    EXPECT_EQ(labels(), 1) << "the first label's rise ended";
    step(15);
    EXPECT_EQ(labels(), 0);
    EXPECT_EQ(hero->m_labelUp, nullptr);
}

}  // namespace
