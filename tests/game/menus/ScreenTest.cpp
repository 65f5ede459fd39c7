#include "ScreenTest.h"

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/level/AnimationManager.h"
#include "game/menus/Life.h"

void ScreenTest::SetUp() {
    eng::setLogLevel(eng::LogLevel::Silent);
    char pattern[] = "/tmp/flagrun-screens-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    eng::Director::instance().shutdown();
    eng::FileSystem::instance().setAssetRoot(FLAGRUN_ASSET_DIR);
    eng::FileSystem::instance().setWritableDir(dataDir);
    eng::closeDefaultStore();
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();
    clock.setLocalTime(kStart);
    eng::setClock(&clock);
    Life::destroyLife();
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->m_gameMode = 1;
    global->setCurrentLevel(1);
    global->setCurrentHeroType(bodySmall);
    global->m_reliveCount = 0;
    global->m_exitDialogShown = false;
}

void ScreenTest::TearDown() {
    eng::Director::instance().shutdown();
    Life::destroyLife();
    eng::setClock(nullptr);
    eng::closeDefaultStore();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void ScreenTest::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().tick();
}

eng::Scene* ScreenTest::show(eng::Node* node) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(node);
    eng::Director& director = eng::Director::instance();
    if (director.runningScene()) director.replaceAllScenes(scene);
    else director.runWithScene(scene);
    return scene;
}
