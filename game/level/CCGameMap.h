// CCGameMap: one level's map, a TMX tile map plus everything built from it.
//
// It names the tile layers by role, tells what kind of tile lies at a cell,
// converts between map pixels and cells, creates the enemies, ladders and
// markers of the "objects" group, runs the per-frame contact checks, drops
// the bridge of a generic-boss level and pauses or resumes everything on the
// map. The most recently made map is reached through getGameMap().
//
// Units: map pixels with y up from the map's bottom; cells as (column, row)
// with row 0 at the top, held in points of floats.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileMapLayer.h"
#include "game/app/GameTypes.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/TileType.h"

namespace eng {
class Sprite;
class SpriteFrame;
}  // namespace eng
class CCBullet;
class CCGadget;
class CCItem;

class CCGameMap : public eng::TileMap {
public:
    // --- creation and access -----------------------------------------------------------
    // The map of a TMX asset, set up; nullptr (logged) when the file cannot be loaded.
    static CCGameMap* create(const char* file);
    static CCGameMap* getGameMap();
    ~CCGameMap() override;

    // --- cells and tiles ---------------------------------------------------------------------
    eng::Vec2 positionToTileCoord(eng::Vec2 p) const;
    // The bottom-left corner of a cell, in map pixels.
    eng::Vec2 tilecoordToPosition(eng::Vec2 cell) const;
    TileType tileTypeforPos(eng::Vec2 cell) const;
    eng::Vec2 getHeroBirthPos() const { return m_birthPos; }
    // The "blockType" a block tile carries in its tile set.
    enum BlockKind { blockCoin = 1, blockBrick = 2, blockExtraLife = 5 };
    // The block at the cell is the hidden extra-life block.
    bool isTileCoordEqualFive(eng::Vec2 cell) const;
    // The "blockType" of the block tile at the cell, 0 when it has none.
    int blockTypeAt(eng::Vec2 cell) const;
    // Whether the cell holds a tile of `layer`.
    static bool hasTile(eng::TileMapLayer* layer, eng::Vec2 cell);

    // --- setting up --------------------------------------------------------------------------
    void extraInit();
    void initObjects();
    void launchEnemyInMap();
    void launchGadgetInMap();

    // --- running -------------------------------------------------------------------------------
    void update(float dt) override;
    void initBridgeArray();
    // The one factory for what bosses throw and what other enemies spawn: the
    // object of `type` (with the facing `a`, variant `b` and drop distance `x`
    // its kind takes) listed,
    // placed at `position`, added and launched; nullptr for other types.
    CCEnemy* createNewBulletForBoss(eng::Vec2 position, EnemyType type, int a, int b, float x);
    // A boss's minion of kind `a` facing `b` appears at `pos` (map pixels).
    void randomShowEnemy(int a, eng::Vec2 pos, int b);
    void pauseGameMap();
    void resumeGameMap();
    // Takes every dead enemy out of the enemy list (last to first); the
    // nodes stay children of the map, hidden.
    void purgeDeadEnemies();
    // Enemies in the list that are not dead.
    int liveEnemyCount() const;

    // --- blocks (CCGameMapBlocks.cpp) -----------------------------------------------------
    // A head bump on the block at `cell` by a hero of `body`: a brick breaks
    // or shakes, a coin block pays out once, the hidden extra-life block
    // (when `kind` is 5 and `addLifeHit` is not yet 1) releases its one-up
    // and sets `addLifeHit`. Returns the "blockType" (0 when none).
    int breakBlock(eng::Vec2 cell, BodyType body, int& addLifeHit, int kind, bool);
    void showBlockJump(eng::Vec2 cell);
    void showBlockBroken(eng::Vec2 cell);
    void showJumpUpBlinkCoin(eng::Vec2 cell);
    // The growth reward for `body` and the hero's character; the one-up.
    void showNewMushroom(eng::Vec2 cell, BodyType body);
    void showAddLifeMushroom(eng::Vec2 cell);
    bool itemCoordArrayContains(eng::Vec2 cell) const;
    bool mushroomPointContains(eng::Vec2 cell) const;
    void deleteOneMushPointFromArray(eng::Vec2 cell);
    // The spent look on the block of `item` (its coin point), or on `cell`
    // when there is no item.
    void resetCoinBlockTexture(CCItem* item, eng::Vec2 cell);
    void clearItem(eng::Node* node);

    // --- ladders (CCGameMapLadders.cpp) ---------------------------------------------------
    // Whether the hero's feet band meets a moving ladder (the first in the
    // list); if so writes the height to stand at, remembers the ladder as
    // m_currentGadget and marks the hero as on it. The point is not used.
    bool isHeroInGadget(eng::Vec2, float& standY);

    // --- filled by the bullets, enemies and bosses code ----------------------------------------
    void createNewBullet();
    void enemyVSHero();
    void bulletVSEnemy();

    // --- fields --------------------------------------------------------------------------------
    eng::Size m_tileSize, m_mapSize;   // pixels per tile; tiles across and down
    eng::TileMapLayer* m_cloudLayer = nullptr;
    eng::TileMapLayer* m_blockLayer = nullptr;
    eng::TileMapLayer* m_pipeLayer = nullptr;
    eng::TileMapLayer* m_landLayer = nullptr;
    eng::TileMapLayer* m_trapLayer = nullptr;
    eng::TileMapLayer* m_coinLayer = nullptr;
    eng::TileMapLayer* m_flagpoleLayer = nullptr;
    const eng::TmxObjectGroup* m_objectGroup = nullptr;
    eng::Vec2 m_flagPoint, m_finalPoint;
    bool m_hasGenericBoss = false, m_hasSkeletonBoss = false;
    eng::Vec2 m_bossStartPos, m_bossEndPos;
    std::vector<eng::Vec2> m_rewardPoints;
    // Every enemy, every live hero bullet and every ladder, all children of
    // the map. The lists hold a reference: a node taken out of the map stays
    // alive while it is listed, until the purge or its own removal drops it.
    std::vector<eng::Ptr<CCEnemy>> m_enemies;
    std::vector<eng::Ptr<CCBullet>> m_bullets;
    std::vector<eng::Ptr<CCGadget>> m_gadgets;
    CCGadget* m_currentGadget = nullptr;   // one of m_gadgets
    eng::Ptr<eng::SpriteFrame> m_usedBlockFrame;
    std::vector<eng::Vec2> m_usedItemCoords;
    // Fragments of the bricks breaking now; each break takes its own four
    // off the list and the scene when their jump ends.
    std::vector<eng::Ptr<eng::Sprite>> m_brickFragments;
    eng::Vec2 m_lastItemCoord;        // cell of the last reward released
    eng::Ptr<CCItem> m_blinkCoin;     // the coin item in flight
    eng::Ptr<CCEnemy> m_rewardMushroom, m_addLifeMushroom;   // the last reward and one-up made
    eng::Vec2 m_birthPos;
    eng::Vec2 m_bridgeStart;
    int m_bridgeLength = 0;
    bool m_bridgeFallen = false;
    eng::Ptr<CCEnemy> m_genericBoss;
    eng::Ptr<CCEnemy> m_skeletonBoss;   // kept after its death, for its health
    eng::Sprite* m_bossSign = nullptr;
    eng::Ptr<CCEnemy> m_bossChild;

protected:
    CCGameMap();

private:
    struct LevelObject;
    void addLevelObject(const LevelObject& object);
    // Adds a reward at the block's centre and lifts it onto the block.
    void riseOutOfBlock(CCEnemy* reward, eng::Vec2 cell);
};
