// The level's side of the dark clouds: which ones follow the hero, and
// dragging them along with his step (LevelObjects.h).
//
// A walking hero pulls each following cloud by his own step less the lag,
// which grows by 0.08 px per frame up to 1 px, so the cloud trails just
// behind him and never hangs exactly over him. When he stops, the clouds
// glide over him in 0.4 s (overshooting a little) and so strike.
#include <cmath>
#include <vector>

#include "engine/actions/Ease.h"
#include "engine/actions/Move.h"
#include "game/enemies/CCEnemyDarkCloud.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/LevelObjects.h"

namespace {

constexpr float kCatchUpTime = 0.4f;   // s

// The chasing clouds, the map's list walked from its end.
std::vector<CCEnemyDarkCloud*> chasingClouds(CCGameMap& map) {
    std::vector<CCEnemyDarkCloud*> clouds;
    for (std::size_t i = map.m_enemies.size(); i-- > 0;) {
        CCEnemy* enemy = map.m_enemies[i];
        if (enemy->getEnemyType() != enemyDarkCloud) continue;
        auto* cloud = static_cast<CCEnemyDarkCloud*>(enemy);
        if (cloud->isChasing()) clouds.push_back(cloud);
    }
    return clouds;
}

}  // namespace

int activeDarkCloudCount(CCGameMap& map) { return int(chasingClouds(map).size()); }

void setDarkCloudPosition(CCGameMap& map, float dx) {
    CCGameLayer* layer = CCGameLayer::getLayerInstance();
    const CCHero* hero = CCHero::getHeroInstance();
    if (!layer || !hero) return;
    const float hx = hero->position().x;
    for (CCEnemyDarkCloud* cloud : chasingClouds(map)) {
        if (dx > 0) {
            dx -= layer->m_darkCloudLag;
            layer->m_cloudCatchUpStarted = false;
        } else if (dx < 0) {
            dx += layer->m_darkCloudLag;
            layer->m_cloudCatchUpStarted = false;
        }
        if (dx == 0 && !layer->m_cloudCatchUpStarted) {
            cloud->m_strikeTimer = 0;
            layer->m_cloudCatchUpStarted = true;
            cloud->runAction(
                eng::EaseBackOut::create(eng::MoveBy::create(kCatchUpTime, {hx - cloud->position().x, 0})));
            continue;
        }
        cloud->setPosition(cloud->position().x + dx, cloud->position().y);
        if (cloud->position().x == hx) layer->m_darkCloudLag = 0;
    }
}
