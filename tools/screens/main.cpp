// flagrun-screens: pictures of the screens over a level, for the eye.
//
//   flagrun-screens --assets DIR --out DIR
//   flagrun-screens --assets DIR --out DIR --devices
//
// Each picture comes from the real game driven in-process, headless, on a
// fresh data folder: the level is played a few frames, its end is brought
// about (a pass, a death, the pause button, the back key), and the frame is
// saved once the screen has opened.
//
// --devices takes every screen (the menus too, and a level with its
// controls) as one phone profile of each screen shape sees it, into
// DIR/<profile>/, with the display cut-out shaded so that what enters it shows.
#include <unistd.h>

#include <algorithm>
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
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/CCGlobal.h"
#include "game/app/DeviceProfiles.h"
#include "game/app/SavedValues.h"
#include "game/level/AnimationManager.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCHero.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/FailLayer.h"
#include "game/menus/Life.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/SettingsLayer.h"
#include "game/menus/ShopTabs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 960, kWindowHeight = 540;   // pixels
// How the cut-out is shaded in device pictures (over everything).
constexpr eng::Color4 kCutoutShade{255, 0, 255, 150};
constexpr int kCutoutZ = 100000;
constexpr int kPlayFrames = 30;                           // before the level ends
constexpr int kSettleFrames = 120;  // for a screen to open and draw (a defeat is shown 1.5 s first)
// The wall clock of every picture (the lives bar's countdown depends on it).
constexpr eng::LocalTime kNow{2024, 5, 4, 10, 0, 0, 0};
constexpr int kCountdownLeft = 437;                       // s to the lives bar's next life

// What a picture starts from. The shots in main fill it by position, so the order of the fields
// matters: {3, 2, 300, 1, 4, 5, true} is mode 3, level 2, 300 coins, 1 key, 4 lives, 5 run lives
// and the revive used.
struct Stage {
    int mode = 1, level = 1;
    int coins = 300, keys = 1, lives = 4;
    int runLives = 5;
    bool revived = false;   // the one paid revive of the app run is used: no offer
};

eng::Director& director() { return eng::Director::instance(); }

// The screen every picture is taken on.
eng::DisplayOptions g_display{.mode = eng::DisplayMode::Headless, .width = kWindowWidth, .height = kWindowHeight,
                              .title = "flagrun-screens", .safeInsets = {}};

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
    director().start(g_display);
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

// Marks the hero dead and gives the level two ticks to react. The revive dialog shots read
// m_reliveBox straight afterwards, so the box has to exist by then.
void die(CCGameLayer* level) {
    level->m_hero->setHeroDie(true);
    step(2);
}

// The buttons of a box, in the order they were added.
std::vector<eng::MenuItemImage*> buttonsOf(eng::Node* box) {
    // Looks exactly two levels down, at the children of the box's children; a button placed
    // directly on the box is not found.
    std::vector<eng::MenuItemImage*> buttons;
    for (eng::Node* child : box->children())
        for (eng::Node* item : child->children())
            if (auto* button = dynamic_cast<eng::MenuItemImage*>(item)) buttons.push_back(button);
    return buttons;
}

// A null button is allowed and presses nothing, but the tick still runs.
void press(eng::MenuItemImage* button) {
    if (button) button->activate();
    step(1);
}

