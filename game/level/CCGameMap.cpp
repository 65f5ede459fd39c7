/*
 * Turns a TMX level file into a running map. create() loads the file, then extraInit() looks up
 * the tile layers, turns the map's objects into enemies, gadgets and marker points, and launches
 * them. Later setup steps read what earlier ones stored, so their order matters. Once running,
 * update() does the contact checks and starts the bridge's fall, while the cell functions answer
 * what lies at a place. The enemy list is shared by launching, pausing, counting and purging.
 */
#include "game/level/CCGameMap.h"

#include <cmath>

#include "engine/actions/Repeat.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TmxReader.h"
#include "game/enemies/CCEnemy.h"
#include "game/level/CCBullet.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGadget.h"
#include "game/level/CCItem.h"
#include "game/level/CCHero.h"
#include "game/level/LevelObjects.h"
#include "game/level/FrameOrder.h"

namespace {

// Set by the constructor to the newest map, and put back by create() when that map fails to
// initialise.
CCGameMap* _gameMap = nullptr;

// The look of a spent coin block.
constexpr const char* kUsedBlockPicture = "block0.png";
constexpr eng::Rect kUsedBlockRect{80, 0, 40, 40};
constexpr const char* kBossSignPicture = "game/bossLeft.png";
constexpr float kBossSignOffsetX = 16;   // px right of the final point

constexpr int kLadderZ = 3;

// Capacities reserved up front, not limits: the vectors still grow past them.
constexpr int kReservedListCapacity = 100;
constexpr int kFragmentCapacity = 4;

}  // namespace

// One map object on its way through addLevelObject(). Both pointers, `object` and
// `info.properties`, lead into the local list in initObjects(), so they are valid only during that
// loop.
struct CCGameMap::LevelObject {
    const eng::TmxObject* object;
    MapObject info;
};

CCGameMap::CCGameMap() {
    _gameMap = this;
    m_rewardPoints.reserve(kReservedListCapacity);
    m_usedItemCoords.reserve(kReservedListCapacity);
    m_brickFragments.reserve(kFragmentCapacity);
    eng::Texture* blocks = eng::TextureCache::instance().addImage(kUsedBlockPicture);
    m_usedBlockFrame = eng::SpriteFrame::create(blocks, kUsedBlockRect);
}

CCGameMap::~CCGameMap() { unscheduleAllCallbacks(); }

CCGameMap* CCGameMap::getGameMap() { return _gameMap; }

CCGameMap* CCGameMap::create(const char* file) {
    eng::TmxMap tmx;
    std::string error;
    if (!eng::loadTmx(file, tmx, error)) {
        ENG_LOG_ERROR("level map %s cannot be played: %s", file, error.c_str());
        return nullptr;
    }
    // Taken before the constructor runs, because the constructor overwrites _gameMap. A file that
    // fails to load returns earlier and leaves _gameMap untouched.
    CCGameMap* previous = _gameMap;
    CCGameMap* map = new CCGameMap();
    if (!map->init(std::move(tmx))) {
        ENG_LOG_ERROR("level map %s cannot be played", file);
        _gameMap = previous;  // the map still in play, if any
        map->release();
        return nullptr;
    }
    map->extraInit();
    map->autorelease();
    return map;
}

// Sizes and layers come first because initObjects() converts positions with them. The boss sign
// needs the flag and the final point that the objects supply, and launching needs the filled
// lists.
void CCGameMap::extraInit() {
    m_bridgeFallen = false;
    m_tileSize = tileSize();
    m_mapSize = mapSize();
    m_cloudLayer = layer("cloud");
    m_blockLayer = layer("block");
    m_pipeLayer = layer("pipe");
    m_landLayer = layer("land");
    m_trapLayer = layer("trap");
    m_coinLayer = layer("coin");
    m_flagpoleLayer = layer("flagpole");
    m_objectGroup = objectGroup("objects");

    initObjects();

    if (m_hasGenericBoss) {
        m_bossSign = eng::Sprite::create(kBossSignPicture);
        m_bossSign->setAnchorPoint({0.5f, 0});
        m_bossSign->setPosition(m_finalPoint.x + kBossSignOffsetX, m_finalPoint.y);
        addChild(m_bossSign, int(childCount()));
    }
    launchEnemyInMap();
    launchGadgetInMap();
    scheduleUpdate(frameOrder::kMapContacts);
}

