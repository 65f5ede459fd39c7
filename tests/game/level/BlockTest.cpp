// Blocks bumped from below: bricks by body, coin blocks paying once, and the
// hidden extra-life block of each challenge level with its saved key.
#include <algorithm>

#include "LevelTest.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/app/LocalDataUtils.h"
#include "game/level/AddLifeKey.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/CCItem.h"

namespace {

// The hero is born at column 2 on the ground; `block` is drawn two cells
// above his head, where a jump bumps it.
std::vector<std::string> blockAbove(char block) {
    std::vector<std::string> rows(12, std::string(30, '.'));
    rows[10][2] = 'B';
    rows[8][2] = block;
    rows[11] = std::string(30, '#');
    return rows;
}
// Column and row, with rows counted from the top as in the text map; it must match the cell that
// blockAbove fills. The ground row fills y 0 to 40, so row 8 spans y 120 to 160.
const eng::Vec2 kBlockCell{2, 8};

class Blocks : public LevelTest {
protected:
    // Counts exact matches of the path among the effects recorded so far, so a second bump adds to
    // the first one's count.
    int effects(const char* path) {
        const auto played = audio().paths(eng::AudioCall::Kind::PlayEffect);
        return int(std::count(played.begin(), played.end(), path));
    }
    // One jump into the block; back on the ground afterwards.
    void bump() {
        // Two frames of holding are enough to reach the block. The 60 frames after the release let
        // him hit it and land, so that the next bump starts from the ground.
        press(Control::jump);
        step(2);
        release(Control::jump);
        step(60);
    }
    // Goes through `layer`, so it is usable only after startLevel, and follows the new level once
    // `layer` is fetched again.
    CCGameMap& map() { return *layer->m_map; }
};

TEST_F(Blocks, ASmallHeroShakesABrickAndABigOneBreaksIt) {
    writeMap("Level1.tmx", blockAbove('X'));
    startLevel();
    bump();
    EXPECT_EQ(map().tileTypeforPos(kBlockCell), tileBlock) << "the brick stays";
    EXPECT_EQ(effects("sounds/blockUnSui.ogg"), 1);
    EXPECT_EQ(effects("sounds/blockSui.ogg"), 0);
    EXPECT_EQ(map().m_blockLayer->tileAt(2, 8)->position(), map().m_blockLayer->positionAt(2, 8))
        << "back in place after its shake";

    // A second level within one test: the pair keeps the calls balanced, as the test framework
    // runs its own TearDown at the end. The body type is set after the fresh SetUp and before
    // startLevel, so that the hero is born big.
    TearDown();
    SetUp();
    CCGlobal::getGlobalInstance()->setCurrentHeroType(bodyNormal);
    writeMap("Level1.tmx", blockAbove('X'));
    startLevel();
    press(Control::jump);
    // Stops in the frame in which the brick breaks, or after 30 frames. A full bump would run on
    // for 60, and the fragments counted below are gone within 20.
    for (int i = 0; i < 30 && map().tileTypeforPos(kBlockCell) == tileBlock; ++i) step();
    EXPECT_EQ(map().tileTypeforPos(kBlockCell), tileNone) << "the cell is empty at once";
    EXPECT_EQ(effects("sounds/blockSui.ogg"), 1);
    EXPECT_EQ(map().m_brickFragments.size(), 4u);
    step(20);
    EXPECT_TRUE(map().m_brickFragments.empty()) << "the fragments are gone when they land";
}

TEST_F(Blocks, EachBrokenBrickClearsOnlyItsOwnFragments) {
    writeMap("Level1.tmx", blockAbove('.'));
    startLevel();
    map().m_blockLayer->setTileGid(9, 5, 5);   // two bricks of the text map's tile set
    map().m_blockLayer->setTileGid(9, 7, 5);
    int addLifeHit = 0;
    // Fragments fly for less than 20 frames. The second brick breaks 10 frames after the first, so
    // after 10 more the first four are gone and the second four are halfway. A clean-up that
    // emptied the whole list would fail here.
    map().breakBlock({5, 5}, bodyNormal, addLifeHit, 5, true);
    step(10);
    map().breakBlock({7, 5}, bodyNormal, addLifeHit, 5, true);
    ASSERT_EQ(map().m_brickFragments.size(), 8u);
    step(10);   // the first four land
    ASSERT_EQ(map().m_brickFragments.size(), 4u);
    // The parent is checked as well as the count: a fragment taken off the map but left in the
    // list would otherwise pass.
    for (const auto& fragment : map().m_brickFragments)
        EXPECT_EQ(fragment->parent(), &map()) << "the second brick's fragments still fly";
    step(10);
    EXPECT_TRUE(map().m_brickFragments.empty());
}

TEST_F(Blocks, ACoinBlockPaysTwoSavedCoinsOnceThenSoundsDull) {
    // Saved before startLevel because the level takes its starting count from there. The loop
    // below waits for that 10 to change, so a level that started from another count would leave it
    // at once and fail the check for 12.
    LocalDataUtils::saveStringDataToSD("COIN", "10");
    writeMap("Level1.tmx", blockAbove('?'));
    startLevel();
    press(Control::jump);
    for (int i = 0; i < 30 && layer->m_coinCount == 10; ++i) step();
    EXPECT_EQ(layer->m_coinCount, 12);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "12") << "saved at once";
    EXPECT_EQ(effects("sounds/coin_colect.mp3"), 1);
    ASSERT_NE(map().m_blinkCoin.get(), nullptr);
    EXPECT_EQ(map().m_blinkCoin->parent(), &map()) << "the coin pops out";
    // The used picture is looked for one frame after the payment.
    step(1);
    EXPECT_TRUE(map().m_blockLayer->tileAt(2, 8)->isFrameDisplayed(map().m_usedBlockFrame)) << "spent look";
    release(Control::jump);
    step(60);
    EXPECT_EQ(map().m_blinkCoin.get(), nullptr) << "the coin item is gone after its jump";

