// flagrun-screens: pictures of the screens over a level, for the eye.
//
//   flagrun-screens --assets DIR --out DIR
//
// Each picture comes from the real game driven in-process, headless, on a
// fresh data folder: the level is played a few frames, its end is brought
// about (a pass, a death, the pause button, the back key), and the frame is
// saved once the screen has opened.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedValues.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/FailLayer.h"
#include "game/menus/Life.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 960, kWindowHeight = 540;   // pixels
constexpr int kPlayFrames = 30;                           // before the level ends
constexpr int kSettleFrames = 20;                         // for a screen to open and draw
// The wall clock of every picture (the lives bar's countdown depends on it).
constexpr eng::LocalTime kNow{2024, 5, 4, 10, 0, 0, 0};
constexpr int kCountdownLeft = 437;                       // s to the lives bar's next life

struct Stage {
    int mode = 1, level = 1;
    int coins = 300, keys = 1, lives = 4;
    int runLives = 5;
    bool revived = false;   // the one paid revive of the app run is used: no offer
};

eng::Director& director() { return eng::Director::instance(); }

void step(int frames) {
    for (int i = 0; i < frames; ++i) director().tick();
}

// A fresh data folder and display, and the level of `stage` running.
CCGameLayer* play(const Stage& stage, const fs::path& data) {
    director().shutdown();
    Life::destroyLife();
    fs::remove_all(data);
    eng::FileSystem::instance().setWritableDir(data.string());
    eng::closeDefaultStore();
    saved::setNumber(savedKeys::coin, stage.coins);
    saved::setNumber(savedKeys::key, stage.keys);
    saved::setInteger(savedKeys::lives, stage.lives);
    director().start({eng::DisplayMode::Headless, kWindowWidth, kWindowHeight, false, "flagrun-screens"});
    CCGlobal* global = CCGlobal::getGlobalInstance();
    global->m_reliveCount = stage.revived ? 1 : 0;
    global->m_exitDialogShown = false;
    global->setCurrentHeroType(bodySmall);
    global->setCurrentLifeNum(stage.runLives);
    global->selectLevel(stage.mode, stage.level);
    eng::Scene* scene = CCGameLayer::createScene();
    if (!scene) return nullptr;
    director().runWithScene(scene);
    step(kPlayFrames);
    return CCGameLayer::getLayerInstance();
}

void die(CCGameLayer* level) {
    level->m_hero->setHeroDie(true);
    step(2);
}

// The buttons of a box, in the order they were added.
std::vector<eng::MenuItemImage*> buttonsOf(eng::Node* box) {
    std::vector<eng::MenuItemImage*> buttons;
    for (eng::Node* child : box->children())
        for (eng::Node* item : child->children())
            if (auto* button = dynamic_cast<eng::MenuItemImage*>(item)) buttons.push_back(button);
    return buttons;
}

void press(eng::MenuItemImage* button) {
    if (button) button->activate();
    step(1);
}

template <class T>
T* screenLayer() {
    for (eng::Node* child : director().runningScene()->children())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

struct Shot {
    const char* name;
    Stage stage;
    std::function<void(CCGameLayer*)> bringAbout;
};

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets") assets = argv[i + 1];
        else if (option == "--out") out = argv[i + 1];
    }
    if (assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: flagrun-screens --assets DIR --out DIR\n");
        return 2;
    }
    eng::setLogLevel(eng::LogLevel::Error);
    eng::FakeClock clock;
    clock.setLocalTime(kNow);
    eng::setClock(&clock);
    eng::FileSystem::instance().setAssetRoot(assets);
    eng::AudioEngine::instance().useSilentBackend();
    AnimationManager::getInstance()->initAnimationMap();
    const fs::path data = fs::temp_directory_path() / ("flagrun-screens-" + std::to_string(::getpid()));

    const auto pass = [](CCGameLayer* level) { level->m_passed = true; };
    const auto reviveOffer = [](CCGameLayer* level) { die(level); };
    const auto reviveDialog = [](CCGameLayer* level) {
        die(level);
        press(buttonsOf(level->m_reliveBox).at(1));
    };
    const auto skipAhead = [](CCGameLayer* level) {
        die(level);
        step(kSettleFrames);
        if (FailLayer* fail = screenLayer<FailLayer>()) fail->menuMoreCallback(nullptr);
    };
    const Shot shots[] = {
        {"complete_adventure", {}, pass},
        {"complete_boss", {3, 1}, pass},
        {"fail_adventure", {1, 5, 300, 1, 4, 5, true}, die},
        {"fail_challenge", {2, 3, 300, 1, 4, 1, true}, die},
        {"fail_boss", {3, 2, 300, 1, 4, 5, true}, die},
        {"revive_offer", {}, reviveOffer},
        {"dialog_coin_buy", {1, 1, 1500}, reviveDialog},
        {"dialog_coin_short", {1, 1, 20}, reviveDialog},
        {"dialog_key_unlock", {1, 5, 300, 1, 4, 5, true}, skipAhead},
        {"dialog_key_short", {1, 5, 300, 0, 4, 5, true}, skipAhead},
        {"pause", {}, [](CCGameLayer* level) { level->menuPauseCallback(nullptr); }},
        {"exit", {}, [](CCGameLayer*) { ExitLayer::openOverRunningScene(); }},
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        CCGameLayer* level = play(shot.stage, data);
        if (!level) {
            std::fprintf(stderr, "flagrun-screens: %s: the level could not be built\n", shot.name);
            ++failures;
            continue;
        }
        shot.bringAbout(level);
        step(kSettleFrames);
        std::string error;
        const std::string path = (fs::path(out) / (std::string(shot.name) + ".png")).string();
        if (!director().saveScreenshot(path, &error)) {
            std::fprintf(stderr, "flagrun-screens: %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }

    // The lives bar on its own, counting down to the next life.
    director().shutdown();
    Life::destroyLife();
    fs::remove_all(data);
    eng::FileSystem::instance().setWritableDir(data.string());
    eng::closeDefaultStore();
    saved::setNumber(savedKeys::coin, 1234);
    saved::setNumber(savedKeys::key, 2);
    saved::setInteger(savedKeys::lives, 3);
    saved::setInteger(savedKeys::lifeCountdown, kCountdownLeft);
    saved::setText(savedKeys::lifeMarkTime, std::to_string(kNow.secondsOfDay()).c_str());
    saved::setInteger(savedKeys::lifeMarkDate, kNow.year * 10000 + kNow.month * 100 + kNow.day);
    director().start({eng::DisplayMode::Headless, kWindowWidth, kWindowHeight, false, "flagrun-screens"});
    eng::Scene* bar = eng::Scene::create();
    eng::Sprite* background = eng::Sprite::create("levellayer/levelbg.jpg");
    const eng::Size win = director().winSize();
    background->setPosition(win.width / 2, win.height / 2);
    background->setScaleX(win.width / background->contentSize().width);
    bar->addChild(background);
    if (Life* keeper = Life::getLife()) bar->addChild(keeper, 1);
    director().runWithScene(bar);
    step(kSettleFrames);
    std::string error;
    if (!director().saveScreenshot((fs::path(out) / "lives_bar.png").string(), &error)) {
        std::fprintf(stderr, "flagrun-screens: lives_bar.png: %s\n", error.c_str());
        ++failures;
    }
    director().shutdown();
    eng::closeDefaultStore();
    fs::remove_all(data);
    eng::setClock(nullptr);
    return failures == 0 ? 0 : 1;
}
