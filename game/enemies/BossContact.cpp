/*
 * Builds the hero's box around the middle of his feet and reports whether it meets an attacker's
 * box.
 */
#include "game/enemies/BossContact.h"

#include "game/level/CCHero.h"

namespace {

constexpr float kHeroBoxInset = 2;   // px the hero's box shrinks on every side

}  // namespace

bool heroMeetsBox(const eng::Rect& box) {
    const CCHero* hero = CCHero::getHeroInstance();
    if (!hero) return false;
    const eng::Vec2 h = hero->position();
    const eng::Size hs = hero->contentSize();
    // A 24 x 32 hero at (100, 50) gives x 90 to 110, y 52 to 80.
    const eng::Rect heroBox(h.x - hs.width / 2 + kHeroBoxInset, h.y + kHeroBoxInset, hs.width - 2 * kHeroBoxInset,
                            hs.height - 2 * kHeroBoxInset);
    return heroBox.intersects(box);
}
