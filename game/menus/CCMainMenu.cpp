#include "game/menus/CCMainMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Language.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/app/Settings.h"
#include "game/menus/CCSelectMenu.h"
#include "game/menus/ExitLayer.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"
#include "game/menus/SettingsLayer.h"

namespace {

constexpr const char* kBackground = "mainmenu/menubg.jpg";
constexpr const char* kLogo = "mainmenu/logo.png";
constexpr const char* kLogoTranslated = "mainmenu/logo1.png";
constexpr const char* kPlay = "mainmenu/play.png";
constexpr const char* kPlayPressed = "mainmenu/play1.png";
constexpr const char* kMusic = "sounds/menu.mp3";
constexpr const char* kSettings = "settings/gear1.png";
constexpr const char* kSettingsPressed = "settings/gear2.png";

// Layout, as fractions of the window and the logo.
constexpr float kLogoFromRight = 0.7f;   // x = W - 0.7 x logo width (logo and play button)
constexpr float kLogoFromTop = 0.625f;   // y = H - 0.625 x logo height
constexpr float kPlayHeight = 0.25f;     // play button y, of the window height
constexpr float kSettingsMargin = 0.6f;  // the settings button's centre from the lower-left corner, of its size

constexpr float kStartDelay = 0.5f;      // seconds from the press to the mode select
constexpr float kBobDistance = 5;        // design units
constexpr float kBobSeconds = 0.5f;
// The play button's wobble: (x, y) scale factors and seconds of each step.
struct Squash { float sx, sy, seconds; };
// Steps alternate wide-and-flat with narrow-and-tall and get quicker, one round lasting 2 x (0.5 +
// 0.45 + 0.4) = 2.7 seconds. The factors are absolute scales for ScaleTo, so repeating the list
// builds up no error.
constexpr Squash kWobble[] = {{1.02f, 0.97f, 0.5f},  {0.97f, 1.02f, 0.5f},  {1.02f, 0.97f, 0.45f},
                              {0.97f, 1.02f, 0.45f}, {1.02f, 0.97f, 0.4f}, {0.97f, 1.02f, 0.4f}};
constexpr int kFocusZ = 100;

// The logo with words in the player's language, for the languages it was made for.
bool usesTranslatedLogo(eng::Language language) {
    using L = eng::Language;
    constexpr L kTranslated[] = {L::French,     L::Italian, L::German,    L::Spanish, L::Russian,
                                 L::Hungarian,  L::Portuguese, L::Arabic, L::Norwegian, L::Polish};
    return std::find(std::begin(kTranslated), std::end(kTranslated), language) != std::end(kTranslated);
}

// The logo for the language the game shows.
const char* logoPicture() { return usesTranslatedLogo(settings::language()) ? kLogoTranslated : kLogo; }

}  // namespace

CCMainMenu* CCMainMenu::create() { return eng::makeAutoreleased<CCMainMenu>(); }

bool CCMainMenu::init() {
    if (!eng::Layer::init()) return false;
    setName(kClassName);

    m_background = eng::Sprite::create(kBackground);
    addChild(m_background);
    m_logo = eng::Sprite::create(logoPicture());
    addChild(m_logo);
    runMoveLeftRightAction(m_logo);

    m_playItem = menus::addButton(this, kPlay, kPlayPressed,
                                  [this](eng::MenuItem* sender) { menuCallBackForStartGame(sender); }, {}, 0);
    m_menu = static_cast<eng::Menu*>(m_playItem->parent());
    jellyAction(m_playItem);
    m_settingsItem = menus::addButton(this, kSettings, kSettingsPressed,
                                      [](eng::MenuItem*) { SettingsLayer::openOverRunningScene(); }, {}, 0);
    m_settingsItem->setName("settings");
    layout();

    eng::MenuFocus* focus = eng::MenuFocus::create([this] {
        return std::vector<eng::MenuFocus::Target>{eng::MenuFocus::Target::item(m_playItem),
                                                   eng::MenuFocus::Target::item(m_settingsItem)};
    });
    focus->setBack([] { ExitLayer::openOverRunningScene(); });
    addChild(focus, kFocusZ);

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopMusic(true);
    audio.playMusic(kMusic, true);
    menus::tellHost("mainmenuInit");
    return true;
}

void CCMainMenu::layout() {
    const eng::Size w = menus::windowSize();
    m_background->setPosition(w.width / 2, w.height / 2);
    const float pictureWidth = m_background->contentSize().width;
    m_background->setScale(pictureWidth > 0 && w.width > pictureWidth ? w.width / pictureWidth : 1.0f);
    const eng::Size logo = m_logo->contentSize();
    // The logo bobs about its resting place: a new height moves it by the change.
    const float restY = w.height - kLogoFromTop * logo.height;
    m_logo->setPosition(w.width - kLogoFromRight * logo.width, m_logo->position().y + restY - m_logoRestY);
    m_logoRestY = restY;
    m_playItem->setPosition(w.width - kLogoFromRight * logo.width, kPlayHeight * w.height);
    const eng::Size gear = m_settingsItem->contentSize();
    m_settingsItem->setPosition(kSettingsMargin * gear.width, kSettingsMargin * gear.height);
}

void CCMainMenu::onVisibleSizeChanged(eng::Size) { layout(); }

void CCMainMenu::onEnter() {
    // Back from the settings, where the language may have changed.
    eng::Texture* logo = eng::TextureCache::instance().addImage(logoPicture());
    if (logo && logo != m_logo->texture()) m_logo->setTexture(logo);
    eng::Layer::onEnter();
}

void CCMainMenu::menuCallBackForStartGame(eng::MenuItem*) {
    // One press starts the game once, however often the button is hit in the delay.
    if (m_starting) return;
    m_starting = true;
    CCSelectMenu::prefetchPictures();  // decoded during the delay
    runAction(eng::Sequence::create(eng::DelayTime::create(kStartDelay),
                                    eng::CallFunc::create([this](eng::Node* node) { startGameCallBack(node, nullptr); })));
}

void CCMainMenu::startGameCallBack(eng::Node*, void*) {
    // The title's music goes on into the mode select built here.
    screenFlow::goToModeSelect();
    CCSelectMenu::isBgMusicPlay = true;
}

void CCMainMenu::jellyAction(eng::Node* node) {
    std::vector<eng::FiniteTimeAction*> steps;
    for (const Squash& s : kWobble) steps.push_back(eng::ScaleTo::create(s.seconds, s.sx, s.sy));
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
}

// Moves vertically, not sideways: y goes +5, 0, -5, 0 about the start, two seconds a round. The
// net shift of zero lets layout treat m_logoRestY as the centre.
void CCMainMenu::runMoveLeftRightAction(eng::Node* node) {
    auto* up = eng::MoveBy::create(kBobSeconds, {0, kBobDistance});
    auto* down = eng::MoveBy::create(kBobSeconds, {0, -kBobDistance});
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(up, up->reverse(), down, down->reverse())));
}
