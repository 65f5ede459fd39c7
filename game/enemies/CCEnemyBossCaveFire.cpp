/*
 * The flame's body, contact box and mirroring are fixed at construction; launchEnemy then loops a
 * two-picture flicker and runs a sequence that slides the flame and takes it away.
 */
#include "game/enemies/CCEnemyBossCaveFire.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Size kBody{60, 36};
constexpr ContactInsets kContact{.left = 10, .bottom = 10, .narrower = 10, .lower = 10};
constexpr float kReach = 140;        // px travelled
constexpr float kLifeTime = 0.5f;    // s, the whole travel
constexpr float kFrameTime = 0.25f;  // s per flicker frame

}  // namespace

CCEnemyBossCaveFire* CCEnemyBossCaveFire::create(int facing, int variant) {
    auto* fire = new CCEnemyBossCaveFire(facing, variant);
    fire->autorelease();
    return fire;
}

CCEnemyBossCaveFire::CCEnemyBossCaveFire(int facing, int variant)
    : CCBossProjectile(enemyBossCaveFire, facing, kBody, kContact), m_variant(variant) {
    setBody(eng::Sprite::createWithSpriteFrameName("caveFire1.png"));
    setScaleX(facing == kBossFacingLeft ? -1.0f : 1.0f);
}

void CCEnemyBossCaveFire::launchEnemy() {
    animateFramesForever("caveFire", 1, 2, kFrameTime);
    // The removal follows the move in one sequence, so the flame covers its whole reach first: 140
    // px in 0.5 s, or 280 px/s, just long enough to show each 0.25 s picture once.
    runAction(eng::Sequence::create(eng::MoveBy::create(kLifeTime, {stepFor(m_fireFacing, kReach), 0}),
                                    eng::CallFunc::create([this] { removeCallBack(this); })));
}
