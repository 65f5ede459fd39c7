// The four on-screen controls: their touch zones and how fingers press and
// release them.
#include "LevelTest.h"
#include "TextMap.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"

namespace {

// Builds the plain level these tests play on: 12 rows of 40 cells, solid along the bottom row,
// with the B cell directly above it. The fixture writes this map and button pictures of known
// size, then starts the level. Tests send touches or control presses, step the game so that the
// layer takes them in, and read its held flags, zones and last step.
std::vector<std::string> flatGround() {
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows[10][5] = 'B';
    rows[11] = std::string(40, '#');
    return rows;
}

class Controls : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The pictures must exist before the level starts, and their sizes fix the numbers in the
        // zone test: the 98 and 82 pixel squares become the jump and fire zones.
        writePicture("leftright.png", 100, 60);
        writePicture("walk_Jump_p.png", 98, 98);
        writePicture("walk_Shoot_p.png", 82, 82);
        writeMap("Level1.tmx", flatGround());
        startLevel();
    }
};

TEST_F(Controls, ZonesAreMeasuredFromTheButtonPictures) {
    const float w = eng::Director::instance().winSize().width;
    const ControlZones z = layer->controlZones();
    // The two walk zones share the edge at x = 115.5 with no gap, and the right one ends at 115.5
    // + 139.5 = 255.
    EXPECT_EQ(z.zone(Control::left), eng::Rect(0, 0, 115.5f, 260));
    EXPECT_EQ(z.zone(Control::right), eng::Rect(115.5f, 0, 139.5f, 260));
    // The zone is the picture's own square around its centre: half of 98 is 49, so it starts 49
    // left of and below (w - 73, 56). Fire does the same with half of 82.
    EXPECT_EQ(z.zone(Control::jump), eng::Rect(w - 73 - 49, 56 - 49, 98, 98));
    EXPECT_EQ(z.zone(Control::fire), eng::Rect(w - 194 - 41, 48 - 41, 82, 82));
}

TEST_F(Controls, AWiderWindowMovesTheRightHandControlsAndTheirZonesWithItsEdge) {
    const ControlZones before = layer->controlZones();
    const eng::Vec2 jumpPictureBefore = layer->m_jumpPicture->position();
    const eng::Size wider(eng::Director::instance().winSize().width + 200, 480);
    // The scene is told of the new size directly, with no step before the zones are read again, so
    // the layout has to follow at once.
    eng::Director::instance().runningScene()->notifyVisibleSizeChanged(wider);

    const ControlZones after = layer->controlZones();
    EXPECT_EQ(after.zone(Control::left), before.zone(Control::left));
    EXPECT_EQ(after.zone(Control::right), before.zone(Control::right));
    for (Control c : {Control::jump, Control::fire}) {
        EXPECT_NEAR(after.zone(c).origin.x, before.zone(c).origin.x + 200, 1e-3);
        EXPECT_EQ(after.zone(c).origin.y, before.zone(c).origin.y);
        EXPECT_EQ(after.zone(c).size, before.zone(c).size);
    }
    // The picture must shift by the same 200 as its zone, or players would press beside the button
    // they see.
    EXPECT_NEAR(layer->m_jumpPicture->position().x, jumpPictureBefore.x + 200, 1e-3);
}

TEST_F(Controls, ATouchFarAboveTheWalkPicturesStillWalks) {
    // Just inside the right zone's far corner, which lies at (255, 260).
    touch(eng::TouchPhase::Began, 1, {250, 255});
    step();
    EXPECT_TRUE(layer->m_rightHeld);
    EXPECT_FLOAT_EQ(layer->m_lastStep.x, 3.0f);
    // x = 50 is within the left zone, but y = 265 is 5 above its top.
    touch(eng::TouchPhase::Began, 2, {50, 265});
    step();
    EXPECT_FALSE(layer->m_leftHeld) << "above the zone";
}

TEST_F(Controls, AFingerSlidFromLeftToRightTurnsTheHeroRight) {
    touch(eng::TouchPhase::Began, 1, {50, 50});
    step();
    ASSERT_TRUE(layer->m_leftHeld);
    // The same finger id crosses x = 115.5 without lifting, so one move has to release left and
    // press right.
    touch(eng::TouchPhase::Moved, 1, {200, 50});
    step();
    EXPECT_FALSE(layer->m_leftHeld);
    EXPECT_TRUE(layer->m_rightHeld);
    EXPECT_EQ(layer->m_hero->m_face, 1);
    touch(eng::TouchPhase::Ended, 1, {200, 50});
    step();
    EXPECT_FALSE(layer->m_rightHeld);
}

TEST_F(Controls, AControlHeldByARestingFingerStaysHeldWhileOtherFingersMoveAndLift) {
    touch(eng::TouchPhase::Began, 1, {50, 50});
    // This point is outside all four zones, so finger 2 holds nothing and its moves must not
    // disturb finger 1.
    touch(eng::TouchPhase::Began, 2, {400, 300});
    step();
    ASSERT_TRUE(layer->m_leftHeld);
    touch(eng::TouchPhase::Moved, 2, {410, 300});
    step();
    EXPECT_TRUE(layer->m_leftHeld) << "the resting finger still holds it";
    // A second finger on the same arrow lifts: the first still holds it.
    touch(eng::TouchPhase::Began, 3, {60, 60});
    step();
    touch(eng::TouchPhase::Ended, 3, {60, 60});
    step();
    EXPECT_TRUE(layer->m_leftHeld);
    touch(eng::TouchPhase::Ended, 1, {50, 50});
    step();
    EXPECT_FALSE(layer->m_leftHeld);
}

TEST_F(Controls, LiftingTheJumpFingerLatchesTheJumpAndOnTheGroundClearsTheBuildUp) {
    press(Control::right);
    step(10);
    // Ten steps of walking build up speed first; without that the later checks on the build-up
    // would prove nothing.
    ASSERT_GT(layer->m_walkAccel, 0);
    press(Control::jump);
    step();
    release(Control::jump);
    step();
    EXPECT_TRUE(layer->m_jumpLatched);
    EXPECT_GT(layer->m_walkAccel, 0) << "in the air the build-up stays";
    // Waits for the landing, with a limit of 100 steps so that a hero who never lands cannot hang
    // the test.
    for (int i = 0; i < 100 && layer->m_inAir; ++i) step();
    // Press and release both come before a single step, so the jump is lifted while the hero is
    // still on the ground. Right stays held, and the step falls back to 3.0, the same as a first
    // walking step.
    press(Control::jump);
    release(Control::jump);
    step();
    EXPECT_FLOAT_EQ(layer->m_lastStep.x, 3.0f) << "on the ground the build-up starts over";
}

TEST_F(Controls, AllKeyUpReleasesEveryControl) {
    for (Control c : {Control::left, Control::right, Control::jump, Control::fire}) press(c);
    step();
    layer->allKeyUp();
    // Checked without a step in between: the call itself must clear the flags and restore the
    // normal pictures.
    EXPECT_FALSE(layer->m_leftHeld || layer->m_rightHeld || layer->m_jumpHeld || layer->m_fireHeld);
    EXPECT_TRUE(layer->m_leftPicture->isFrameDisplayed(layer->m_leftNormal));
    EXPECT_TRUE(layer->m_firePicture->isFrameDisplayed(layer->m_fireNormal));
}

}  // namespace
