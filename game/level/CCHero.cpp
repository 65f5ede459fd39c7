/*
 * Turns input, pickups and hits into the hero's body, facing and skeleton animation. The body type
 * lives both in m_bodyType and in CCGlobal: pickups and hits write the two together, and the throw
 * passes the global one to setHeroState. Direction changes go through setHeroState, which ignores
 * them for a dead hero or when no direction is held. Timed effects such as the safe period, the
 * throw and the trap death start here and end in callbacks that reset what they changed.
 */
#include "game/level/CCHero.h"

#include <algorithm>

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedValues.h"
#include "game/level/CCGameLayer.h"
#include "game/level/GameSound.h"
#include "game/level/FrameOrder.h"

namespace {

CCHero* _heroInstance = nullptr;

// One row per selectable character. The small body's animations and the throw have names of their
// own in each skeleton, while the normal and fire bodies use the shared names below.
struct Character {
    const char* skeleton;
    const char* atlas;
    const char* smallIdle;
    const char* smallWalk;
    const char* throwing;
    bool fastThrow;   // the throw plays at double speed
};
constexpr Character kCharacters[] = {
    {"spine/xiaohuang.json", "spine/xiaohuang.atlas", "huxi1", "walk1", "rengft", false},
    {"spine/lameizi.json", "spine/lameizi.atlas", "huxi", "walk", "rengchangmao", true},
    {"spine/yuanren.json", "spine/yuanren.atlas", "huxi1", "walk", "rengshitou", true},
};

constexpr const char* kNormalIdle = "huxi2";
constexpr const char* kFireIdle = "huxi3";
constexpr const char* kNormalWalk = "walk2";
constexpr const char* kFireWalk = "walk3";
constexpr const char* kDie = "die";

// Timings, in seconds.
constexpr float kGrowSafeTime = 1.0f;
constexpr int kGrowBlinks = 5;
constexpr float kHurtSafeTime = 3.0f;
constexpr float kBossHurtSafeTime = 1.5f;
constexpr int kHurtBlinks = 15;
constexpr int kBossHurtBlinks = 8;
constexpr float kThrowTime = 0.5f;
constexpr float kFastThrowTimeScale = 2.0f;
constexpr float kDieRise = 32, kDieRiseTime = 0.6f, kDiePause = 0.2f;
constexpr float kLabelRiseTime = 0.5f;
constexpr float kLabelFontSize = 20;
// With three markers, two hits leave two and then one; the third hit finds fewer than two and
// kills, with one marker still unspent.
constexpr int kHitMarkersToSurvive = 2;

constexpr const char* kSafeTimeKey = "heroSafeTime";

// Out-of-range selections are clamped, so 0 gives the first row and 7 the third, and the table is
// never read outside its bounds.
const Character& character(int selectedMan) {
    return kCharacters[std::clamp(selectedMan, 1, 3) - 1];
}

bool eitherDirectionHeld() {
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    return layer && (layer->m_leftHeld || layer->m_rightHeld);
}

// The locked camera serves as the sign of a boss fight; without a game layer the answer is no.
bool inBossFight() {
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    return layer && layer->m_cameraLocked;
}

}  // namespace

// The most recently constructed hero is the one getHeroInstance hands out.
CCHero::CCHero() { _heroInstance = this; }

CCHero::~CCHero() {
    // The safe-time callback captures this, so it must not outlive the hero.
    unscheduleAllCallbacks();
    m_hitMarkers.clear();
}

CCHero* CCHero::getHeroInstance() { return _heroInstance; }

// The returned hero is autoreleased, so the caller has to add it to a parent or retain it to keep
// it.
CCHero* CCHero::create() {
    CCHero* hero = new CCHero();
    if (!hero->heroInit()) {
        delete hero;
        return nullptr;
    }
    hero->autorelease();
    return hero;
}

