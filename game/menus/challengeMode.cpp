#include "game/menus/challengeMode.h"

#include <string>

#include "engine/scene/MenuItemImage.h"
#include "game/app/CCGlobal.h"
#include "game/menus/ChallengeRun.h"
#include "game/menus/Life.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"

namespace {

constexpr const char* kPanel = "levellayer/challengeintros.png";
constexpr const char* kFont = "fonts/challengefont.fnt";
constexpr int kPanelZ = 3;
// The three numbers on the panel, as fractions of its size. The lowest sits
// on its pill just above the panel's bottom edge (at 0 it hung below it).
constexpr float kNumbersX = 0.8f;
// The rows' pills stand inside the panel's frame (the last hung over its edge).
constexpr float kLivesY = 0.453f, kLengthY = 0.32f, kRunLivesY = 0.187f;

}  // namespace

std::vector<std::string> challengeMode::pictures() { return {kPanel}; }

challengeMode* challengeMode::create(float menuWidth) { return eng::makeAutoreleased<challengeMode>(menuWidth); }

bool challengeMode::init(float menuWidth) {
    if (!eng::Layer::init()) return false;
    // Must be stored before initChallenge, which already places the panel with it. A window 960
    // wide and a menu 160 wide put the panel's centre at x = 400.
    m_menuWidth = menuWidth;
    initChallenge();
    return true;
}

void challengeMode::initChallenge() {
    m_panel = menus::addButton(this, kPanel, kPanel, [this](eng::MenuItem* s) { goChallenge(s); }, {}, kPanelZ);
    m_panel->setName("start");
    const eng::Size p = m_panel->contentSize();
    menus::addLabel(m_panel, std::to_string(CCGlobal::getGlobalInstance()->getCurrentLifeNum()), kFont,
                    {kNumbersX * p.width, kLivesY * p.height});
    menus::addLabel(m_panel, std::to_string(challengeRun::kLevels), kFont, {kNumbersX * p.width, kLengthY * p.height});
    menus::addLabel(m_panel, std::to_string(challengeRun::kRunLives), kFont,
                    {kNumbersX * p.width, kRunLivesY * p.height});
    onVisibleSizeChanged(menus::windowSize());
}

void challengeMode::onVisibleSizeChanged(eng::Size w) {
    // Centred in the room left of the mode buttons, so the two never overlap.
    const eng::Rect safe = menus::safeArea();
    m_panel->setPosition(safe.minX() + 0.5f * (safe.size.width - m_menuWidth), 0.5f * w.height);
}

void challengeMode::goChallenge(eng::MenuItem*) {
    CCGlobal::getGlobalInstance()->m_gameMode = gameModeChallenge;
    challengeRun::prepareStart();
    screenFlow::startChallengeRun();
}

void challengeMode::addFocusTargets(std::vector<eng::MenuFocus::Target>& out) {
    out.push_back(eng::MenuFocus::Target::item(m_panel));
}
