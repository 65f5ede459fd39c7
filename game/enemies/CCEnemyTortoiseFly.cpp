/*
 * Moves the flyer with a repeating action instead of a per-frame step. The constructor picks a row
 * of the kind table for the pictures, body size and flying animation. Launching marks it active
 * and starts two endless loops, the wing animation on the body and the vertical travel on the
 * node.
 */
#include "game/enemies/CCEnemyTortoiseFly.h"

#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "game/level/AnimationType.h"

namespace {

struct FlyKind {
    const char* picture;
    const char* deadPicture;
    eng::Size body;
    AnimationType flying;
};
constexpr FlyKind kKinds[] = {
    {"fly0.png", "fly0die.png", {52, 28}, aniFly0},
    {"fly1.png", "fly1die.png", {52, 40}, aniFly1},
    {"fly2.png", "fly2die.png", {49, 35}, aniFly2},
};
constexpr int kKindCount = int(sizeof kKinds / sizeof kKinds[0]);

constexpr float kLegTime = 2.0f;   // s down, and the same up

}  // namespace

CCEnemyTortoiseFly* CCEnemyTortoiseFly::create(int flyDis, int worldType) {
    auto* flyer = new CCEnemyTortoiseFly(flyDis, worldType);
    flyer->autorelease();
    return flyer;
}

CCEnemyTortoiseFly::CCEnemyTortoiseFly(int flyDis, int worldType) : m_flyDis(float(flyDis)) {
    m_enemyType = enemyTortoiseFly;
    // The kind indexes kKinds, so a number outside 0 to 2 falls back to kind 0: both 3 and -1 give
    // 0.
    m_worldType = worldType >= 0 && worldType < kKindCount ? worldType : 0;
    const FlyKind& kind = kKinds[m_worldType];
    m_bodySize = kind.body;
    const eng::Rect frame({0, 0}, kind.body);
    makeBody(kind.picture, frame);
    m_hitFrame = frameOf(kind.picture, frame);
    m_deadFrameLeft = frameOf(kind.deadPicture, frame);
    m_deadFrameRight = m_deadFrameLeft;
}

void CCEnemyTortoiseFly::launchEnemy() {
    m_enemyState = stateActive;
    animateBodyForever(kKinds[m_worldType].flying);
    // The distance is read here once, so a later setFlyDis() does not alter a running flight. With
    // 100 px it moves 50 px per second.
    runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(kLegTime, {0, -m_flyDis}),
                                                               eng::MoveBy::create(kLegTime, {0, m_flyDis}))));
}