bool CCHero::heroInit() {
    m_selectedMan = saved::number(savedKeys::selectedMan);
    const Character& c = character(m_selectedMan);
    m_skeleton = eng::SkeletonNode::create(c.skeleton, c.atlas);
    // A skeleton that fails to load does not fail the init; the methods that use m_skeleton test
    // it first.
    if (m_skeleton) {
        // Anchors the skeleton at the middle of its bottom edge, so mirroring it turns the hero in
        // place.
        m_skeleton->setAnchorPoint({0.5f, 0});
        m_skeleton->scheduleUpdate(frameOrder::kHeroAnimation);
        addChild(m_skeleton);
    }
    m_state = dirStandRight;
    setContentSize(m_currentSize);
    return true;
}

void CCHero::onEnter() { eng::Node::onEnter(); }
void CCHero::onExit() { eng::Node::onExit(); }

// --- skeleton ---------------------------------------------------------------------------

void CCHero::playAction(const char* name, bool loop) {
    if (m_skeleton) {
        // Without this reset, bones and slots the new animation does not key would keep the pose
        // of the previous one.
        m_skeleton->setToSetupPose();
        m_skeleton->setAnimation(0, name, loop);
    }
    ENG_LOG_DEBUG("playAction:%s", name);
}

void CCHero::flipLeft() {
    if (m_skeleton) m_skeleton->setScaleX(-1);
}

void CCHero::flipRight() {
    if (m_skeleton) m_skeleton->setScaleX(1);
}

// Uses 0 for left and 1 for right; any other m_face leaves the mirroring as it is.
void CCHero::applyFacing() {
    if (m_face == 0) flipLeft();
    else if (m_face == 1) flipRight();
}

void CCHero::setTimeScale(float scale) {
    if (m_skeleton) m_skeleton->setTimeScale(scale);
}

float CCHero::timeScale() const { return m_skeleton ? m_skeleton->timeScale() : 1.0f; }

const char* CCHero::idleAnimation() const {
    switch (m_bodyType) {
    case bodyNormal: return kNormalIdle;
    case bodyFire: return kFireIdle;
    default: return character(m_selectedMan).smallIdle;
    }
}

const char* CCHero::walkAnimation() const {
    switch (m_bodyType) {
    case bodyNormal: return kNormalWalk;
    case bodyFire: return kFireWalk;
    default: return character(m_selectedMan).smallWalk;
    }
}

const char* CCHero::throwAnimation() const { return character(m_selectedMan).throwing; }

// --- state and body -------------------------------------------------------------------------

void CCHero::setHeroState(heroDirection state, BodyType body, int force) {
    if (m_isDied) return;
    // A nonzero force skips this repeat test but not the other two. The body argument is only
    // compared here; the animations below go by m_bodyType.
    if (force == 0 && state == m_state && body == m_bodyType) return;
    // With no direction held, m_state and m_previousState stay untouched too, so a call from a
    // standing hero has no effect.
    if (!eitherDirectionHeld()) return;
    m_previousState = m_state;
    m_state = state;
    // The fire body's own walk counts only while it can throw.
    const bool normal = m_bodyType == bodyNormal, small = m_bodyType == bodySmall;
    const bool fire = m_bodyType == bodyFire && m_bulletable;
    switch (state) {
    case dirWalkLeft:
        // In the air only m_face changes; the running animation and the mirroring stay as they
        // are.
        if (!m_inAir && (normal || small || fire)) {
            flipLeft();
            playAction(fire ? kFireWalk : walkAnimation(), true);
        }
        m_face = 0;
        break;
    case dirWalkRight:
        if (!m_inAir && (normal || small || fire)) {
            if (m_skeleton && m_skeleton->scaleX() == -1) flipRight();
            playAction(fire ? kFireWalk : walkAnimation(), true);
        }
        m_face = 1;
        break;
    case dirJumpLeft: m_face = 0; break;
    case dirJumpRight: m_face = 1; break;
    // The standing states start the walk animation, since a direction is known to be held by now.
    // Unlike the walking cases, they do not test m_inAir.
    case dirStandRight:
        if (normal || small || fire) {
            flipRight();
            playAction(fire ? kFireWalk : walkAnimation(), true);
        }
        m_face = 1;
        break;
    case dirStandLeft:
        if (normal || small || fire) {
            playAction(fire ? kFireWalk : walkAnimation(), true);
            flipLeft();
        }
        m_face = 0;
        break;
    // Other states, dirFire among them, are just recorded; their caller starts the animation.
    default: break;
    }
}

