// Rewards out of blocks: the growth reward by body and character rising onto
// its block, eating it with each body, and the hidden block's one-up.
#include <algorithm>

#include "LevelTest.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/app/LocalDataUtils.h"
#include "game/enemies/CCEnemy.h"
#include "game/enemies/CCRewardMushroom.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

constexpr int kRiseFrames = 24;   // 0.4 s

// A coin block hiding a reward two cells above the born hero's head, on a
// platform of blocks so that a walking reward has room on its top.
std::vector<std::string> rewardBlockAbove() {
    // The reward block is in column 2, straight above the birth point, and plain blocks fill
    // columns 3 to 7. The platform therefore ends at x = 320.
    std::vector<std::string> rows(12, std::string(30, '.'));
    rows[10][2] = 'B';
    rows[8] = "..?=====......................";
    rows[11] = std::string(30, '#');
    return rows;
}
// Lies in the same cell as the '?' block, column 2 and row 8. This object is what makes the block
// give a reward instead of coins.
const TextMapObject kReward{"mushroom", "MushroomReward", 2, 8, {}};

class Rewards : public LevelTest {
protected:
    // Counts the plays of exactly this path among the recorded effect calls.
    int effects(const char* path) {
        const auto played = audio().paths(eng::AudioCall::Kind::PlayEffect);
        return int(std::count(played.begin(), played.end(), path));
    }
    // Holds jump until the map lists a used block, for at most 30 frames. It reports nothing when
    // no block was hit, so callers check the reward pointer themselves.
    void bump() {
        press(Control::jump);
        for (int i = 0; i < 30 && layer->m_map->m_usedItemCoords.empty(); ++i) step();
        release(Control::jump);
    }
    CCEnemy* reward() { return layer->m_map->m_rewardMushroom; }
    // Puts a fresh growth reward right where the hero stands.
    void rewardAtHero(eng::Vec2 offset) {
        // Does by hand what a bumped block would bring about: the reward is a child of the map, is
        // listed with the enemies, is launched, and is the one reward() returns. The offset is
        // from the hero's position, so a negative y puts the reward below him.
        CCRewardMushroom* r = CCRewardMushroom::create("Tools.png", {0, 0, 35, 22}, 1);
        r->setPosition(hero->position() + offset);
        layer->m_map->addChild(r, 7);
        layer->m_map->m_enemies.emplace_back(r);
        r->launchEnemy();
        layer->m_map->m_rewardMushroom = r;
    }
};

TEST_F(Rewards, TheRewardRisesOntoItsBlockAndAHatWalksOff) {
    writeMap("Level1.tmx", rewardBlockAbove(), {kReward});
    startLevel();
    bump();
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(effects("sounds/mushroomcome.ogg"), 1);
    EXPECT_EQ(effects("sounds/coin_colect.mp3"), 0) << "no coins from a reward block";
    EXPECT_TRUE(layer->m_map->m_rewardPoints.empty()) << "the reward point is used";
    EXPECT_TRUE(layer->m_map->m_blockLayer->tileAt(2, 8)->isFrameDisplayed(layer->m_map->m_usedBlockFrame));
    // The block spans y 120 to 160: the reward starts in its middle, rises
    // a tile, and drops onto the block's top.
    const float blockTop = 160, blockMiddle = 100;
    // A range and not an exact height, because the reward may already have risen a little when
    // bump() returns. Row 8 of 12 has its bottom at 3 * 40 = 120, so its middle is 140; column 2
    // spans x 80 to 120, with its middle at 100.
    EXPECT_GE(reward()->position().y, 140);
    EXPECT_LT(reward()->position().y, blockTop);
    EXPECT_FLOAT_EQ(reward()->position().x, blockMiddle);
    // The 24 frames of the rise, then 30 more for the drop to the block's top and the first steps
    // of the walk.
    step(kRiseFrames + 30);
    EXPECT_FLOAT_EQ(reward()->position().y, blockTop) << "on the block's top";
    EXPECT_GT(reward()->position().x, blockMiddle);
    // At 0.6 a frame, 30 frames of walking cover 18, and the bound of 18.6 leaves one step to
    // spare. A larger shift would mean the collision code had moved the reward sideways.
    EXPECT_LT(reward()->position().x, blockMiddle + 0.6f * 31) << "not pushed out of the block's side";
    const float x = reward()->position().x;
    step(60);
    EXPECT_FLOAT_EQ(reward()->position().y, blockTop) << "walking along the platform";
    EXPECT_NEAR(reward()->position().x, x + 0.6f * 60, 0.01);
    EXPECT_EQ(reward()->getEnemyState(), stateActive);
}

