/*
 * Moves a released item by a fixed step each frame and tests it against the hero with two pairs of
 * boxes. The constructor sets the item active at once, and launchEnemy starts the per-frame
 * update. checkCollisionWithHero only reports a contact; the state changes in forKilledByHero,
 * after which both the update and the contact test do nothing.
 */
#include "game/enemies/CCPowerUp.h"

#include "engine/actions/Visibility.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/level/CCHero.h"

namespace {

constexpr const char* kFramesPicture = "Mushroom0.png";
constexpr eng::Rect kHitAndDeathFrame{56, 0, 28, 28};   // px of the picture

// Contact boxes, px from the hero's and the item's feet.
constexpr float kHeroBodyInset = 2, kHeroBodyLift = 3, kHeroBodyShrink = 4;
constexpr float kHeroFeetReachLeft = 3, kHeroFeetNarrowing = 6, kHeroFeetHeight = 4;
constexpr float kItemBodyInset = 1, kItemBodyShorter = 6;
constexpr float kItemHeadReachLeft = 2, kItemHeadNarrowing = 4, kItemHeadBelowTop = 4, kItemHeadHeight = 6;

}  // namespace

CCPowerUp::CCPowerUp(EnemyType type, const char* picture, eng::Size size, float step) {
    m_enemyType = type;
    m_enemyState = stateActive;
    m_faceRight = 1;
    m_bodySize = size;
    m_moveOffset = step;
    makeBody(picture, {0, 0, size.width, size.height});
    m_hitFrame = frameOf(kFramesPicture, kHitAndDeathFrame);
    m_deadFrameLeft = frameOf(kFramesPicture, kHitAndDeathFrame);
    m_deadFrameRight = frameOf(kFramesPicture, kHitAndDeathFrame);
}

void CCPowerUp::launchEnemy() { scheduleUpdate(updatePhase()); }

void CCPowerUp::update(float) {
    if (m_enemyState != stateActive) return;
    setPosition(position() + eng::Vec2(m_moveOffset, m_jumpOffset));
    // The wall and floor checks come after the move, so they judge the item's new place.
    enemyCollistionH();
    enemyCollistionV();
}

int CCPowerUp::checkCollisionWithHero() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero || m_enemyState == stateDead) return contactNone;
    const eng::Vec2 h = hero->position(), m = position();
    const eng::Size hs = hero->contentSize();
    const float mw = m_bodySize.width, mh = m_bodySize.height;
    // For a 35 x 29 item with its feet at y = 0, the body box covers heights 0 to 23 and the head
    // band 25 to 31, so the band sticks out 2 px above the picture.
    const eng::Rect heroBody(h.x - hs.width / 2 + kHeroBodyInset, h.y + kHeroBodyLift, hs.width - kHeroBodyShrink,
                             hs.height - kHeroBodyShrink);
    const eng::Rect heroFeet(h.x - hs.width / 2 - kHeroFeetReachLeft, h.y, hs.width - kHeroFeetNarrowing,
                             kHeroFeetHeight);
    const eng::Rect itemBody(m.x - mw / 2 + kItemBodyInset, m.y, mw - 2 * kItemBodyInset, mh - kItemBodyShorter);
    const eng::Rect itemHead(m.x - mw / 2 - kItemHeadReachLeft, m.y + mh - kItemHeadBelowTop,
                             mw - kItemHeadNarrowing, kItemHeadHeight);
    if (heroFeet.intersects(itemHead) || heroBody.intersects(itemBody)) return eatenContact();
    return contactNone;
}

void CCPowerUp::forKilledByHero() {
    m_enemyState = stateDead;
    if (m_enemyBody) m_enemyBody->stopAllActions();
    stopAllActions();
    unscheduleUpdate();
    // Run after stopAllActions, which would otherwise drop it.
    runAction(eng::Hide::create());
}
