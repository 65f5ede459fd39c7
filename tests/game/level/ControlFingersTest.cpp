// Keys and pads press the on-screen controls as fingers would.
#include "LevelTest.h"
#include "TextMap.h"
#include "engine/director/Director.h"
#include "game/level/CCGameLayer.h"
#include "game/level/ControlFingers.h"

namespace {

// Drives a running level through injected keys and reads the result from the layer's held flags. A
// key goes into the director, the ControlFingers object turns it into a finger on a control, and
// the layer sees that finger during a later step. Each test therefore steps the game between
// injecting a key and checking a flag.
class Fingers : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        std::vector<std::string> rows(12, std::string(40, '.'));
        rows[10][5] = 'B';
        rows[11] = std::string(40, '#');
        writeMap("Level1.tmx", rows);
        startLevel();
        fingers.listenToKeys();
    }
    void key(eng::KeyCode k, bool down) { eng::Director::instance().injectKey(k, down); }

    ControlFingers fingers;
};

TEST_F(Fingers, AControlStaysHeldUntilTheLastOfItsKeysIsLetGo) {
    key(eng::KeyCode::Right, true);
    step(2);
    EXPECT_TRUE(layer->m_rightHeld);
    key(eng::KeyCode::D, true);
    // D goes down before Right comes up, so the control has a key on it throughout; letting go of
    // the first key must not lift it.
    key(eng::KeyCode::Right, false);
    step(2);
    EXPECT_TRUE(layer->m_rightHeld) << "D still holds it";
    key(eng::KeyCode::D, false);
    step(2);
    EXPECT_FALSE(layer->m_rightHeld);
}

TEST_F(Fingers, EveryKeyOfAControlPressesIt) {
    // The pointer to member lets one loop check a different flag for each key.
    struct Case { eng::KeyCode key; bool CCGameLayer::*held; };
    const Case cases[] = {
        {eng::KeyCode::Left, &CCGameLayer::m_leftHeld},  {eng::KeyCode::A, &CCGameLayer::m_leftHeld},
        {eng::KeyCode::Right, &CCGameLayer::m_rightHeld}, {eng::KeyCode::D, &CCGameLayer::m_rightHeld},
        {eng::KeyCode::Up, &CCGameLayer::m_jumpHeld},    {eng::KeyCode::W, &CCGameLayer::m_jumpHeld},
        {eng::KeyCode::Space, &CCGameLayer::m_jumpHeld}, {eng::KeyCode::X, &CCGameLayer::m_fireHeld},
        {eng::KeyCode::J, &CCGameLayer::m_fireHeld},     {eng::KeyCode::Ctrl, &CCGameLayer::m_fireHeld},
    };
    for (const Case& c : cases) {
        key(c.key, true);
        step(2);
        EXPECT_TRUE(layer->*c.held) << eng::keyName(c.key);
        // Releasing before the next case matters: with Left still down, the check for A would pass
        // without A doing anything.
        key(c.key, false);
        step(2);
        EXPECT_FALSE(layer->*c.held) << eng::keyName(c.key);
    }
}

TEST_F(Fingers, ScriptedPressesAreReportedInTheFrameTheyLandKeysAreNot) {
    // Zero means nothing was reported, since steps have already run by the time anything is
    // pressed.
    std::uint64_t reported = 0;
    fingers.setObserver({[&](Control, bool, std::uint64_t frame) { reported = frame; }, {}});
    step(3);
    key(eng::KeyCode::Right, true);
    while (!layer->m_rightHeld && eng::Director::instance().frameCount() < 20) step();
    EXPECT_EQ(reported, 0u) << "a key is recorded as the key, not as the finger it gives";
    fingers.press(Control::jump, true, true);
    // One step is enough here, unlike the two the key tests allow.
    step();
    EXPECT_TRUE(layer->m_jumpHeld);
    EXPECT_EQ(reported, eng::Director::instance().frameCount()) << "a scripted press lands in the same tick";
}

}  // namespace
