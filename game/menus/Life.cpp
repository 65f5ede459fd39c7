/*
 * Shows the bar of lives, coins and keys, and keeps the life count, which refills over time up to
 * a cap. While the bar is on a screen, its CTimeNumbers counts down and timeOverCallback adds the
 * life. Leaving a screen or going to the background saves the count, the countdown and a mark of
 * the present time; entering or coming back reloads them and credits the time since that mark. One
 * shared keeper, reached through getLife, holds this state for the other screens.
 */
#include "game/menus/Life.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/SavedText.h"
#include "game/app/SavedValues.h"
#include "game/menus/CTimeNumbers.h"
#include "game/menus/LifeRegeneration.h"
#include "game/menus/MenuButton.h"
#include "game/menus/ScreenFlow.h"

namespace {

namespace regen = lifeRegeneration;

// An absent mark or count reads as "missing".
static_assert(savedKeys::lives.defaultValue == regen::kMissing);
static_assert(savedKeys::lifeCountdown.defaultValue == regen::kMissing);
static_assert(savedKeys::lifeMarkDate.defaultValue == regen::kMissing);

// The bar: pictures, font and layout fractions of the boxes' sizes.
constexpr const char* kBoxPicture = "levellayer/box.png";
constexpr const char* kAddPicture = "levellayer/add_top.png";
constexpr const char* kAddPressedPicture = "levellayer/add_top1.png";
constexpr const char* kLifeIcon = "levellayer/life_top.png";
constexpr const char* kCoinIcon = "levellayer/coin_top.png";
constexpr const char* kKeyIcon = "levellayer/key_top.png";
constexpr const char* kNumberFont = "fonts/coinkeyNUM.fnt";
constexpr int kBarZ = 2;
constexpr float kLifeBoxX = 0.6f, kLifeBoxYFromTop = 1.25f;       // of the lives box size
constexpr float kLifeLabelY = 0.5f;                                // of the icon height: centred on it
constexpr float kCoinBoxX = 1.1f;                                  // of the lives box width, + coins box width
constexpr float kBoxLabelY = 0.5f;                                 // of the coins / keys box height: centred
constexpr float kTimerY = 0.45f;                                   // of the lives box height
constexpr float kBarWidth = 3.3f;                                  // of the lives box width, + coins box width

std::string decimal(int value) { return std::to_string(value); }

// A button alone in a menu at (0, 0), added to `parent` at the bar's z-order.
eng::MenuItemImage* addButton(eng::Node* parent, const char* normal, const char* pressed, int tab,
                              eng::Vec2 position, eng::MenuItem::Callback callback) {
    eng::MenuItemImage* button = addMenuButton(parent, normal, pressed, kBarZ, std::move(callback));
    // The tab travels with the button: addLifeCallback reads it back to open the shop there.
    button->setUserInt(tab);
    button->setPosition(position);
    return button;
}

eng::LabelBMFont* addNumber(eng::Node* parent, int value, eng::Vec2 position) {
    eng::LabelBMFont* label = eng::LabelBMFont::create(decimal(value), kNumberFont);
    if (!label) return nullptr;
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

// The keeper in use. This pointer holds no reference, so the object lives only as long as a parent
// node or the autorelease pool keeps it, and the destructor clears the pointer.
Life* Life::m_Life = nullptr;
// True while a bar is on a screen or newly built; the background and foreground handlers do
// nothing without it.
bool Life::mRunning = false;

Life::Life() { mRunning = true; }

Life::~Life() {
    // A keeper dropped by destroyLife may die after a newer one was made, and must not clear the
    // newer one's pointer and flag.
    if (m_Life == this) {
        m_Life = nullptr;
        mRunning = false;
    }
}

Life* Life::getLife() {
    if (m_Life) return m_Life;
    auto* keeper = new Life();
    // Set before initLife, so a getLife call made during the setup finds this keeper and does not
    // build a second one.
    m_Life = keeper;
    if (!keeper->initLife()) {
        m_Life = nullptr;
        keeper->release();
        return nullptr;
    }
    // A caller that wants to show the bar must add it to a node. One that only calls subLife can
    // let it go, as the new count is saved by then.
    keeper->autorelease();
    return keeper;
}

// Releases nothing: a bar still on a screen stays there until its parent lets it go.
void Life::destroyLife() { m_Life = nullptr; }

bool Life::initLife() {
    if (!init()) return false;
    // Must come before loadData, which fills a missing count up to the cap and credits lives
    // against it.
    m_limiteCount = saved::number(savedKeys::lifeCap);
    loadData();

    const eng::Size screen = eng::Director::instance().winSize();
    auto callback = [this](eng::MenuItem* sender) { addLifeCallback(sender); };

    // The lives box, its icon, count, add button and countdown.
    m_lifeBox = addButton(this, kBoxPicture, kBoxPicture, shopTab::kLives, {}, callback);
    m_lifeBox->setName("lives");
    const eng::Size b = m_lifeBox->contentSize();
    // With a box of 100 by 40 on a screen 640 high, this is (60, 590).
    m_lifeBox->setPosition(kLifeBoxX * b.width, screen.height - kLifeBoxYFromTop * b.height);
    eng::Sprite* lifeIcon = eng::Sprite::create(kLifeIcon);
    lifeIcon->setPosition(0, b.height / 2);
    m_lifeBox->addChild(lifeIcon, kBarZ);
    const eng::Size icon = lifeIcon->contentSize();
    m_lifeLabel = addNumber(lifeIcon, mLifeCount, {icon.width / 2, kLifeLabelY * icon.height});
    addButton(m_lifeBox, kAddPicture, kAddPressedPicture, shopTab::kLives, {b.width, b.height / 2}, callback)
        ->setName("addlives");

    // The coins box (a picture) with the coins held.
    eng::Sprite* coinBox = eng::Sprite::create(kBoxPicture);
    const eng::Size m = coinBox->contentSize();
    // The coins box is a child of the lives box, and the keys box of the coins box, so moving the
    // lives box moves the whole bar and each position counts from the parent. With both boxes 100
    // wide, x is 210 here.
    coinBox->setPosition(kCoinBoxX * b.width + m.width, b.height / 2);
    m_lifeBox->addChild(coinBox, kBarZ);
    eng::Sprite* coinIcon = eng::Sprite::create(kCoinIcon);
    coinIcon->setPosition(0, m.height / 2);
    coinBox->addChild(coinIcon, kBarZ);
    m_coinLabel = addNumber(coinBox, saved::number(savedKeys::coin), {m.width / 2, kBoxLabelY * m.height});

    // The keys box with the keys held and its add button.
    eng::MenuItemImage* keyBox = addButton(coinBox, kBoxPicture, kBoxPicture, shopTab::kKeys, {}, callback);
    keyBox->setName("keys");
    const eng::Size k = keyBox->contentSize();
    keyBox->setPosition(b.width + k.width, b.height / 2);
    eng::Sprite* keyIcon = eng::Sprite::create(kKeyIcon);
    keyIcon->setPosition(0, b.height / 2);
    keyBox->addChild(keyIcon, kBarZ);
    m_keyLabel = addNumber(keyBox, saved::number(savedKeys::key), {k.width / 2, kBoxLabelY * k.height});
    addButton(keyBox, kAddPicture, kAddPressedPicture, shopTab::kKeys, {k.width, k.height / 2}, callback)
        ->setName("addkeys");

    m_timer = CTimeNumbers::spriteWithFile(m_lifeTime, this, [this](eng::Node* sender) { timeOverCallback(sender); });
    if (m_timer) {
        m_timer->setPosition(b.width / 2, kTimerY * b.height);
        m_lifeBox->addChild(m_timer, kBarZ, kTimerTag);
        // Visible and running go together: initTimeLife and initMaxLife test only the visibility
        // to tell whether the timer runs.
        m_timer->setVisible(false);
        m_timer->pause();
    }
    setContentSize({kBarWidth * b.width + m.width, b.height});
    // Needs the timer, so it follows the layout; below the cap it shows the timer and sets it
    // going.
    initLifeCount();
    return true;
}

// --- lives ------------------------------------------------------------------------------

bool Life::hasLife() {
    // Reads the store again, so a count saved since the last load is the one that decides.
    mLifeCount = saved::integer(savedKeys::lives);
    return mLifeCount > 0;
}

void Life::subLife() {
    // Noted before the life is taken, as only a step from the cap to below it starts a new
    // countdown. With a cap of 5, going from 5 to 4 writes a mark, 4 to 3 keeps the one under way,
    // and 7 to 6 is still over the cap and writes none.
    const bool leavesTheCap = mLifeCount >= m_limiteCount;
    if (mLifeCount > 0) --mLifeCount;
    m_lifeTime = regen::kPeriod;
    // The life spent and its countdown mark are saved together.
    eng::store().transaction([&] {
        saveLife();
        // The life spent at the cap comes back one period from now, whenever
        // the bar last left a screen.
        if (leavesTheCap && mLifeCount < m_limiteCount) saveCountdownAndMark(m_lifeTime);
    });
    update();
}

void Life::addLife() {
    // A regenerated life stops at the cap, whereas addLife(int) may go past it.
    if (mLifeCount < m_limiteCount) ++mLifeCount;
    m_lifeTime = regen::kPeriod;
    saveLife();
    update();
}

void Life::addLife(int n) {
    mLifeCount = addToCount(mLifeCount, n);
    // A countdown under way survives unless the cap is reached: with a cap of 5, adding 2 to 2
    // keeps it, and adding 2 to 4 sets it back to a full period.
    if (mLifeCount >= m_limiteCount) m_lifeTime = regen::kPeriod;
    saveLife();
    update();
}

void Life::saveLife() { saved::setInteger(savedKeys::lives, mLifeCount); }

void Life::update() {
    if (m_lifeLabel) m_lifeLabel->setString(decimal(mLifeCount));
    // Lives bought or given up to or over the cap leave nothing to count down to.
    if (mLifeCount >= m_limiteCount) initMaxLife();
}

// --- the countdown ----------------------------------------------------------------------

void Life::initLifeCount() {
    // At or over the cap lives do not regenerate: no countdown shows.
    if (mLifeCount >= m_limiteCount) initMaxLife();
    else initTimeLife();
}

void Life::initTimeLife() {
    if (!m_timer) return;
    m_timer->initTime(m_lifeTime);
    if (!m_timer->isVisible()) {
        m_timer->setVisible(true);
        m_timer->resume();
    }
}

void Life::initMaxLife() {
    ENG_LOG_DEBUG("lifecount=%d,m_limiteCount=%d", mLifeCount, m_limiteCount);
    if (m_timer && m_timer->isVisible()) {
        // The hidden timer is left at a full period because saveLifeTimeData reads it as the
        // countdown once a life has been spent from the cap.
        m_timer->initTime(regen::kPeriod);
        m_timer->setVisible(false);
        m_timer->pause();
    }
}

void Life::timeOverCallback(eng::Node*) {
    if (mLifeCount >= m_limiteCount) return;
    addLife();
    // addLife has just set m_lifeTime to a full period, which the timer now counts for the next
    // life. m_timer needs no test, as the timer itself makes this call.
    if (mLifeCount < m_limiteCount) m_timer->restart(m_lifeTime);
    else initMaxLife();
}

// --- persistence ------------------------------------------------------------------------

long Life::getSystemTime(int& date) {
    const eng::LocalTime now = eng::currentClock().localTime();
    // Packs the day into one number whose last four digits are month and day: month 3, day 7 ends
    // in 0307. A later day is a larger number.
    date = now.year * 10000 + now.month * 100 + now.day;
    return now.secondsOfDay();
}

void Life::loadData() {
    mLifeCount = saved::integer(savedKeys::lives);
    // With no count saved yet the player starts at the cap, and there is no time away to credit.
    if (mLifeCount == regen::kMissing) {
        mLifeCount = m_limiteCount;
        saveLife();
        return;
    }
    loadLifeTimeData();
}

// Hands the saved mark, the present time and the count to creditSince and takes over what it
// answers. If nothing was consumed the old mark stays in the store, so the time since it still
// counts at the next load.
void Life::loadLifeTimeData() {
    int today = 0;
    const long now = getSystemTime(today);
    regen::Mark mark;
    mark.timeOfDay = std::strtol(saved::text(savedKeys::lifeMarkTime).c_str(), nullptr, 10);
    mark.date = saved::integer(savedKeys::lifeMarkDate);
    mark.countdown = saved::integer(savedKeys::lifeCountdown);
    const regen::Credit credit = regen::creditSince(mark, now, today, mLifeCount, m_limiteCount);
    if (credit.countdownKnown) m_lifeTime = credit.lifeTime;
    if (credit.consumed) {
        ENG_LOG_DEBUG("****systemTime=%ld****lifeTimeOver=%ld*****jianfa=%ld****", now, mark.timeOfDay,
                      credit.elapsed);
        ENG_LOG_DEBUG("****mLifeCount=%d****newLifeCount=%d*****lifeTime=%d*****mode=%ld", credit.lifeCount,
                      credit.periods, mark.countdown, credit.elapsed % regen::kPeriod);
        mLifeCount = credit.lifeCount;
        // During initLife this runs before the timer is built, which is why initMaxLife tests
        // m_timer.
        if (credit.atCap) initMaxLife();
        ENG_LOG_DEBUG("*****newLifeTime=%d*****", m_lifeTime);
        // What was credited is stored at once with a new mark, together: the
        // next load counts only the time after it.
        eng::store().transaction([&] {
            saveCountdownAndMark(credit.atCap ? 0 : m_lifeTime);
            saveLife();
        });
        return;
    }
    saveLife();
}

// The three values describe one moment and are read back together. A new date beside an old time
// of day would credit the wrong span, so they are written in one transaction.
void Life::saveCountdownAndMark(int countdown) {
    int date = 0;
    const long secs = getSystemTime(date);
    eng::store().transaction([&] {
        saved::setInteger(savedKeys::lifeCountdown, countdown);
        saved::setText(savedKeys::lifeMarkTime, std::to_string(secs).c_str());
        saved::setInteger(savedKeys::lifeMarkDate, date);
    });
}

void Life::saveLifeTimeData() {
    // The ticks lower the timer and not m_lifeTime, so the timer has the true remainder: at 3:20
    // it gives 200. m_lifeTime serves when there is no timer, and at the cap 0 is stored.
    const int countdown = mLifeCount < m_limiteCount ? (m_timer ? m_timer->getTime() : m_lifeTime) : 0;
    saveCountdownAndMark(countdown);
}

void Life::reload() {
    loadData();
    mLifeCount = saved::integer(savedKeys::lives);
    update();
    // Gives the timer the countdown that loadData has just worked out, or hides it at the cap.
    initLifeCount();
}

void Life::enterBackground() {
    // A bar that has left its screen was saved by onExit. Saving it again would move the mark to
    // now beside the old countdown, and the time in between would be lost.
    if (!mRunning || !m_Life) return;
    eng::store().transaction([] {
        m_Life->saveLife();
        m_Life->saveLifeTimeData();
    });
}

void Life::enterForeground() {
    if (mRunning && m_Life) m_Life->reload();
}

void Life::addLifeCallback(eng::MenuItem* sender) { screenFlow::openShop(sender->userInt()); }

// --- entering and leaving a screen --------------------------------------------------------

void Life::onEnter() {
    ENG_LOG_DEBUG("Life:onEnter");
    mRunning = true;
    eng::Layer::onEnter();
    // Credits the time since the last mark, so lives also come back while no bar is shown.
    reload();
}

void Life::onExit() {
    ENG_LOG_DEBUG("Life:onExit");
    mRunning = false;
    // Count, countdown and mark are saved together; the next onEnter counts from this moment.
    eng::store().transaction([this] {
        saveLife();
        saveLifeTimeData();
    });
    eng::Layer::onExit();
}
