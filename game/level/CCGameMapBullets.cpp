// The hero's shots on the map: making one, and the pass that tests every
// shot in flight against every awake enemy.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/CCBulletCommon.h"
#include "game/level/CCGameMap.h"

namespace {

constexpr int kBulletZ = 7;

// Kinds a shot flies through without touching either side.
bool passedThrough(EnemyType type) {
    return type == enemyFireString || type == enemyBatteryBullet || type == enemyDarkCloud ||
           type == enemyLighting || type == enemyBossFire;
}

// Skeleton bosses: hurt by a shot, which ends there.
bool isSkeletonBoss(EnemyType type) {
    return type == enemyBossTortoise || type == enemyBossWater || type == enemyBossCave ||
           type == enemyBossTree || type == enemyBossMask;
}

bool listed(const std::vector<eng::Ptr<CCBullet>>& bullets, const CCBullet* bullet) {
    return std::any_of(bullets.begin(), bullets.end(), [bullet](const auto& b) { return b.get() == bullet; });
}

}  // namespace

void CCGameMap::createNewBullet() {
    CCBulletCommon* bullet = CCBulletCommon::create();
    if (!bullet) return;
    m_bullets.push_back(bullet);
    bullet->setPosition(bullet->getStartPos());
    addChild(bullet, kBulletZ);
    bullet->launchBullet();
    ENG_LOG_DEBUG("createNewBullet");
}

void CCGameMap::bulletVSEnemy() {
    std::vector<eng::Ptr<CCBullet>> finished;
    // Both lists as they stood when the pass began; a shot destroyed on the
    // way is not visited again.
    const std::vector<eng::Ptr<CCBullet>> bullets = m_bullets;
    const std::size_t enemyCount = m_enemies.size();
    for (const eng::Ptr<CCBullet>& bullet : bullets) {
        if (!listed(m_bullets, bullet)) continue;
        if (bullet->getBulletState() == 1) {
            finished.push_back(bullet);
            continue;
        }
        const eng::Rect r = bullet->getBulletRect();
        for (std::size_t i = 0; i < enemyCount && i < m_enemies.size(); ++i) {
            const eng::Ptr<CCEnemy> enemy = m_enemies[i];
            const EnemyType type = enemy->getEnemyType();
            if (passedThrough(type) || enemy->getEnemyState() != stateActive) continue;
            if (!r.intersects(enemy->getEnemyRect())) continue;
            if (type == enemyBoss) {
                enemy->forKilledByBullet();
            } else if (isSkeletonBoss(type) || type == enemyTortoiseWudiRound) {
                // The invincible tortoise is not told: the shot just ends on it.
                if (type != enemyTortoiseWudiRound) enemy->forKilledByBullet();
                bullet->showBoom();
                finished.push_back(bullet);
            } else {
                bullet->forKilledEnemy();
                enemy->forKilledByBullet();
            }
        }
    }
    for (const eng::Ptr<CCBullet>& bullet : finished) {
        std::erase_if(m_bullets, [&](const eng::Ptr<CCBullet>& b) { return b.get() == bullet.get(); });
        bullet->removeFromParent(true);
    }
}
