/*
 * Builds the mode select and keeps the chosen mode in step between the screen, the save and
 * CCGlobal. init reads the saved mode, creates the buttons and then the pages, and places
 * everything through layout, which runs again whenever the visible size changes. A press on a mode
 * button goes through modeCallBack, which records the mode and lets showMode switch covers and
 * page. Modes count from 1, while the arrays and the page container count from 0. The adventure
 * page's m_isWorldOpen flag decides what going back means.
 */
#include "game/menus/CCSelectMenu.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedValues.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/FirstRun.h"
#include "game/menus/Life.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/adventureMode.h"
#include "game/menus/bossMode.h"
#include "game/menus/challengeMode.h"
#include "game/menus/lifeBoxLayer.h"

namespace {

constexpr const char* kBackground = "levellayer/levelbg.jpg";
constexpr const char* kModePicture = "levellayer/mode1.png";
constexpr const char* kModeCover = "levellayer/mode2.png";
constexpr const char* kCaptions[3] = {"levellayer/adventureTXT.png", "levellayer/chanllengeTXT.png",
                                      "levellayer/bossTXT.png"};
constexpr const char* kMusic = "sounds/menu.mp3";
// The button and cover arrays and kCaptions have three places each, so this count must not exceed
// 3.
constexpr int kModeCount = savedKeys::mode.high;
// The mode buttons' names (traces, tests).
constexpr const char* kModeNames[kModeCount] = {"adventure", "challenge", "boss"};
constexpr int kPagesZ = 1, kBackZ = 2, kButtonsZ = 3, kFocusZ = 100;

// Layout, as fractions of the window and the pictures.
constexpr float kFirstModeY = 0.775f;   // of the window height
constexpr float kModeStep = 1.45f;      // mode button heights between buttons
constexpr float kBackInset = 0.6f;      // back button: 0.6 of its size from the corner
constexpr float kShopY = 0.6f;          // of the shop button's height
constexpr float kLifeFromRight = 1.025f;  // lives bar x = W - 1.025 x its width

constexpr float kPulseScale = 0.95f, kPulseSeconds = 0.5f;

}  // namespace

// Starts false, so a mode select built before anything sets it starts the music itself.
bool CCSelectMenu::isBgMusicPlay = false;

CCSelectMenu* CCSelectMenu::create() { return eng::makeAutoreleased<CCSelectMenu>(); }

// Needs no instance: the pages' picture lists come from static calls, and one prefetch request
// takes them all.
void CCSelectMenu::prefetchPictures() {
    std::vector<std::string> pictures{kBackground, kModePicture, kModeCover};
    pictures.insert(pictures.end(), std::begin(kCaptions), std::end(kCaptions));
    for (const std::vector<std::string>& page :
         {adventureMode::pictures(), challengeMode::pictures(), bossMode::pictures()})
        pictures.insert(pictures.end(), page.begin(), page.end());
    eng::TextureCache::instance().prefetch(pictures);
}

bool CCSelectMenu::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    CCGlobal* global = CCGlobal::getGlobalInstance();
    // Must come before the saved mode is read, so that a first run reads the defaults just
    // written.
    writeFirstRunDefaults(global->getTotalLevels());
    // A mode outside 1 to 3 (a damaged save) reads as adventure.
    m_mode = saved::number(savedKeys::mode);

    m_background = eng::Sprite::create(kBackground);
    addChild(m_background, 0);
    m_backItem = menus::addButton(this, "levellayer/back1.png", "levellayer/back2.png",
                                  [this](eng::MenuItem* s) { menuBack(s); }, {}, kBackZ);
    // layout uses the mode and shop buttons without a null check, so they have to exist before it
    // runs.
    initModeMenu();
    if (Life* life = Life::getLife()) addChild(life, kButtonsZ, kLifeTag);
    layout();

    // The target list is put together by a callback, so it follows the mode, the page and the
    // dialog of the moment. An open dialog returns early with its own targets alone, which keeps
    // the focus off the buttons beneath it.
    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        std::vector<eng::MenuFocus::Target> targets;
        if (menus::addOpenDialogFocusTargets(targets)) return targets;
        // The page first: it has the focus when nothing else had it.
        switch (m_mode) {
        case 1: m_adventurePage->addFocusTargets(targets); break;
        case 2: m_challengePage->addFocusTargets(targets); break;
        case 3: m_bossPage->addFocusTargets(targets); break;
        }
        for (eng::MenuItemImage* item : m_modeItems) targets.push_back(eng::MenuFocus::Target::item(item));
        targets.push_back(eng::MenuFocus::Target::item(m_shopItem));
        targets.push_back(eng::MenuFocus::Target::item(m_backItem));
        eng::MenuFocus::addMenuItems(getChildByTag(kLifeTag), targets);
        return targets;
    });
    focus->setBack([this] { goBack(); });
    addChild(focus, kFocusZ);

    // With the flag set, the track already playing is left to run on; otherwise it is stopped and
    // started from the beginning. The flag itself is not changed here.
    if (!isBgMusicPlay) {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        audio.stopMusic(true);
        audio.playMusic(kMusic, true);
    }
    menus::tellHost("selectMenuInit");
    return true;
}