// Sets the size and the idle animation that go with a body, but leaves CCGlobal to the caller. The
// fire body switches throwing on, while the normal body leaves m_bulletable as it was.
void CCHero::setBodyType(BodyType type) {
    m_bodyType = type;
    switch (type) {
    case bodySmall:
        m_currentSize = m_smallSize;
        playAction(character(m_selectedMan).smallIdle, true);
        break;
    case bodyFire:
        m_currentSize = m_normalSize;
        m_bulletable = true;
        playAction(kFireIdle, true);
        break;
    case bodyNormal:
        m_currentSize = m_normalSize;
        playAction(kNormalIdle, true);
        break;
    }
    setContentSize(m_currentSize);
}

void CCHero::setHeroTypeForSmall() {
    setBodyType(bodySmall);
    // Throwing is lost with the big body, so growing again gives the plain normal idle rather than
    // the fire one.
    m_bulletable = false;
    playAction(character(m_selectedMan).smallIdle, true);
    applyFacing();
}

void CCHero::setHeroTypeForNormal() {
    setBodyType(bodyNormal);
    applyFacing();
    // Replaces the idle that setBodyType has just started, because a normal body that can still
    // throw shows the fire look.
    playAction(m_bulletable ? kFireIdle : kNormalIdle, true);
}

// --- what happens to the hero ------------------------------------------------------------------

void CCHero::setSafeTime(bool safe) {
    // Drops a pending expiry, so the value set here lasts until something else changes it.
    unschedule(kSafeTimeKey);
    m_safeTime = safe;
}

// The newest call decides the end, even if that is sooner: a mushroom taken 0.5 s into a 3 s hurt
// period replaces it with 1 s, ending protection 1.5 s after the hit.
void CCHero::safeFor(float seconds) {
    m_safeTime = true;
    unschedule(kSafeTimeKey);
    scheduleOnce(kSafeTimeKey, [this](float) { reSetSafeTime(); }, seconds);
}

void CCHero::blink(float seconds, int times) { runAction(eng::Blink::create(seconds, unsigned(times))); }

// Each mushroom moves the hero one step, from small to normal or from normal to fire. A fire hero
// gets just the sound and the state refresh.
void CCHero::changeForGotMushroom() {
    playGameEffect("sounds/changebody.mp3");
    CCGlobal* global = CCGlobal::getGlobalInstance();
    if (m_bodyType == bodyNormal) {
        // The content size needs no change here, as setBodyType gives the normal and fire bodies
        // the same one.
        m_bulletable = true;
        global->setCurrentHeroType(bodyFire);
        m_bodyType = bodyFire;
        playAction(kFireIdle, true);
        applyFacing();
    } else if (m_bodyType == bodySmall) {
        safeFor(kGrowSafeTime);
        global->setCurrentHeroType(bodyNormal);
        m_bodyType = bodyNormal;
        setHeroTypeForNormal();
        blink(kGrowSafeTime, kGrowBlinks);
    }
    // Forced because neither state nor body differs from the stored one by now. If a direction is
    // held, the walk replaces the idle started above.
    setHeroState(m_state, m_bodyType, 1);
}

void CCHero::changeForGotAddLifeMushroom() {
    playGameEffect("sounds/lifeadd.mp3");
    CCGlobal::getGlobalInstance()->lifeNumPlusOne();
    eng::LabelTTF* label = eng::LabelTTF::create("UP1!", "Arial", kLabelFontSize, {},
                                                 eng::TextHAlign::Center, eng::TextVAlign::Top);
    m_labelUp = label;
    label->setPosition(0, 0);
    addChild(label);
    const float h = contentSize().height;
    // The label ends half the hero's height above its start; for a 64 px hero that is 32 px, on a
    // 64 px arc.
    label->runAction(eng::Sequence::create({
        eng::JumpBy::create(kLabelRiseTime, {0, h / 2}, h, 1),
        eng::CallFunc::create([this](eng::Node* rising) { clearLabelUp(rising); }),
    }));
}

