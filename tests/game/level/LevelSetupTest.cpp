// Building a level: the map per mode and level, the style's background strip
// and music, the camera and the clock.
#include <cstring>

#include "LevelTest.h"
#include "TextMap.h"
#include "engine/director/Director.h"
#include "game/app/CCGlobal.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostTransport.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/HeroMotion.h"

namespace {

// The birth cell and the ground are placed from the bottom up, so a taller map gains sky and the
// hero still starts at y 40. The width must be at least 3, because the birth cell is in column 2.
std::vector<std::string> flatGround(int width, int height = 12) {
    std::vector<std::string> rows(height, std::string(width, '.'));
    rows[height - 2][2] = 'B';
    rows[height - 1] = std::string(width, '#');
    return rows;
}

class LevelSetup : public LevelTest {};

// Mode 1 changes style after every 8 levels and mode 2 after every 4: level 9 gives (9 - 1) / 8 +
// 1 = 2 and level 5 gives (5 - 1) / 4 + 1 = 2. Mode 3 has no such even blocks, as levels 1 and 2
// share style 1 while level 5 is already at style 4.
TEST_F(LevelSetup, ModeAndLevelChooseTheMapAndTheStyle) {
    struct Case { int mode, level; const char* file; int style; };
    const Case cases[] = {
        {1, 1, "Level1.tmx", 1},          {1, 8, "Level8.tmx", 1},
        {1, 9, "Level9.tmx", 2},          {1, 32, "Level32.tmx", 4},
        {2, 4, "AdventureLevel4.tmx", 1}, {2, 5, "AdventureLevel5.tmx", 2},
        {2, 16, "AdventureLevel16.tmx", 4},
        {3, 1, "boss1.tmx", 1},           {3, 2, "boss2.tmx", 1},
        {3, 3, "boss3.tmx", 2},           {3, 5, "boss5.tmx", 4},
    };
    CCGlobal* global = CCGlobal::getGlobalInstance();
    for (const Case& c : cases) {
        // The modes keep separate level numbers. Setting the other two to 1 makes a choice that
        // reads the wrong one show up as level 1.
        global->setCurrentLevel(c.mode == 1 ? c.level : 1);
        global->setCurrentAdventureLevel(c.mode == 2 ? c.level : 1);
        global->setBossLevel(c.mode == 3 ? c.level : 1);
        const auto choice = CCGameLayer::chooseLevel(c.mode);
        EXPECT_STREQ(choice.mapFile, c.file);
        EXPECT_EQ(choice.levelNumber, c.level) << c.file;
        EXPECT_EQ(choice.style, c.style) << c.file;
    }
}

TEST_F(LevelSetup, TheLevelPlaysItsStylesMusicLooping) {
    writeMap("AdventureLevel5.tmx", flatGround(20));
    // Level 5 of mode 2 is the first with style 2, so music picked by level number or left at the
    // first style would not match.
    startLevel(2, 5);
    const auto& calls = audio().calls();
    auto play = std::find_if(calls.begin(), calls.end(),
                             [](const eng::AudioCall& c) { return c.kind == eng::AudioCall::Kind::PlayMusic; });
    ASSERT_NE(play, calls.end());
    EXPECT_EQ(play->path, "sounds/levelstyle2.ogg");
    EXPECT_TRUE(play->loop);
}

TEST_F(LevelSetup, ABuiltLevelTellsTheHostOnce) {
    MemoryHostTransport host;
    // Locals are destroyed in reverse order, so the transport is uninstalled before host goes
    // away, also when an ASSERT leaves the test early. It is installed before startLevel because
    // the message is sent while the level starts.
    struct Installed {
        explicit Installed(HostTransport* t) { setHostTransport(t); }
        ~Installed() { setHostTransport(nullptr); }
    } installed(&host);
    writeMap("Level1.tmx", flatGround(20));
    startLevel();
    step(5);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0], hostMessageJson("gamelayerInit", defaultHostParams()));
}

