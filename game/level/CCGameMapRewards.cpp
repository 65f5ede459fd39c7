// The rewards that rise out of coin blocks and the hidden extra-life block.
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "game/enemies/CCAddLifeMushroom.h"
#include "game/enemies/CCRewardMushroom.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"

namespace {

constexpr int kRewardZ = 7;
constexpr float kRiseTime = 0.4f;   // s to rise one tile out of the block
constexpr const char* kComeSound = "sounds/mushroomcome.ogg";

struct RewardLook {
    const char* picture;
    eng::Rect rect;   // px of the picture
};
// By character (1 to 3): a hat for a small hero, a tool for a big one.
constexpr RewardLook kHats[] = {
    {"hat.png", {0, 0, 35, 29}}, {"hat1.png", {0, 0, 35, 21}}, {"hat2.png", {0, 0, 35, 31}}};
constexpr RewardLook kTools[] = {
    {"Tools.png", {0, 0, 35, 22}}, {"Tools1.png", {0, 0, 30, 10}}, {"Tools2.png", {0, 0, 23, 22}}};
constexpr int kHatWalks = 0, kToolStays = 1;

}  // namespace

// The reward rises from the block's centre to its top. It starts walking
// only when the rise ends: from inside the block its side probes would both
// meet the block and push it out sideways.
void CCGameMap::showNewMushroom(eng::Vec2 cell, BodyType body) {
    playGameEffect(kComeSound);
    const int character = CCHero::getHeroInstance()->m_selectedMan;
    const int index = character >= 1 && character <= 3 ? character - 1 : 0;
    const bool small = body == bodySmall;
    const RewardLook& look = small ? kHats[index] : kTools[index];
    CCRewardMushroom* reward = CCRewardMushroom::create(look.picture, look.rect, small ? kHatWalks : kToolStays);
    m_rewardMushroom = reward;
    riseOutOfBlock(reward, cell);
}

void CCGameMap::showAddLifeMushroom(eng::Vec2 cell) {
    playGameEffect(kComeSound);
    CCAddLifeMushroom* mushroom = CCAddLifeMushroom::create("addLifeMushroomSet.png", {0, 0, 40, 40}, 0);
    m_addLifeMushroom = mushroom;
    riseOutOfBlock(mushroom, cell);
}

void CCGameMap::riseOutOfBlock(CCEnemy* reward, eng::Vec2 cell) {
    reward->setPosition(tilecoordToPosition(cell) + eng::Vec2(m_tileSize.width / 2, m_tileSize.height / 2));
    addChild(reward, kRewardZ);
    m_enemies.emplace_back(reward);
    reward->runAction(eng::Sequence::create(eng::MoveBy::create(kRiseTime, {0, m_tileSize.height}),
                                            eng::CallFunc::create([reward] { reward->launchEnemy(); })));
}
