// What a bumped block does: bricks break under a big hero and shake under a
// small one, coin blocks pay out once (two coins, or the reward their cell
// hides), and a challenge level's hidden block gives its one-up once per save.
#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/level/AddLifeKey.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCItem.h"
#include "game/level/GameSound.h"

namespace {

constexpr int kCoinsPerBlock = 2;
constexpr int kItemZ = 7;   // fragments, coin items and rewards on the map

// A small hero's bump: the brick jumps in place.
constexpr float kShakeTime = 0.2f;              // s
constexpr float kShakeHeightInTiles = 0.5f;

// A big hero's bump: four fragments of the brick fly apart.
constexpr const char* kFragmentPicture = "singleblock.png";
constexpr eng::Rect kFragmentRect{0, 0, 15, 15};   // px of the picture
constexpr float kFragmentTime = 0.3f;              // s
// Only the landing point scales with the map's tile size; the arc height stays in pixels. With 32
// px tiles, {-3, -1, 5} lands 96 px left of the centre and 32 px below it.
struct FragmentFlight {
    float tilesX, tilesY;   // where it lands, in tiles from the block's centre
    float height;           // px
};
constexpr FragmentFlight kFragmentFlights[] = {{-2, 1, 10}, {2, 1, 10}, {-3, -1, 5}, {3, -1, 5}};

// The coin popping out of a coin block.
constexpr float kCoinJumpTime = 0.5f;           // s
constexpr float kCoinJumpHeightInTiles = 1.5f;

constexpr const char* kDullSound = "sounds/blockUnSui.ogg";
constexpr const char* kBreakSound = "sounds/blockSui.ogg";
constexpr const char* kCoinSound = "sounds/coin_colect.mp3";

}  // namespace

// Returns the type the cell had before the bump, so a brick that has just been broken is still
// reported as blockBrick. A bump that changes nothing reports its type too. Both kind and
// addLifeHit matter only to the extra-life case, and addLifeHit is also an output, set to 1 when
// the one-up comes out.
int CCGameMap::breakBlock(eng::Vec2 cell, BodyType body, int& addLifeHit, int kind, bool) {
    seedAddLifeKeysOnce();
    const int type = blockTypeAt(cell);
    switch (type) {
    case blockBrick:
        if (body == bodySmall) {
            showBlockJump(cell);
            playGameEffect(kDullSound);
        } else {
            // Reached by every body except bodySmall, the fire one included. The fragments are
            // sprites of their own, so the tile can go at once without cutting their flight short.
            showBlockBroken(cell);
            m_blockLayer->removeTileAt(int(cell.x), int(cell.y));
        }
        break;
    case blockCoin:
        // A spent block keeps its tile and type, so this list is what tells it from a fresh one.
        if (itemCoordArrayContains(cell)) {
            playGameEffect(kDullSound);
            break;
        }
        // Recorded before the choice below, so the cell is spent whether it pays coins or a
        // reward.
        m_usedItemCoords.push_back(cell);
        // A reward replaces the coins. No coin item exists here, so the picture is changed
        // directly, with nullptr making resetCoinBlockTexture use the cell.
        if (mushroomPointContains(cell)) {
            m_lastItemCoord = cell;
            resetCoinBlockTexture(nullptr, cell);
            showNewMushroom(cell, body);
            deleteOneMushPointFromArray(cell);
        } else {
            playGameEffect(kCoinSound);
            // The block's picture is not changed here because the coin's own action sequence does
            // that as its first step.
            showJumpUpBlinkCoin(cell);
            CCGameLayer::getLayerInstance()->addCoinNumber(kCoinsPerBlock);
        }
        break;
    case blockExtraLife: {
        // The tile alone is not enough: the caller must also pass blockExtraLife as kind, and
        // addLifeHit must not be 1 yet.
        if (kind != blockExtraLife || addLifeHit == 1) break;
        const int level = CCGlobal::getGlobalInstance()->getCurrentAdventureLevel();
        if (itemCoordArrayContains(cell) || addLifeLeft(level) <= 0) break;
        // Setting the level's remaining count to 0 makes the addLifeLeft test above refuse later
        // bumps, even when m_usedItemCoords no longer lists the cell.
        setAddLifeLeft(level, 0);
        m_usedItemCoords.push_back(cell);
        resetCoinBlockTexture(nullptr, cell);
        showAddLifeMushroom(cell);
        addLifeHit = 1;
        break;
    }
    default: break;
    }
    return type;
}

// A zero displacement brings the tile back to where it started; with 32 px tiles it peaks 16 px
// up. Without a layer or a tile nothing moves.
void CCGameMap::showBlockJump(eng::Vec2 cell) {
    eng::Sprite* tile = m_blockLayer ? m_blockLayer->tileAt(int(cell.x), int(cell.y)) : nullptr;
    if (!tile) return;
    tile->runAction(eng::JumpBy::create(kShakeTime, {0, 0}, m_tileSize.height * kShakeHeightInTiles, 1));
}

