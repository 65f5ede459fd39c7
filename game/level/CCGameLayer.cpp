#include "game/level/CCGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedValues.h"
#include "game/bridge/HostBridge.h"
#include "game/level/CCGadget.h"
#include "game/level/CCGameMap.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/CompleteLayer.h"
#include "game/level/CCHero.h"
#include "game/level/GameSound.h"
#include "game/level/HeroMotion.h"
#include "game/level/LevelMapFile.h"
#include "game/level/LevelObjects.h"
#include "game/level/FrameOrder.h"

namespace {

CCGameLayer* _layerInstance = nullptr;

constexpr int kMapZ = 1, kHeroZ = 1, kBackgroundZ = 0;
constexpr float kClockInterval = 1.0f;   // s
constexpr float kDarkCloudLagStep = 0.08f;   // px/frame gained per frame with clouds about

// Levels per background style, by mode.
constexpr int kAdventureLevelsPerStyle = 8;
constexpr int kChallengeLevelsPerStyle = 4;

constexpr const char* kStyleMusic[] = {
    "sounds/levelstyle1.ogg", "sounds/levelstyle2.ogg", "sounds/levelstyle3.mp3",
    "sounds/levelstyle4.ogg",
};

// Sheets of the boss projectiles: (plist, texture).
constexpr const char* kProjectileSheets[][2] = {
    {"spine/bossTortoiseFire.plist", "spine/bossTortoiseFire.png"},
    {"spine/caveFire.plist", "spine/caveFire.png"},
    {"spine/waterFire.plist", "spine/waterFire.png"},
};

// Adds the frames of a sheet to the frame cache under their names; a missing
// or broken sheet is logged and adds nothing.
void addSheetFrames(const char* plist, const char* texturePath) {
    eng::SpriteSheet sheet;
    std::string error;
    if (!eng::loadSpriteSheet(plist, sheet, error)) {
        ENG_LOG_WARN("%s", error.c_str());
        return;
    }
    eng::Texture* texture = eng::TextureCache::instance().addImage(texturePath);
    for (const eng::SpriteSheetFrame& f : sheet.frames) {
        eng::SpriteFrame* frame =
            eng::SpriteFrame::create(texture, f.textureRect, f.rotated, f.offset, f.sourceSize);
        eng::SpriteFrameCache::instance().addSpriteFrame(frame, f.name);
        for (const std::string& alias : f.aliases) eng::SpriteFrameCache::instance().addSpriteFrame(frame, alias);
    }
}

}  // namespace

bool CCGameLayer::heroFireable = true;
float CCGameLayer::mapViewX = 0;
float CCGameLayer::mapViewY = 0;

CCGameLayer::CCGameLayer() {
    m_leftPicturePos = controlLayout::kLeftItemPos;
    m_leftItemPos = controlLayout::kLeftItemPos;
    m_rightItemPos = controlLayout::kRightItemPos;
    placeRightControls(eng::Director::instance().winSize().width);
    _layerInstance = this;
}

CCGameLayer::~CCGameLayer() {
    unscheduleAllCallbacks();
    // A new layer may be built while the old one is still alive, so the old one clears the pointer
    // only if it is still its own; otherwise it would wipe out its successor's.
    if (_layerInstance == this) _layerInstance = nullptr;
}

CCGameLayer* CCGameLayer::getLayerInstance() { return _layerInstance; }

