#include "game/level/CCBullet.h"

#include <algorithm>

#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

namespace {

constexpr float kStartAboveFeet = 20;   // px
constexpr float kStartAhead = 5;        // px

}  // namespace

CCBullet::CCBullet() {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return;
    const eng::Vec2 h = hero->position();
    if (hero->m_face == 0) m_startPos = {h.x - kStartAhead, h.y + kStartAboveFeet};
    else if (hero->m_face == 1)
        m_startPos = {h.x + hero->contentSize().width / 2 + kStartAhead, h.y + kStartAboveFeet};
}

eng::Rect CCBullet::getBulletRect() const {
    const eng::Vec2 p = position();
    return {p.x - m_bodySize.width / 2, p.y, m_bodySize.width, m_bodySize.height};
}

void CCBullet::bulletDestroy() {
    // Alive to the end of the frame, whoever held it: this may run in its own update.
    retain();
    autorelease();
    setVisible(false);
    if (CCGameMap* map = CCGameMap::getGameMap())
        std::erase_if(map->m_bullets, [this](const eng::Ptr<CCBullet>& b) { return b.get() == this; });
    removeFromParent(true);
}
