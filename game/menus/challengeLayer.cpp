#include "game/menus/challengeLayer.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/CCGlobal.h"
#include "game/app/SavedValues.h"
#include "game/menus/ChallengeRun.h"
#include "game/menus/MenuParts.h"
#include "game/menus/ScreenFlow.h"

namespace {

constexpr const char* kBackground = "levellayer/challengeintros1.png";
constexpr const char* kBackdrop = "levellayer/levelbg.jpg";
constexpr const char* kFont = "fonts/challengefont.fnt";
// The three numbers, as fractions of the background's size, each on its pill
// inside the frame (the lowest hung below the frame's edge).
constexpr float kNumbersX = 0.8f;
constexpr float kLivesY = 0.36f, kLevelY = 0.245f, kLengthY = 0.13f;
// Where "GET READY!" stands, as fractions of the background's size.
constexpr float kBannerX = 230.0f / 700, kBannerY = 1 - 106.0f / 420;
constexpr const char* kRunCompleteBanner = "levellayer/runcomplete.png";
constexpr float kShowSeconds = 2.0f;
constexpr float kFadeSeconds = 1.8f;
constexpr float kHostMessageDelay = 1.0f;

}  // namespace

challengeLayer* challengeLayer::create(bool passed) { return eng::makeAutoreleased<challengeLayer>(passed); }

bool challengeLayer::init(bool passed) {
    if (!eng::Layer::init()) return false;
    setName(kClassName);
    initChater(passed);
    return true;
}

void challengeLayer::initChater(bool passed) {
    // Touches stop here while the interlude shows.
    auto* touches = eng::EventListenerTouchOneByOne::create();
    eng::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    // The menus' sky behind the panel fills any window, however wide.
    m_backdrop = eng::Sprite::create(kBackdrop);
    addChild(m_backdrop, -1);
    m_background = eng::Sprite::create(kBackground);
    addChild(m_background);
    onVisibleSizeChanged(menus::windowSize());

    CCGlobal* global = CCGlobal::getGlobalInstance();
    // Winning the last level ends the run: there is no level after it.
    m_runWon = passed && global->getCurrentAdventureLevel() >= challengeRun::kLevels;
    if (passed && !m_runWon) global->currentAdventureLevelPlusOne();
    const int level = global->getCurrentAdventureLevel();

    const eng::Size b = m_background->contentSize();
    menus::addLabel(m_background, std::to_string(global->getCurrentLifeNum()), kFont,
                    {kNumbersX * b.width, kLivesY * b.height});
    menus::addLabel(m_background, std::to_string(level), kFont, {kNumbersX * b.width, kLevelY * b.height});
    menus::addLabel(m_background, std::to_string(challengeRun::kLevels), kFont,
                    {kNumbersX * b.width, kLengthY * b.height});

    ENG_LOG_DEBUG("currentLevel=%d", level);
    if (const int boss = challengeRun::bossOpenedAt(level))
        saved::setText(savedKeys::bossOpen, boss, "yes");
    if (m_runWon) {
        challengeRun::finish();
        // "RUN COMPLETE!" over the "GET READY!" of a run that goes on.
        eng::Sprite* banner = eng::Sprite::create(kRunCompleteBanner);
        banner->setPosition(kBannerX * b.width, kBannerY * b.height);
        m_background->addChild(banner);
    }

    runAction(eng::Sequence::create(eng::DelayTime::create(kShowSeconds), eng::FadeOut::create(kFadeSeconds),
                                    eng::CallFunc::create([this](eng::Node* n) { continueGameCallBack(n, nullptr); })));
    scheduleOnce("toAndroidMessage", [this](float dt) { toAndroidMessage(dt); }, kHostMessageDelay);
}

void challengeLayer::continueGameCallBack(eng::Node*, void*) { screenFlow::continueChallengeRun(m_runWon); }

void challengeLayer::toAndroidMessage(float) { menus::tellHost("challengeLayerInit"); }

void challengeLayer::onVisibleSizeChanged(eng::Size w) {
    m_background->setPosition(w.width / 2, w.height / 2);
    const eng::Size b = m_backdrop->contentSize();
    if (b.width > 0 && b.height > 0) m_backdrop->setScale(std::max(w.width / b.width, w.height / b.height));
    m_backdrop->setPosition(w.width / 2, w.height / 2);
}