void CCHero::clearLabelUp(eng::Node* label) {
    if (!label) return;
    // An older label may finish after a newer one has appeared, so the member is cleared only when
    // it is this label.
    if (m_labelUp == label) m_labelUp = nullptr;
    label->removeFromParent(true);
}

// Does not test the safe time itself; enemyVSHero does so before calling. Outside a boss fight a
// small hero dies and any bigger one drops straight to small. In a boss fight the body stays and
// hit markers are spent instead.
void CCHero::changeForGotEnemy() {
    const bool bossFight = inBossFight();
    const float t = bossFight ? kBossHurtSafeTime : kHurtSafeTime;
    if (!bossFight) {
        if (m_bodyType == bodySmall) {
            setHeroDie(true);
            return;
        }
        safeFor(t);
        playGameEffect("sounds/changesmall.wav");
        CCGlobal::getGlobalInstance()->setCurrentHeroType(bodySmall);
        m_bodyType = bodySmall;
        setHeroTypeForSmall();
        blink(t, kHurtBlinks);
        return;
    }
    safeFor(t);
    if (int(m_hitMarkers.size()) < kHitMarkersToSurvive) {
        setHeroDie(true);
        return;
    }
    eng::Sprite* marker = m_hitMarkers.back();
    m_hitMarkers.pop_back();
    marker->removeFromParent(true);
    blink(t, kBossHurtBlinks);
}

// Only sets flags and the global body type, leaving m_bodyType and the animation alone. Passing
// false revives the hero and also forgets a trap death.
void CCHero::setHeroDie(bool died) {
    m_isDied = died;
    if (!died) m_fellToDeath = false;
    CCGlobal::getGlobalInstance()->setCurrentHeroType(bodySmall);
}

void CCHero::fireAction() {
    // While a direction is held, this saves the current state in m_previousState for
    // reSetStateForFired to restore.
    setHeroState(dirFire, CCGlobal::getGlobalInstance()->getCurrentHeroType(), 0);
    if (m_face == 0 || m_face == 1) {
        applyFacing();
        playAction(throwAnimation(), false);
        if (character(m_selectedMan).fastThrow) setTimeScale(kFastThrowTimeScale);
    }
    if (m_skeleton) {
        // Ends the throw after 0.5 s of real time; at double speed that covers 1 s of the
        // animation.
        m_skeleton->runAction(eng::Sequence::create({
            eng::DelayTime::create(kThrowTime),
            eng::CallFunc::create([this] { reSetStateForFired(); }),
        }));
    }
}

void CCHero::reSetStateForFired() {
    setHeroState(m_previousState, CCGlobal::getGlobalInstance()->getCurrentHeroType(), 0);
    // Otherwise the animations that follow the throw would keep running at double speed.
    if (character(m_selectedMan).fastThrow) setTimeScale(1.0f);
    playAction(idleAnimation(), true);
}

// Rises 32 px, pauses and sinks back, 1.4 s in all, before reSetNonVisible is called. A fire hero
// makes the same movement without the die animation.
void CCHero::dieForTrap() {
    m_fellToDeath = true;
    if (m_bodyType == bodyNormal || m_bodyType == bodySmall) playAction(kDie, false);
    runAction(eng::Sequence::create({
        eng::MoveBy::create(kDieRiseTime, {0, kDieRise}),
        eng::DelayTime::create(kDiePause),
        eng::MoveBy::create(kDieRiseTime, {0, -kDieRise}),
        eng::CallFunc::create([this] { reSetNonVisible(); }),
    }));
}

void CCHero::showDefeat() {
    // After a trap death the die animation is not started a second time.
    if (!m_fellToDeath) playAction(kDie, false);
}

// A fire body keeps whatever animation it is playing.
void CCHero::reSetForSuccess() {
    if (m_bodyType == bodyNormal) playAction(m_bulletable ? kFireIdle : kNormalIdle, true);
    else if (m_bodyType == bodySmall) playAction(character(m_selectedMan).smallIdle, true);
}