TEST_F(LevelSetup, TheBackgroundStripCoversTheMapWidth) {
    struct Case { int mapColumns; int copies; };
    // The number of copies is the map width divided by 300, rounded down: 1000 gives 3, 600 gives
    // 2 and 200 gives 0. The first picture is not counted, so 1000 px are covered by 4 pictures,
    // 1200 px.
    for (Case c : {Case{25, 3}, Case{15, 2}, Case{5, 0}}) {   // 1000, 600 and 200 px over 300 px pictures
        TearDown();
        SetUp();
        writePicture("bg/bg1.jpg", 300, 480);
        writeMap("Level1.tmx", flatGround(c.mapColumns));
        startLevel();
        eng::Node* strip = layer->getChildByTag(CCGameLayer::kBackgroundTag);
        ASSERT_NE(strip, nullptr);
        int copies = 0;
        float x = 0;
        // The copies form a chain, each the child of the one before, so their positions are
        // relative and have to be added up to get the last one's offset.
        for (eng::Node* n = strip; !n->children().empty(); n = n->children()[0]) {
            ++copies;
            x += n->children()[0]->position().x;
        }
        EXPECT_EQ(copies, c.copies) << c.mapColumns;
        EXPECT_FLOAT_EQ(x, 300.0f * float(c.copies)) << "each picture starts where the one before ends";
    }
}

TEST_F(LevelSetup, TheViewFollowsTheHeroAndTheControlsStayOnTheScreen) {
    writeMap("Level1.tmx", flatGround(60, 24));   // 2400 x 960 px: taller than the window
    startLevel();
    const eng::Size win = eng::Director::instance().winSize();
    press(Control::right);
    // After 150 frames the hero has walked about 746 px, from x 100 to about 846, so the view has
    // begun to follow.
    step(150);
    const eng::Vec2 h = hero->position();
    ASSERT_GT(h.x, win.width / 2);
    EXPECT_FLOAT_EQ(layer->position().x, win.width / 2 - h.x);
    // The layer slides by the share of the map's height the hero has reached: at y 40 that is
    // -(480 * 40 / 960) = -20.
    EXPECT_FLOAT_EQ(layer->position().y, -(960 - 480) * h.y / 960) << "the proportional vertical slide";
    EXPECT_EQ(layer->position().x, CCGameLayer::mapViewX);
    const eng::Vec2 pauseOnScreen = layer->pauseButtonScreenPosition();
    EXPECT_FLOAT_EQ(pauseOnScreen.x, win.width - 45);
    EXPECT_FLOAT_EQ(pauseOnScreen.y, win.height - 45);
    // The picture moves with the layer, so its screen position is the sum of both. The sum stays
    // at 48 because the picture is shifted against the view.
    const eng::Vec2 leftOnScreen = layer->m_leftPicture->position() + layer->position();
    EXPECT_FLOAT_EQ(leftOnScreen.x, 48);
    EXPECT_FLOAT_EQ(leftOnScreen.y, 48);
}

TEST_F(LevelSetup, TheClockFailsTheLevelOnceAtZeroAndStops) {
    writeMap("Level1.tmx", flatGround(20));
    startLevel();
    layer->m_timeLeft = 2;
    step(2 * 60);
    // Two seconds bring the clock to 0 with the level still running; the failure comes within the
    // second after that.
    EXPECT_EQ(layer->m_timeLeft, 0);
    EXPECT_TRUE(layer->m_isActive);
    step(60);
    EXPECT_FALSE(layer->m_isActive) << "the failure path ran";
    // The key is spelled as it is on purpose of matching the timer's name; a key that names no
    // timer would also read as not scheduled.
    EXPECT_FALSE(layer->isScheduled("timeing")) << "the clock stopped";
    step(180);
    EXPECT_EQ(layer->m_timeLeft, 0);
}

TEST_F(LevelSetup, AMissingMapBuildsNoLevel) {
    // No map is written for level 3. The choice is made by hand and createScene called directly,
    // because startLevel treats a null scene as a failed test.
    CCGlobal::getGlobalInstance()->setCurrentLevel(3);
    CCGlobal::getGlobalInstance()->m_gameMode = 1;
    EXPECT_EQ(CCGameLayer::createScene(), nullptr);
}

}  // namespace