// Looks only at the direct children of the running scene and returns the first whose dynamic type
// fits, or nullptr.
template <class T>
T* screenLayer() {
    for (eng::Node* child : director().runningScene()->children())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// One picture: its file name without .png, the state to start from and the action that opens the
// screen.
struct Shot {
    const char* name;
    Stage stage;
    std::function<void(CCGameLayer*)> bringAbout;
};


// The running scene saved as out/name.png, the cut-out (if any) shaded.
bool save(const fs::path& out, const std::string& name) {
    eng::Scene* scene = director().runningScene();
    if (!scene) {
        std::fprintf(stderr, "flagrun-screens: %s: no screen is running\n", name.c_str());
        return false;
    }
    const eng::Size win = director().visibleSize();
    const eng::Rect safe = director().safeArea();
    std::vector<eng::Node*> shades;
    if (safe.minX() > 0) shades.push_back(eng::LayerColor::create(kCutoutShade, {safe.minX(), win.height}));
    if (safe.maxX() < win.width) {
        shades.push_back(eng::LayerColor::create(kCutoutShade, {win.width - safe.maxX(), win.height}));
        shades.back()->setPosition(safe.maxX(), 0);
    }
    for (eng::Node* shade : shades) scene->addChild(shade, kCutoutZ);
    std::string error;
    const std::string path = (out / (name + ".png")).string();
    const bool saved = director().saveScreenshot(path, &error);
    if (!saved) std::fprintf(stderr, "flagrun-screens: %s: %s\n", path.c_str(), error.c_str());
    for (eng::Node* shade : shades) shade->removeFromParent();
    return saved;
}

eng::Node* findNamed(eng::Node* root, const std::string& name) {
    if (root->name() == name) return root;
    for (eng::Node* child : root->children())
        if (eng::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// A finger taps the middle of the named button of the running scene (and
// the screen it opens has time to open).
void tapNamed(const char* name) {
    eng::Node* button = findNamed(director().runningScene(), name);
    if (!button) {
        std::fprintf(stderr, "flagrun-screens: no button \"%s\" on the screen\n", name);
        return;
    }
    const eng::Size size = button->contentSize();
    const eng::Vec2 middle = button->convertToWorldSpace({size.width / 2, size.height / 2});
    director().injectTouch(eng::TouchPhase::Began, 0, middle);
    step(1);
    director().injectTouch(eng::TouchPhase::Ended, 0, middle);
    step(kSettleFrames);
}

struct MenuShot {
    const char* name;
    std::function<void()> bringAbout;  // from the mode select (the world map)
};

// The menu screens from the title on, each on a fresh data folder.
int pictureMenus(const fs::path& out, const fs::path& data) {
    const auto title = [] { screenFlow::goToTitle(); };
    const auto select = [] { screenFlow::goToModeSelect(); };
    const MenuShot shots[] = {
        {"title", title},
        {"settings", [&] { title(); step(kSettleFrames); SettingsLayer::openOverRunningScene(); }},
        {"worldmap", select},
        {"levelgrid", [&] { select(); step(kSettleFrames); tapNamed("world1"); }},
        {"keyunlock", [&] { select(); step(kSettleFrames); tapNamed("world1"); tapNamed("level2"); }},
        {"challenge", [&] { select(); step(kSettleFrames); tapNamed("challenge"); }},
        {"boss", [&] { select(); step(kSettleFrames); tapNamed("boss"); }},
        {"shop", [&] { select(); step(kSettleFrames); screenFlow::openShop(shopTab::kLives); }},
        {"shopkeys", [&] { select(); step(kSettleFrames); screenFlow::openShop(shopTab::kKeys); }},
    };
    int failures = 0;
    for (const MenuShot& shot : shots) {
        director().shutdown();
        Life::destroyLife();
        fs::remove_all(data);
        eng::FileSystem::instance().setWritableDir(data.string());
        eng::closeDefaultStore();
        saved::setNumber(savedKeys::key, 1);
        director().start(g_display);
        shot.bringAbout();
        step(kSettleFrames);
        if (!save(out, shot.name)) ++failures;
    }
    return failures;
}

// The screens over a level and the lives bar.
int pictureOverLevel(const fs::path& out, const fs::path& data, bool withLevel) {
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
    std::vector<Shot> shots = {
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
    if (withLevel) {
        shots.insert(shots.begin(), {"level", {}, [](CCGameLayer*) {}});
        shots.insert(shots.begin() + 1, {"level_boss", {3, 1}, [](CCGameLayer*) {}});
    }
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
        if (!save(out, shot.name)) ++failures;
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
    director().start(g_display);
    eng::Scene* bar = eng::Scene::create();
    eng::Sprite* background = eng::Sprite::create("levellayer/levelbg.jpg");
    const eng::Size win = director().winSize();
    background->setPosition(win.width / 2, win.height / 2);
    background->setScaleX(win.width / background->contentSize().width);
    bar->addChild(background);
    if (Life* keeper = Life::getLife()) bar->addChild(keeper, 1);
    director().runWithScene(bar);
    step(kSettleFrames);
    if (!save(out, "lives_bar")) ++failures;
    return failures;
}

// One profile of each screen shape: the first of the table with that aspect.
std::vector<const DeviceProfile*> onePerAspect() {
    std::vector<const DeviceProfile*> out;
    for (const DeviceProfile& profile : devices::all()) {
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const DeviceProfile* p) { return std::string(p->aspect) == profile.aspect; });
        if (!seen) out.push_back(&profile);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out;
    bool perDevice = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--devices") perDevice = true;
        else if (option == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (option == "--out" && i + 1 < argc) out = argv[++i];
    }
    if (assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: flagrun-screens --assets DIR --out DIR [--devices]\n");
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

    int failures = 0;
    if (!perDevice) {
        failures += pictureOverLevel(out, data, false);
    } else {
        for (const DeviceProfile* profile : onePerAspect()) {
            const fs::path folder = fs::path(out) / profile->name;
            fs::create_directories(folder);
            devices::setActive(profile);
            g_display.width = profile->width;
            g_display.height = profile->height;
            g_display.safeInsets = profile->cutout;
            failures += pictureMenus(folder, data);
            failures += pictureOverLevel(folder, data, true);
        }
        devices::setActive(nullptr);
    }
    director().shutdown();
    eng::closeDefaultStore();
    fs::remove_all(data);
    eng::setClock(nullptr);
    return failures == 0 ? 0 : 1;
}