void CCSelectMenu::initModeMenu() {
    for (int mode = 1; mode <= kModeCount; ++mode) {
        // The last argument gives the button its mode number, which modeCallBack reads back with
        // userInt().
        eng::MenuItemImage* item = menus::addButton(this, kModePicture, kModePicture,
                                                    [this](eng::MenuItem* s) { modeCallBack(s); }, {}, kButtonsZ, mode);
        item->setName(kModeNames[mode - 1]);
        const eng::Size b = item->contentSize();
        eng::Sprite* caption = eng::Sprite::create(kCaptions[mode - 1]);
        caption->setPosition(b.width / 2, b.height / 2);
        item->addChild(caption);
        // Added after the caption, so it is drawn over it; showMode hides it on the chosen mode's
        // button alone.
        eng::Sprite* cover = eng::Sprite::create(kModeCover);
        cover->setPosition(b.width / 2, b.height / 2);
        item->addChild(cover);
        m_modeItems[std::size_t(mode - 1)] = item;
        m_modeCovers[std::size_t(mode - 1)] = cover;
    }
    m_shopItem = menus::addButton(this, "levellayer/shop1.png", "levellayer/shop2.png",
                                  [this](eng::MenuItem* s) { goToShop(s); }, {}, kButtonsZ);
    actionSmallToBig(m_shopItem);

    // The pages are given the width of the mode button column, so the buttons must be made first.
    const float bw = m_modeItems[0]->contentSize().width;
    m_adventurePage = adventureMode::create(bw);
    m_bossPage = bossMode::create(bw);
    m_challengePage = challengeMode::create(bw);
    // The order here must follow the mode numbers, since showMode switches to index mode - 1:
    // challenge is mode 2 and so sits at index 1. The order in which the pages are created does
    // not matter to it.
    m_pages = eng::LayerMultiplex::create({m_adventurePage, m_challengePage, m_bossPage});
    addChild(m_pages, kPagesZ);
    showMode(m_mode);
    // Sets the game's mode from the save even if the player never presses a mode button.
    CCGlobal::getGlobalInstance()->m_gameMode = m_mode;
}

void CCSelectMenu::layout() {
    const eng::Size w = menus::windowSize();
    const eng::Vec2 origin = eng::Director::instance().visibleOrigin();
    m_background->setPosition(origin.x + w.width / 2, origin.y + w.height / 2);
    const float pictureWidth = m_background->contentSize().width;
    // Only ever enlarges the picture: a window 1200 wide over a picture 960 wide gives 1.25, while
    // a narrower window leaves the scale at 1.
    m_background->setScale(pictureWidth > 0 && w.width > pictureWidth ? w.width / pictureWidth : 1.0f);

    const eng::Size back = m_backItem->contentSize();
    m_backItem->setPosition(kBackInset * back.width, kBackInset * back.height);
    const eng::Size b = m_modeItems[0]->contentSize();
    // Buttons go down from the first one: with a window 640 high and buttons 100 high, y is 496,
    // 351 and 206.
    for (int i = 0; i < kModeCount; ++i)
        m_modeItems[std::size_t(i)]->setPosition(w.width - b.width / 2, kFirstModeY * w.height - float(i) * kModeStep * b.height);
    m_shopItem->setPosition(w.width - b.width / 2, kShopY * m_shopItem->contentSize().height);
    // The lives bar is found by its tag because init adds it only when getLife returns one.
    if (eng::Node* life = getChildByTag(kLifeTag)) life->setPosition(w.width - kLifeFromRight * life->contentSize().width, 0);
}

void CCSelectMenu::onVisibleSizeChanged(eng::Size) { layout(); }

void CCSelectMenu::showMode(int mode) {
    if (mode < 1 || mode > kModeCount) return;
    for (int i = 1; i <= kModeCount; ++i) m_modeCovers[std::size_t(i - 1)]->setVisible(i != mode);
    // Reached only for a mode in range; for 0 the index would wrap round to a huge unsigned value.
    m_pages->switchTo(std::size_t(mode - 1));
}

void CCSelectMenu::modeCallBack(eng::MenuItem* sender) {
    const int mode = sender->userInt();
    ENG_LOG_DEBUG("data=%d", mode);
    m_mode = mode;
    // Saved at once, so the next mode select opens on this page.
    saved::setNumber(savedKeys::mode, mode);
    CCGlobal::getGlobalInstance()->m_gameMode = mode;
    showMode(mode);
}

void CCSelectMenu::goToShop(eng::MenuItem*) { screenFlow::openShop(shopTab::kCharacters); }

// Closes one level at a time: with the level grid open it enables the world page again, removes
// the grid and stays here. Otherwise it drops the shared lives bar and goes to the title. The
// sender is unused, which lets goBack pass null.
void CCSelectMenu::menuBack(eng::MenuItem*) {
    if (m_adventurePage->m_isWorldOpen) {
        m_adventurePage->setIsEnableWorld(true);
        m_adventurePage->removeChildWorld();
        return;
    }
    Life::destroyLife();
    screenFlow::goToTitle();
}

// One cycle takes a second, down to 0.95 and back to 1. Ending at full size lets the loop repeat
// without a jump.
void CCSelectMenu::actionSmallToBig(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                                     eng::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void CCSelectMenu::goBack() {
    // An open dialog answers "no" first, then an open level grid closes, as the back button closes it.
    if (menus::answerOpenDialogNo()) return;
    // menuBack is called only with the grid open, so this path never leads to the title; with
    // nothing open it asks about leaving the game instead.
    if (m_adventurePage->m_isWorldOpen) menuBack(nullptr);
    else ExitLayer::openOverRunningScene();
}