void CCGameMap::showBlockBroken(eng::Vec2 cell) {
    playGameEffect(kBreakSound);
    const eng::Vec2 centre = tilecoordToPosition(cell) + eng::Vec2(m_tileSize.width / 2, m_tileSize.height / 2);
    std::vector<eng::Sprite*> fragments;
    for (std::size_t i = 0; i < std::size(kFragmentFlights); ++i) {
        eng::Sprite* fragment = eng::Sprite::create(kFragmentPicture, kFragmentRect);
        fragment->setPosition(centre);
        addChild(fragment, kItemZ);
        // The member list holds the fragments of all breaks in flight, while the local vector
        // remembers which ones belong to this break.
        m_brickFragments.emplace_back(fragment);
        fragments.push_back(fragment);
    }
    // When the last of them lands, this break's fragments leave the scene and
    // the list; the fragments of other bricks fly on.
    auto clear = [this, fragments] {
        for (eng::Sprite* fragment : fragments) {
            std::erase_if(m_brickFragments, [fragment](const auto& held) { return held == fragment; });
            fragment->removeFromParent(true);
        }
    };
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        // The loop above made one fragment per table entry in the same order, so one index fits
        // both.
        const FragmentFlight& flight = kFragmentFlights[i];
        const eng::Vec2 landing(flight.tilesX * m_tileSize.width, flight.tilesY * m_tileSize.height);
        eng::FiniteTimeAction* jump = eng::JumpBy::create(kFragmentTime, landing, flight.height, 1);
        // The flights all last kFragmentTime, so a single callback after the last one can clear
        // the whole set.
        if (i + 1 == fragments.size()) fragments[i]->runAction(eng::Sequence::create({jump, eng::CallFunc::create(clear)}));
        else fragments[i]->runAction(jump);
    }
}

void CCGameMap::showJumpUpBlinkCoin(eng::Vec2 cell) {
    CCItem* coin = CCItem::create(itemCoin);
    // Tracks just the newest coin. An older one still in the air finishes by itself, since its
    // callbacks capture their own coin pointer.
    m_blinkCoin = coin;
    coin->setPosition(tilecoordToPosition(cell) + eng::Vec2(m_tileSize.width / 2, m_tileSize.height));
    coin->setVisible(true);
    addChild(coin, kItemZ);
    // Has to be set before the sequence runs, because its first step reads the cell back through
    // getCoinPoint.
    coin->reSetCoinPointFun(cell);
    if (auto* blink = AnimationManager::getInstance()->createAnimate(aniCoinBlink))
        coin->itemSprite()->runAction(blink);
    // The block turns to its used picture, the coin jumps, then it is removed. With 32 px tiles
    // the jump has a 48 px arc and ends 32 px above its start.
    coin->runAction(eng::Sequence::create({
        eng::CallFunc::create([this, coin] { resetCoinBlockTexture(coin, coin->getCoinPoint()); }),
        eng::JumpBy::create(kCoinJumpTime, {0, m_tileSize.height}, m_tileSize.height * kCoinJumpHeightInTiles, 1),
        eng::CallFunc::create([this, coin] { clearItem(coin); }),
    }));
}

bool CCGameMap::itemCoordArrayContains(eng::Vec2 cell) const {
    return std::find(m_usedItemCoords.begin(), m_usedItemCoords.end(), cell) != m_usedItemCoords.end();
}

bool CCGameMap::mushroomPointContains(eng::Vec2 cell) const {
    return std::find(m_rewardPoints.begin(), m_rewardPoints.end(), cell) != m_rewardPoints.end();
}

// Removes the first match only, so a cell listed twice would keep one entry. An unlisted cell
// changes nothing.
void CCGameMap::deleteOneMushPointFromArray(eng::Vec2 cell) {
    auto it = std::find(m_rewardPoints.begin(), m_rewardPoints.end(), cell);
    if (it != m_rewardPoints.end()) m_rewardPoints.erase(it);
}

// When an item is given, its stored coin point decides the block and the cell argument is ignored.
void CCGameMap::resetCoinBlockTexture(CCItem* item, eng::Vec2 cell) {
    const eng::Vec2 block = item ? item->getCoinPoint() : cell;
    eng::Sprite* tile = m_blockLayer ? m_blockLayer->tileAt(int(block.x), int(block.y)) : nullptr;
    if (tile) tile->setSpriteFrame(m_usedBlockFrame);
}

void CCGameMap::clearItem(eng::Node* node) {
    // The comparison keeps a newer coin tracked when an older one finishes.
    if (m_blinkCoin == node) m_blinkCoin.reset();
    node->removeFromParent(true);
}