CCGameLayer* CCGameLayer::create() {
    CCGameLayer* previous = _layerInstance;
    CCGameLayer* layer = new CCGameLayer();
    if (!layer->init()) {
        // The listeners registered so far hold the layer: let them go first.
        eng::Director::instance().eventDispatcher().removeEventListenersForTarget(layer);
        // The level still on screen (if any) stays the one others reach.
        _layerInstance = previous;
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

eng::Scene* CCGameLayer::createScene() {
    CCGameLayer* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Integer division groups the levels, counted from 1: with 8 to a style, level 8 gives style 1 and
// level 9 gives (9 - 1) / 8 + 1 = 2; with 4 to a style, level 5 already gives 2.
CCGameLayer::LevelChoice CCGameLayer::chooseLevel(int gameMode) {
    CCGlobal* global = CCGlobal::getGlobalInstance();
    LevelChoice c{};
    switch (gameMode) {
    case gameModeChallenge:
        c.levelNumber = global->getCurrentAdventureLevel();
        std::snprintf(c.mapFile, sizeof c.mapFile, "%s", levelMapFile(gameMode, c.levelNumber).c_str());
        c.style = (c.levelNumber - 1) / kChallengeLevelsPerStyle + 1;
        break;
    case gameModeBoss:
        c.levelNumber = global->getBossLevel();
        std::snprintf(c.mapFile, sizeof c.mapFile, "%s", levelMapFile(gameMode, c.levelNumber).c_str());
        // Boss levels 1 and 2 share style 1; after that level 3 gives 2 and level 4 gives 3.
        c.style = c.levelNumber == 1 ? 1 : c.levelNumber - 1;
        break;
    default:
        c.levelNumber = global->getCurrentLevel();
        std::snprintf(c.mapFile, sizeof c.mapFile, "%s", levelMapFile(gameMode, c.levelNumber).c_str());
        c.style = (c.levelNumber - 1) / kAdventureLevelsPerStyle + 1;
        break;
    }
    return c;
}

bool CCGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    for (const auto& sheet : kProjectileSheets) addSheetFrames(sheet[0], sheet[1]);

    auto* touches = eng::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const auto& t, eng::Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const auto& t, eng::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const auto& t, eng::Event* e) { onTouchesEnded(t, e); };
    touches->onTouchesCancelled = [this](const auto& t, eng::Event* e) { onTouchesEnded(t, e); };
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); };
    eng::EventDispatcher& dispatcher = eng::Director::instance().eventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    m_coinCount = 0;
    heroFireable = true;
    m_coinCount = m_coinsSaved = saved::number(savedKeys::coin);

    initHeroAndMap();
    if (!m_map) return false;
    initControlsAndDisplay();
    initRect();
    // The card a pass shows, decoded while the level is played.
    if (CCGlobal::getGlobalInstance()->m_gameMode != gameModeChallenge) CompleteLayer::prefetchPictures();

    scheduleUpdate(frameOrder::kHeroMotion);
    // The menus restart their music when shown again after a level.
    CCSelectMenu::isBgMusicPlay = false;
    // The level clock runs from the start.
    schedule(kClockKey, [this](float dt) { timeing(dt); }, kClockInterval);
    sendMessageWithParams("gamelayerInit", defaultHostParams());
    return true;
}

void CCGameLayer::initHeroAndMap() {
    const LevelChoice level = chooseLevel(CCGlobal::getGlobalInstance()->m_gameMode);
    m_map = CCGameMap::create(level.mapFile);
    if (!m_map) return;
    m_map->setPosition(0, 0);
    m_mapPixelSize = {m_map->m_mapSize.width * m_map->m_tileSize.width,
                      m_map->m_mapSize.height * m_map->m_tileSize.height};
    addChild(m_map, kMapZ);
    setContentSize(m_mapPixelSize);

    initBGUpdate(level.style);

    m_hero = CCHero::create();
    m_hero->setBodyType(CCGlobal::getGlobalInstance()->getCurrentHeroType());
    m_hero->setPosition(m_map->getHeroBirthPos());
    // Until the hero first lands, a revive puts it back where it was born.
    CCGlobal::getGlobalInstance()->m_relivePoint = m_map->getHeroBirthPos();
    m_heroSize = m_hero->getCurrentSize();
    // The view starts on the hero: the ladders and enemies that look at it
    // before the first scroll must not see the last attempt's view.
    const eng::Vec2 view = heroMotion::cameraOffset(m_hero->position(), eng::Director::instance().winSize(),
                                                    m_mapPixelSize);
    mapViewX = view.x;
    mapViewY = view.y;
    addChild(m_hero, kHeroZ);
    m_hero->playAction(m_hero->idleAnimation(), true);
}

std::string CCGameLayer::backgroundPicture(int style) { return "bg/bg" + std::to_string(style) + ".jpg"; }

