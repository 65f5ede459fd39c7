// CCEnemyDarkCloud: a cloud that starts following the hero once he is less
// than 30 px left of it (or anywhere right of it), jumps over his head, and
// is dragged along behind him while he walks (see DarkClouds.h). While it
// hangs exactly over him it darkens and drops a bolt at once, then every
// 1.5 s and a frame. It gives up (dies and leaves the map) 1200 px after it
// began following. Stomping it bounces the hero and leaves it unharmed.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SpriteFrame.h"
#include "game/enemies/CCEnemy.h"

class CCEnemyDarkCloud : public CCEnemy {
public:
    static constexpr float kStrikeInterval = 1.5f;   // s
    static constexpr float kGiveUpDistance = 1200;   // px followed before it gives up

    // `delay` is read from the map and not used; `style` 0 to 2 picks the
    // size and look (others read as 0).
    static CCEnemyDarkCloud* create(float delay, int style);

    void launchEnemy() override;
    void update(float dt) override;
    void forKilledByHero() override {}
    void forKilledByBullet() override {}

    void addLighting();
    void Lighting() { addLighting(); }
    void reSetNormal();

    bool isFollowing() const { return m_following; }
    // Following and awake: the clouds the level drags along with the hero.
    bool isChasing() const { return m_following && m_enemyState == stateActive; }
    float m_strikeTimer = 0;   // s since the last strike while over the hero

private:
    explicit CCEnemyDarkCloud(int style);

    int m_style;
    eng::Ptr<eng::SpriteFrame> m_normalFrame, m_darkFrame;
    bool m_following = false;
    eng::Vec2 m_followStart;
};