// The small body gets a reward that walks at 0.6 a frame, while the larger bodies get one that
// stands still. The character changes the size of the reward.
TEST_F(Rewards, TheRewardSuitsTheBodyAndTheCharacter) {
    struct Case { BodyType body; int character; eng::Size size; float step; };
    const Case cases[] = {
        {bodySmall, 1, {35, 29}, 0.6f},  {bodySmall, 2, {35, 21}, 0.6f},  {bodySmall, 3, {35, 31}, 0.6f},
        {bodyNormal, 1, {35, 22}, 0},    {bodyNormal, 2, {30, 10}, 0},    {bodyFire, 3, {23, 22}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << ", character " << c.character);
        TearDown();
        SetUp();
        // Character and body are set after the fresh SetUp and before the level starts, so the
        // hero is already built with them when the block is bumped.
        LocalDataUtils::saveStringDataToSD("SelectedMan", std::to_string(c.character).c_str());
        CCGlobal::getGlobalInstance()->setCurrentHeroType(c.body);
        writeMap("Level1.tmx", rewardBlockAbove(), {kReward});
        startLevel();
        const int before = int(layer->m_map->m_enemies.size());
        bump();
        ASSERT_NE(reward(), nullptr);
        EXPECT_EQ(reward()->getEnemyType(), enemyMushroom);
        EXPECT_EQ(reward()->getBodySize(), c.size);
        EXPECT_FLOAT_EQ(reward()->getMoveOffset(), c.step);
        EXPECT_EQ(int(layer->m_map->m_enemies.size()), before + 1) << "listed with the enemies";
    }
}

// Small becomes normal, normal becomes fire, and fire stays fire while the reward is still used
// up. Only growing from small starts the safe time.
TEST_F(Rewards, EatingAGrowthRewardGrowsEachBodyOneStep) {
    struct Case { BodyType from, to; bool safe; eng::Vec2 touch; };
    const Case cases[] = {
        {bodySmall, bodyNormal, true, {30, 0}},   // from the side
        {bodyNormal, bodyFire, false, {0, -20}},  // from above
        {bodyFire, bodyFire, false, {30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.from);
        TearDown();
        SetUp();
        CCGlobal::getGlobalInstance()->setCurrentHeroType(c.from);
        writeMap("Level1.tmx", rewardBlockAbove());
        startLevel();
        step(2);
        rewardAtHero(c.touch);
        // One step is enough for the touch, the change of body, the sound and the reward's death.
        step(1);
        EXPECT_EQ(hero->getCurrentBodyType(), c.to);
        EXPECT_EQ(CCGlobal::getGlobalInstance()->getCurrentHeroType(), c.to);
        EXPECT_EQ(hero->isBulletable(), c.to == bodyFire);
        EXPECT_EQ(hero->getIsSafeTime(), c.safe);
        EXPECT_EQ(effects("sounds/changebody.mp3"), 1);
        EXPECT_EQ(reward()->getEnemyState(), stateDead);
        // A dead reward is hidden and leaves the enemy list one frame later. The body is checked
        // again because the hero still stands on the same spot and must not grow twice.
        step(1);
        EXPECT_FALSE(reward()->isVisible());
        EXPECT_EQ(std::count(layer->m_map->m_enemies.begin(), layer->m_map->m_enemies.end(), reward()), 0)
            << "off the enemy list";
        EXPECT_EQ(hero->getCurrentBodyType(), c.to) << "eaten once";
    }
}

TEST_F(Rewards, TheHiddenBlocksOneUpAddsALife) {
    std::vector<std::string> rows = rewardBlockAbove();
    // The hidden block takes the place of the '?' in the same column, so bump() reaches it in the
    // same way. No reward object is passed this time.
    rows[8][2] = 'L';
    writeMap("AdventureLevel3.tmx", rows);
    startLevel(2, 3);
    const int lives = CCGlobal::getGlobalInstance()->m_currentLifeNum;
    bump();
    CCEnemy* oneUp = layer->m_map->m_addLifeMushroom;
    ASSERT_NE(oneUp, nullptr);
    EXPECT_EQ(oneUp->getEnemyType(), enemyAddLifeMushroom);
    EXPECT_EQ(oneUp->getBodySize(), eng::Size(40, 40));
    EXPECT_EQ(effects("sounds/mushroomcome.ogg"), 1);
    // It walks right along the platform and off its end; the hero waits there.
    hero->setPosition(9 * 40, 40);
    // Column 9 starts at x = 360, past the platform's end at 320, so the one-up has to walk off
    // and fall before it can touch the hero. The 900 frames are only an upper limit.
    for (int i = 0; i < 900 && oneUp->getEnemyState() != stateDead; ++i) step();
    EXPECT_EQ(CCGlobal::getGlobalInstance()->m_currentLifeNum, lives + 1);
    EXPECT_EQ(effects("sounds/lifeadd.mp3"), 1);
}

}  // namespace