void CCGameLayer::initBGUpdate(int style) {
    const std::string picture = backgroundPicture(style);
    eng::Sprite* first = eng::Sprite::create(picture);
    const eng::Size size = first->contentSize();
    // A missing picture has no width: it is shown once, without copies.
    const int copies = size.width > 0 ? int(std::floor(m_mapPixelSize.width / size.width)) : 0;
    first->setAnchorPoint({0, 0});
    first->setPosition(0, 0);
    addChild(first, kBackgroundZ, kBackgroundTag);
    eng::Sprite* previous = first;
    for (int i = 0; i < copies; ++i) {
        eng::Sprite* next = eng::Sprite::create(picture);
        next->setAnchorPoint({0, 0});
        next->setPosition(size.width, 0);
        previous->addChild(next);
        previous = next;
    }
    if (style >= 1 && style <= 4) playGameMusic(kStyleMusic[style - 1]);
    else stopGameMusic();
}

// --- running ---------------------------------------------------------------------------------

void CCGameLayer::update(float) {
    if (m_hero->isHeroDied() && m_isActive) {
        stopForPassFailure();
        return;
    }
    if (m_passed) {
        stopForPassSuccess();
        return;
    }
    updateControl();
    m_nextPos = m_hero->position();
    m_heroSize = m_hero->contentSize();
    m_velocityY = heroMotion::clampFall(m_velocityY);
    eng::Vec2 step(m_velocityX, m_velocityY);
    if (m_hero->isGadgetable() && m_map->m_currentGadget)
        step += eng::Vec2(m_map->m_currentGadget->getMoveOffset(), m_map->m_currentGadget->getJumpOffset());
    m_nextPos += step;
    m_lastStep = step;
    if (m_inAir) {
        const BodyType body = CCGlobal::getGlobalInstance()->getCurrentHeroType();
        if (m_hero->m_face == 0) m_hero->setHeroState(dirJumpLeft, body, 0);
        else if (m_hero->m_face == 1) m_hero->setHeroState(dirJumpRight, body, 0);
    }
    if (!collistionH(m_nextPos.x)) m_hero->playAction(m_hero->idleAnimation(), true);

    m_map->purgeDeadEnemies();
    if (activeDarkCloudCount(*m_map) > 0) m_darkCloudLag = std::min(m_darkCloudLag + kDarkCloudLagStep, 1.0f);
    else m_darkCloudLag = 0;
    setDarkCloudPosition(*m_map, m_nextPos.x - m_hero->position().x);

    m_hero->setPosition(m_nextPos);
    if (m_map->m_hasSkeletonBoss && m_nextPos.x >= m_map->m_bossStartPos.x && !m_bossIntroStarted) {
        m_bossIntroStarted = true;
        pauseGameLayer();
        heroGoDistance(0);
    }
    collistionV(m_nextPos);
    if (!m_cameraLocked) setSceneScrollPosition();
}

void CCGameLayer::timeing(float) {
    // Coins picked up reach the store within a second, not only when the level ends.
    saveCoinCount();
    if (m_timeLeft < 1) {
        unschedule(kClockKey);
        stopForPassFailure();
        return;
    }
    --m_timeLeft;
    if (m_timeLabel) m_timeLabel->setString(std::to_string(m_timeLeft));
}

void CCGameLayer::pauseGameLayer() {
    m_map->pauseGameMap();
    unscheduleUpdate();
    unschedule(kClockKey);
}

void CCGameLayer::resumeGameLayer() {
    m_map->resumeGameMap();
    scheduleUpdate(frameOrder::kHeroMotion);
    schedule(kClockKey, [this](float dt) { timeing(dt); }, kClockInterval);
}

void CCGameLayer::onEnter() {
    if (!m_isActive) pauseGameLayer();
    // Back from an overlay (the shop over the pause screen) that may have
    // spent coins or keys: the saved counts are the truth.
    m_coinCount = m_coinsSaved = saved::number(savedKeys::coin);
    showCoinCount();
    if (m_keyLabel) m_keyLabel->setString(std::to_string(saved::number(savedKeys::key)));
    // ... or changed the key bindings (the settings over the pause screen).
    showKeyHints();
    eng::Layer::onEnter();
}

void CCGameLayer::onExit() {
    // Saved on the way out, since onEnter() reads the count back and discards the one in memory.
    saveCoinCount();
    eng::Layer::onExit();
}

// The coins won or spent since the last save, as a change: another game on
// the same saved data keeps its own.
void CCGameLayer::saveCoinCount() {
    saved::addToNumber(savedKeys::coin, m_coinCount - m_coinsSaved);
    m_coinsSaved = m_coinCount;
}
