/*
 * Sets up the world a boss test plays in and gives the test small tools to move it along. SetUp
 * resets the process-wide services and creates an empty data folder; startLevel or startBossLevel
 * then fills the pointers that the placing and counting helpers use, so one of them must run
 * first. The pointers do not own what they point to and are of no use once the director is shut
 * down.
 */
#include "BossFight.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/enemies/CCSkeletonBoss.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"

void BossFight::SetUp() {
    eng::setLogLevel(eng::LogLevel::Silent);
    char pattern[] = "/tmp/flagrun-boss-XXXXXX";
    // mkdtemp writes the folder's name into the array itself, so the pattern cannot be a string
    // literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    // The old scene goes before the store is closed and the textures are dropped, so it is no
    // longer there to use them.
    eng::Director::instance().shutdown();
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    eng::FileSystem::instance().setWritableDir(root);
    eng::closeDefaultStore();
    eng::TextureCache::instance().removeAll();
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();
    CCGlobal* global = CCGlobal::getGlobalInstance();
    // CCGlobal lives as long as the process, so values left by an earlier test are set back here.
    global->setCurrentHeroType(bodySmall);
    global->m_reliveCount = 0;
    global->m_exitDialogShown = false;
    // A fixed seed makes draws from the drand48 family repeat from run to run.
    srand48(1);
}

void BossFight::TearDown() {
    eng::Director::instance().shutdown();
    eng::closeDefaultStore();
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void BossFight::startLevel(int mode, int number) {
    CCGlobal::getGlobalInstance()->selectLevel(mode, number);
    eng::Scene* scene = CCGameLayer::createScene();
    ASSERT_NE(scene, nullptr) << "level " << mode << ":" << number << " could not be built";
    eng::Director::instance().runWithScene(scene);
    layer = CCGameLayer::getLayerInstance();
    map = layer->m_map;
    hero = layer->m_hero;
    // One frame runs with the level's own loop still active; after it the loop stops, and hero and
    // view stay where the test puts them.
    step();
    layer->unscheduleUpdate();
    layer->unscheduleAllCallbacks();
}

void BossFight::startBossLevel(int number) {
    startLevel(3, number);
    boss = dynamic_cast<CCSkeletonBoss*>(map->m_skeletonBoss.get());
    ASSERT_NE(boss, nullptr) << "boss map " << number << " has no skeleton boss";
}

void BossFight::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().tick();
}

void BossFight::placeHero(eng::Vec2 p) { hero->setPosition(p); }

void BossFight::placeView(float left) {
    // The layer moves against the view: a left edge of 600 puts it at x -600. mapViewX holds the
    // same number and has to change with it.
    layer->setPosition(-left, 0);
    CCGameLayer::mapViewX = -left;
}

int BossFight::live(int enemyType) const {
    int n = 0;
    // Each match adds 1. The state check is needed because dead enemies can still be in the list.
    for (const auto& enemy : map->m_enemies)
        n += enemy->getEnemyType() == enemyType && enemy->getEnemyState() != stateDead;
    return n;
}

CCEnemy* BossFight::lastOfType(int enemyType) const {
    // Searches from the back for the one nearest the end of the list. Unlike live(), it also
    // returns dead enemies.
    for (auto it = map->m_enemies.rbegin(); it != map->m_enemies.rend(); ++it)
        if ((*it)->getEnemyType() == enemyType) return it->get();
    return nullptr;
}

eng::RecordingBackend& BossFight::audio() {
    eng::RecordingBackend* recording = eng::AudioEngine::instance().recording();
    EXPECT_NE(recording, nullptr);
    return *recording;
}