    bump();
    EXPECT_EQ(layer->m_coinCount, 12);
    EXPECT_EQ(LocalDataUtils::getDataFromSD("COIN", "0"), "12");
    EXPECT_EQ(effects("sounds/blockUnSui.ogg"), 1);
    // The second bump must not enter the cell again; it is the record of a spent block.
    EXPECT_EQ(map().m_usedItemCoords.size(), 1u);
}

TEST_F(Blocks, EachChallengeLevelKeepsItsOwnExtraLifeKey) {
    // The first number is the group of four levels, the second the level's own number, except that
    // the last of a group has 4: level 7 gives 2-7, level 8 gives 2-4. These are keys of saved
    // data, so a changed spelling would no longer find what a player has saved.
    const char* expected[] = {"1-1", "1-2", "1-3", "1-4", "2-5", "2-6", "2-7", "2-4",
                              "3-9", "3-10", "3-11", "3-4", "4-13", "4-14", "4-15", "4-4"};
    for (int level = 1; level <= 16; ++level)
        EXPECT_EQ(adventureAddLifeKey(level), std::string("AdventureLevelAddLife:") + expected[level - 1]) << level;
}

TEST_F(Blocks, TheHiddenBlockGivesItsOneUpOnceThenStaysPassable) {
    writeMap("AdventureLevel8.tmx", blockAbove('L'));
    startLevel(2, 8);
    const std::string key = adventureAddLifeKey(8);
    // A missing key returns the given default, which tells "nothing saved yet" apart from the "0"
    // written when the one-up is taken.
    EXPECT_EQ(LocalDataUtils::getDataFromSD(key.c_str(), "absent"), "absent");
    bump();
    EXPECT_EQ(layer->m_addLifeHit, 1);
    EXPECT_EQ(LocalDataUtils::getDataFromSD(key.c_str(), "absent"), "0");
    EXPECT_TRUE(map().m_blockLayer->tileAt(2, 8)->isFrameDisplayed(map().m_usedBlockFrame)) << "shown, spent";
    bump();
    EXPECT_EQ(hero->position().y, 40) << "now solid: the head stops under it";

    // The next attempt: the block is passed through from below.
    eng::Director::instance().replaceScene(CCGameLayer::createScene());
    // The new scene takes over in this step. `layer` and `hero` still point into the old level
    // until they are fetched again, so nothing may use them, or map(), before that.
    step();
    layer = CCGameLayer::getLayerInstance();
    hero = layer->m_hero;
    EXPECT_EQ(layer->m_addLifeHit, 0);
    EXPECT_FALSE(map().m_blockLayer->tileAt(2, 8)->isFrameDisplayed(map().m_usedBlockFrame)) << "unseen";
    press(Control::jump);
    float top = 0;
    // Keeps the highest position of his feet over 40 frames; his height is added below to get the
    // head.
    for (int i = 0; i < 40; ++i, step()) top = std::max(top, hero->position().y);
    EXPECT_GT(top + hero->contentSize().height, map().tilecoordToPosition(kBlockCell).y + 40)
        << "the head rises through the spent block";
    // Passing through must neither rewrite the key nor count as a hit.
    EXPECT_EQ(LocalDataUtils::getDataFromSD(key.c_str(), "absent"), "0");
    EXPECT_EQ(layer->m_addLifeHit, 0);
}

TEST_F(Blocks, TheFirstBumpSeedsOnlyTheFourFirstLevelKeys) {
    writeMap("Level1.tmx", blockAbove('='));
    startLevel();
    // The flag is absent until a bump, so starting the level alone does not seed.
    EXPECT_FALSE(eng::store().contains("_IS_ADDLIFE_LOCK"));
    bump();
    EXPECT_TRUE(eng::store().getBool("_IS_ADDLIFE_LOCK"));
    for (const char* key : {"AdventureLevelAddLife:1-1", "AdventureLevelAddLife:2-1", "AdventureLevelAddLife:3-1",
                            "AdventureLevelAddLife:4-1"})
        EXPECT_EQ(LocalDataUtils::getDataFromSD(key, ""), "1") << key;
    // Starts at 2 because level 1 uses the key 1-1, one of the four just seeded.
    for (int level = 2; level <= 16; ++level)
        EXPECT_FALSE(eng::store().contains(adventureAddLifeKey(level))) << "absent, reads as 1: " << level;
    // Seeding happens once: a taken one-up is not given back.
    LocalDataUtils::saveStringDataToSD(adventureAddLifeKey(1).c_str(), "0");
    // With the flag now set, this bump must leave the "0" alone; seeding again would turn it back
    // into "1".
    bump();
    EXPECT_EQ(LocalDataUtils::getDataFromSD(adventureAddLifeKey(1).c_str(), ""), "0");
}

}  // namespace
