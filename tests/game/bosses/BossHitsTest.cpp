// A skeleton boss's health bar, the hits that wear it down, its death and
// the level passed after it; steps of an attack left pending at its death.
#include <gtest/gtest.h>

#include <algorithm>

#include "BossFight.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/enemies/CCBossProjectile.h"
#include "game/enemies/CCEnemyBossWater.h"
#include "game/enemies/CCSkeletonBoss.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

using Kind = eng::AudioCall::Kind;

class BossHits : public BossFight {};

TEST_F(BossHits, FiveSegmentsShrinkFromTheRightAndTheFifthHitKills) {
    startBossLevel(3);
    // Fatal, because the loop below indexes five segments.
    ASSERT_EQ(boss->m_bloodBars.size(), 5u);
    // The segments stand 14 px apart, from -35 to 21.
    const float xs[] = {-35, -21, -7, 7, 21};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(boss->m_bloodBars[i]->position().x, xs[i]);
        EXPECT_FLOAT_EQ(boss->m_bloodBars[i]->position().y, 80 + 18) << "18 px above the 80 px body";
    }
    for (int hit = 1; hit <= 4; ++hit) {
        // Fetched before the hit, which takes the segment out of the list.
        eng::Sprite* rightmost = boss->m_bloodBars.back();
        boss->forKilledByBullet();
        EXPECT_EQ(boss->m_blood, 5 - hit);
        EXPECT_EQ(boss->m_bloodBars.size(), std::size_t(5 - hit));
        EXPECT_EQ(rightmost->parent(), nullptr) << "hit " << hit << " takes the rightmost segment";
        EXPECT_NE(boss->getEnemyState(), stateDead);
    }
    boss->forKilledByBullet();
    EXPECT_EQ(boss->m_blood, 0);
    EXPECT_TRUE(boss->m_bloodBars.empty());
    EXPECT_EQ(boss->getEnemyState(), stateDead);
    EXPECT_TRUE(boss->isVisible()) << "a beaten boss stays on screen for its death";
}

TEST_F(BossHits, DeathStopsTheMusicBlinksAndPassesTheLevelAfterFourPointThreeSeconds) {
    startBossLevel(1);
    // Forgets the calls made while the level started, so the one StopMusic counted below belongs
    // to the death.
    audio().clear();
    // Leaves one point of blood, so a single hit is enough to kill.
    boss->m_blood = 1;
    boss->forKilledByBullet();
    EXPECT_TRUE(hero->getIsSafeTime());
    EXPECT_EQ(audio().paths(Kind::StopMusic).size(), 1u);
    const auto effects = audio().paths(Kind::PlayEffect);
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/bossdie.wav"), effects.end());
    EXPECT_EQ(boss->m_skeleton->currentAnimation(), "die");

    // Still for 1.0 s, five blinks over 1.5 s, hidden, passed 1.8 s later.
    step(59);
    EXPECT_TRUE(boss->isVisible());
    step(90 + 1);
    EXPECT_FALSE(boss->isVisible()) << "hidden at 2.5 s";
    // Hidden but still in the scene; it is removed only when the level passes.
    EXPECT_NE(boss->parent(), nullptr);
    step(258 - 150 - 2);
    EXPECT_FALSE(layer->m_passed);
    step(2);
    EXPECT_TRUE(layer->m_passed) << "passed at 4.3 s";
    EXPECT_EQ(boss->parent(), nullptr) << "and the boss is gone";
}

TEST_F(BossHits, TheHeroStaysSafeAfterTheDeathEvenWhenAHitsSafeTimeWasRunning) {
    startBossLevel(2);
    layer->m_cameraLocked = true;   // in the fight, with both hit markers
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* marker = eng::Sprite::create();
        hero->addChild(marker);
        hero->m_hitMarkers.push_back(marker);
    }
    // The hit's safe time begins half a second before the death, so it is still running when the
    // boss dies. The 3 s wait leaves it time to end, and only the safety given by the death can
    // still hold.
    hero->changeForGotEnemy();
    seconds(0.5f);
    boss->m_blood = 1;
    boss->forKilledByBullet();
    seconds(3.0f);
    EXPECT_TRUE(hero->getIsSafeTime()) << "the hit's safe time ending does not end the boss's";
}

TEST_F(BossHits, ADeadBossNeitherBreathesAfterAPendingThrowNorPicksMovesWhenResumed) {
    startBossLevel(3);   // the tortoise: it throws at 0.8 s, lets go at 1.1 s
    boss->attackFire();
    // 0.9 s lies between the throw and the release, so the boss dies with the release pending. The
    // 0.5 s after the death reach 1.4 s, past the moment it was due.
    seconds(0.9f);
    CCBossProjectile* fire = boss->m_currentFire;
    ASSERT_NE(fire, nullptr);
    boss->m_blood = 1;
    boss->forKilledByBullet();
    seconds(0.5f);
    EXPECT_EQ(boss->m_skeleton->currentAnimation(), "die") << "the pending release does not play \"huxi\"";
    EXPECT_FALSE(boss->m_actionReady);
    // Resuming and raising the ready flag would let a living boss pick a move, so only its death
    // can hold it still here.
    boss->resumeEnemy();
    boss->m_actionReady = true;
    seconds(0.5f);
    EXPECT_EQ(boss->getMoveOffset(), 0) << "no selector on a dead boss";
    EXPECT_EQ(boss->m_skeleton->currentAnimation(), "die");
}

TEST_F(BossHits, ARollWoundUpBeforeTheDeathNeverStarts) {
    startBossLevel(3);
    placeHero({1900, 80});
    boss->attackSpecial();
    // The boss dies 0.5 s into a wind-up of 0.8 s, and the next 0.6 s carry the clock past the
    // point where the roll would begin.
    seconds(0.5f);
    boss->m_blood = 1;
    boss->forKilledByBullet();
    seconds(0.6f);
    EXPECT_EQ(boss->getMoveOffset(), 0);
    EXPECT_NE(boss->m_actionMode, CCSkeletonBoss::kRolling);
}

TEST_F(BossHits, TheWaterBossesMarkerGoesEvenWhenItDiesMidStrike) {
    startBossLevel(4);
    auto* water = dynamic_cast<CCEnemyBossWater*>(boss);
    ASSERT_NE(water, nullptr);
    placeHero({1900, 80});
    water->attackSpecial();
    // A Ptr of the test's own keeps the marker alive after the boss drops it, so its parent can
    // still be asked for.
    const eng::Ptr<eng::Sprite> marker = water->m_strikeMarker;
    ASSERT_NE(marker, nullptr);
    // At 1 s the marker still follows the hero and no light has fallen. Five more seconds outlast
    // the whole attack, which takes about 5.5 s, so any step left pending would have shown.
    seconds(1.0f);
    water->m_blood = 1;
    water->forKilledByBullet();
    seconds(5.0f);
    EXPECT_EQ(marker->parent(), nullptr);
    EXPECT_EQ(live(enemyBossWaterFire1), 0) << "no ground light from a dead boss";
    EXPECT_EQ(water->m_skeleton->currentAnimation(), "die");
}

}  // namespace