void CCGameMap::initObjects() {
    if (m_coinLayer) {
        m_coinLayer->setSmooth(true);
        for (int x = 0; x < m_coinLayer->columns(); ++x) {
            for (int y = 0; y < m_coinLayer->rows(); ++y) {
                if (m_coinLayer->tileGidAt(x, y) == 0) continue;
                eng::Sprite* coin = m_coinLayer->tileAt(x, y);
                // Made inside the loop so that each coin runs an animation of its own.
                auto* spin = AnimationManager::getInstance()->createAnimate(aniCoin);
                if (coin && spin) coin->runAction(eng::RepeatForever::create(spin));
            }
        }
    }
    if (!m_objectGroup) return;
    // A copy: making objects may add children and must not disturb the list.
    const std::vector<eng::TmxObject> objects = m_objectGroup->objects;
    for (const eng::TmxObject& object : objects) {
        const int x = int(object.x), y = int(object.y);
        LevelObject lo{&object, {}};
        lo.info.name = object.name;
        lo.info.type = object.type;
        lo.info.properties = &object.properties;
        // The point lies one tile height below the object's y, with fractions cut off. With 40 px
        // tiles and 10 rows, an object at (85.7, 200) gets the point (85, 160) and the cell (2,
        // 5), while `position` stays (85, 200).
        lo.info.point = {float(x), float(int(float(y) - m_tileSize.height))};
        lo.info.cell = positionToTileCoord(lo.info.point);
        lo.info.position = {float(x), float(y)};
        addLevelObject(lo);
    }
}

// Checks an object against the rules for its kind, then files it by name or, for markers, by type.
// Names are tested first, so an object named "enemy" is not read as a marker whatever its type. A
// repeated marker replaces the earlier one, but mushrooms add up.
void CCGameMap::addLevelObject(const LevelObject& lo) {
    const MapObject& s = lo.info;
    const mapObjects::ObjectKind* kind = mapObjects::findObjectKind(s.name, s.type);
    if (!kind) return;  // other names and types are not the game's
    // The first missing or unreadable property drops this object alone; the rest of the level
    // still loads.
    for (const mapObjects::PropertyRule& r : kind->properties) {
        auto it = s.properties->find(r.key);
        if (it == s.properties->end() || !mapPropertyNumber(it->second, r.kind)) {
            ENG_LOG_ERROR("%s: object %d (%s \"%s\") %s the property \"%s\" (%s); skipped",
                          map().path.c_str(), lo.object->id, s.name.c_str(), s.type.c_str(),
                          it == s.properties->end() ? "lacks" : "has a bad value for", r.key.c_str(),
                          r.kind == mapObjects::PropertyKind::Int ? "a whole number" : "a number");
            return;
        }
    }
    if (s.name == "enemy") {
        // Set before the enemy is made, so the flag holds even if makeLevelEnemy() returns null.
        // The sign and the bridge depend on this flag. The type "boss" does not match the prefix
        // "boss_", so an enemy sets at most one of the two flags.
        if (s.type == "boss") m_hasGenericBoss = true;
        if (s.type.starts_with("boss_")) m_hasSkeletonBoss = true;
        if (CCEnemy* enemy = makeLevelEnemy(s)) {
            m_enemies.push_back(enemy);
            if (s.type == "boss") m_genericBoss = enemy;
            if (s.type.starts_with("boss_")) m_skeletonBoss = enemy;
        }
    } else if (s.name == "gadget") {
        m_gadgets.push_back(makeLevelGadget(s));
    } else if (s.name == "mushroom") {
        m_rewardPoints.push_back(s.cell);
    } else if (s.type == "BirthPoint") {
        // The middle of the cell's bottom edge: cell (2, 5) with 40 px tiles and 10 rows gives
        // (100, 160).
        m_birthPos = tilecoordToPosition(s.cell) + eng::Vec2(m_tileSize.width / 2, 0);
    } else if (s.type == "flagpoint") {
        m_flagPoint = s.point;
    } else if (s.type == "finalpoint") {
        m_finalPoint = s.point;
    } else if (s.type == "bridgestartpos") {
        m_bridgeStart = s.cell;
    } else if (s.type == "bossstartpos") {
        m_bossStartPos = s.point;
    } else if (s.type == "bossendpos") {
        m_bossEndPos = s.point;
    }
}

void CCGameMap::launchEnemyInMap() {
    // By index: launching may add enemies to the list.
    for (std::size_t i = 0; i < m_enemies.size(); ++i) launchLevelEnemy(*this, m_enemies[i]);
}

void CCGameMap::launchGadgetInMap() {
    // launchGadget() must not add to m_gadgets, since growing the vector would invalidate this
    // loop.
    for (CCGadget* gadget : m_gadgets) {
        gadget->setPosition(gadget->getStartPos());
        addChild(gadget, kLadderZ);
        gadget->launchGadget();
    }
}

// --- cells and tiles ---------------------------------------------------------------------

