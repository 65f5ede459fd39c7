// The map's contact pass between the hero and the enemies.
#include "game/enemies/CCEnemy.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"

namespace {

constexpr float kStompBounceSpeed = 2.5f;   // px per frame upward after a stomp
constexpr const char* kStompSound = "sounds/enemydie_leg.ogg";

}  // namespace

void CCGameMap::enemyVSHero() {
    CCHero* hero = CCHero::getHeroInstance();
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    if (!hero || !layer) return;
    // Counted once: enemies added during the pass wait for the next frame.
    const std::size_t count = m_enemies.size();
    for (std::size_t i = 0; i < count && i < m_enemies.size(); ++i) {
        const eng::Ptr<CCEnemy> enemy = m_enemies[i];
        if (enemy->getEnemyState() != stateActive) continue;
        switch (enemy->checkCollisionWithHero()) {
        case contactAddLife:
            enemy->forKilledByHero();
            hero->changeForGotAddLifeMushroom();
            break;
        case contactGrowth:
            enemy->forKilledByHero();
            hero->changeForGotMushroom();
            break;
        case contactStomp:
            layer->m_velocityY = kStompBounceSpeed;
            layer->setInAir(true);
            enemy->forKilledByHero();
            playGameEffect(kStompSound);
            break;
        case contactHurt:
            if (!hero->getIsSafeTime()) hero->changeForGotEnemy();
            break;
        default: break;
        }
    }
}