eng::Vec2 CCGameMap::positionToTileCoord(eng::Vec2 p) const {
    const float w = m_tileSize.width, h = m_tileSize.height;
    // Flips y, as rows count from the top. With 40 px tiles and 10 rows, y = 160 gives row 5 but y
    // = 161 gives row 4, so only a cell's bottom edge converts back exactly. Truncation goes
    // toward zero, so x = -10 still gives column 0.
    return {std::trunc(p.x / w), std::trunc(((m_mapSize.height - 1) * h - p.y) / h)};
}

eng::Vec2 CCGameMap::tilecoordToPosition(eng::Vec2 cell) const {
    return {cell.x * m_tileSize.width, (m_mapSize.height - 1 - cell.y) * m_tileSize.height};
}

bool CCGameMap::hasTile(eng::TileMapLayer* layer, eng::Vec2 cell) {
    // A null layer counts as empty, so callers need not check for layers a level lacks.
    return layer && layer->tileGidAt(int(cell.x), int(cell.y)) > 0;
}

// The order decides when layers overlap: a cell with both a pipe and a coin is a pipe. The cloud
// layer is not consulted.
TileType CCGameMap::tileTypeforPos(eng::Vec2 cell) const {
    if (hasTile(m_pipeLayer, cell)) return tilePipe;
    if (hasTile(m_blockLayer, cell)) return tileBlock;
    if (hasTile(m_landLayer, cell)) return tileLand;
    if (hasTile(m_trapLayer, cell)) return tileTrap;
    if (hasTile(m_coinLayer, cell)) return tileCoin;
    if (hasTile(m_flagpoleLayer, cell)) return tileFlagpole;
    return tileNone;
}

int CCGameMap::blockTypeAt(eng::Vec2 cell) const {
    if (!m_blockLayer) return 0;
    std::uint32_t gid = m_blockLayer->tileGidAt(int(cell.x), int(cell.y));
    if (gid == 0) return 0;
    const eng::TmxProperties* properties = propertiesForGid(gid);
    if (!properties) return 0;
    auto it = properties->find("blockType");
    if (it == properties->end()) return 0;
    // A value that is not a whole number reads as 0, the same as a tile without the property.
    return int(mapPropertyNumber(it->second, mapObjects::PropertyKind::Int).value_or(0));
}

bool CCGameMap::isTileCoordEqualFive(eng::Vec2 cell) const { return blockTypeAt(cell) == blockExtraLife; }

// --- running ---------------------------------------------------------------------------

void CCGameMap::update(float) {
    enemyVSHero();
    bulletVSEnemy();
    CCHero* hero = CCHero::getHeroInstance();
    if (hero && hero->position().x >= m_flagPoint.x && m_hasGenericBoss && !m_bridgeFallen) {
        // Set before the call so that later frames, with the hero still past the flag point, do
        // not start the fall again.
        m_bridgeFallen = true;
        initBridgeArray();
    }
}

void CCGameMap::randomShowEnemy(int a, eng::Vec2 pos, int b) {
    CCEnemy* minion = makeBossChild(a, b);
    if (!minion) return;
    m_bossChild = minion;
    minion->setPosition(pos);
    // One below the block layer, so the minion is drawn behind the blocks; without that layer the
    // z is -1.
    addChild(minion, (m_blockLayer ? m_blockLayer->zOrder() : 0) - 1);
    m_enemies.push_back(minion);
    minion->launchEnemy();
}

// Enemies, bullets and gadgets are paused one by one, then the map itself. resumeGameMap() mirrors
// this, so a new list of moving things belongs in both.
void CCGameMap::pauseGameMap() {
    for (CCEnemy* enemy : m_enemies) enemy->pauseEnemy();
    for (CCBullet* bullet : m_bullets) bullet->pause();
    for (CCGadget* gadget : m_gadgets) gadget->pause();
    pause();
}

void CCGameMap::resumeGameMap() {
    for (CCEnemy* enemy : m_enemies) enemy->resumeEnemy();
    for (CCBullet* bullet : m_bullets) bullet->resume();
    for (CCGadget* gadget : m_gadgets) gadget->resume();
    resume();
}

void CCGameMap::purgeDeadEnemies() {
    // Going backwards, an erase shifts only entries already checked. For three enemies i takes 2,
    // 1, 0, and an empty list is not entered. Do not call this while looping over m_enemies, as
    // erasing invalidates iterators.
    for (std::size_t i = m_enemies.size(); i-- > 0;)
        if (m_enemies[i]->getEnemyState() == stateDead) m_enemies.erase(m_enemies.begin() + std::ptrdiff_t(i));
}

int CCGameMap::liveEnemyCount() const {
    int live = 0;
    // The comparison adds 1 or 0, so the count is right even before dead enemies are purged.
    for (const CCEnemy* enemy : m_enemies) live += enemy->getEnemyState() != stateDead;
    return live;
}
