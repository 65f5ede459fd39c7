// Lives: the regeneration arithmetic, the keeper's saved state and its countdown.
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "game/app/LocalDataUtils.h"
#include "game/menus/CTimeNumbers.h"
#include "game/menus/Life.h"
#include "game/menus/LifeRegeneration.h"

namespace {

namespace regen = lifeRegeneration;

// Checks lives from the arithmetic up to the keeper that uses it. creditSince() turns a saved
// countdown, a time mark and the present time into lives and a new countdown; the Life singleton
// loads those values from the store, credits the time away and saves the result with a new mark.
// The keeper tests move a fake clock between loads, while step() runs the visible countdown. A
// load happens when no keeper exists, so tests that need another one destroy the keeper, or let a
// frame pass while nobody holds it.
TEST(LifeRegeneration, CreditsWholePeriodsAndTheSavedCountdownUpToTheCap) {
    struct Case {
        const char* what;
        int count, cap, countdown;
        // Times are seconds since midnight and dates are the digits yyyymmdd, so the two together
        // make the moment of the mark.
        long markTime;
        int markDate;
        long now;
        int today;
        // The expected result: the lives held and the seconds until the next one.
        int lives, lifeTime;
        // atCap is true when this credit fills the lives. Rows that begin at or over the cap
        // expect false for both flags, since nothing is credited and the mark is not used up.
        bool atCap, consumed;
    };
    // A period is 1200 s. The saved countdown pays for the first life and whole periods for the
    // rest: 1600 s with 300 s left give one life, then 1300 s give another with 100 s over, so
    // 1100 s remain. For the next day, 86400 + 1000 - 80000 = 7400 s; less 300 s that is five
    // periods and 1100 s, so 6 lives and 100 s left.
    const Case cases[] = {
        // Same day, below the cap.
        {"1300 s, 300 s left", 2, 5, 300, 1000, 20240131, 2300, 20240131, 3, 200, false, true},
        {"1600 s, the countdown ran out", 2, 5, 300, 1000, 20240131, 2600, 20240131, 4, 1100, false, true},
        {"400 s at 4 of 5", 4, 5, 300, 1000, 20240131, 1400, 20240131, 5, 1200, true, true},
        {"100 s, nothing earned yet", 2, 5, 300, 1000, 20240131, 1100, 20240131, 2, 200, false, true},
        // At and over the cap nothing happens.
        {"at the cap", 5, 5, 300, 1000, 20240131, 90000, 20240131, 5, 1200, false, false},
        {"over the cap", 7, 5, 300, 1000, 20240131, 90000, 20240131, 7, 1200, false, false},
        // The date rule: one day adds 86400 s, any larger step 172800 s.
        {"next day", 0, 10, 300, 80000, 20240110, 1000, 20240111, 6, 100, false, true},
        {"across a month end", 0, 100, 300, 86000, 20240131, 100, 20240201, 1, 1000, false, true},
        {"across a year end", 0, 100, 300, 86000, 20241231, 100, 20250101, 1, 1000, false, true},
        {"two days, over a leap day", 0, 100, 300, 86000, 20240228, 100, 20240301, 73, 1000, false, true},
        {"a week later", 0, 200, 300, 1000, 20240101, 1000, 20240108, 144, 300, false, true},
        // A clock turned back earns nothing, whatever the hour, and the mark moves to now.
        {"back, same day", 2, 5, 300, 5000, 20240131, 4000, 20240131, 2, 300, false, true},
        {"back a day, later time", 2, 5, 300, 1000, 20240102, 3400, 20240101, 2, 300, false, true},
        {"back a month", 0, 5, 300, 1000, 20240301, 80000, 20240201, 0, 300, false, true},
        {"back a year", 0, 5, 300, 1000, 20250131, 1000, 20240131, 0, 300, false, true},
        {"back, no countdown saved", 1, 5, 0, 1000, 20240102, 3400, 20240101, 1, 1200, false, true},
        {"back, at the cap", 5, 5, 300, 1000, 20240102, 3400, 20240101, 5, 1200, false, false},
        // Missing or damaged saved values.
        {"no saved date", 2, 5, 300, 1000, regen::kMissing, 1000, 20240131, 5, 1200, true, true},
        {"0 written at the cap", 2, 5, 0, 1000, 20240131, 1300, 20240131, 2, 1200, false, true},
        {"negative countdown", 2, 5, -50, 1000, 20240131, 1300, 20240131, 2, 1200, false, true},
        {"countdown over a period", 2, 5, 5000, 1000, 20240131, 1300, 20240131, 2, 1200, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const regen::Credit credit =
            regen::creditSince({c.countdown, c.markTime, c.markDate}, c.now, c.today, c.count, c.cap);
        EXPECT_EQ(credit.lifeCount, c.lives);
        EXPECT_EQ(credit.lifeTime, c.lifeTime);
        EXPECT_EQ(credit.atCap, c.atCap);
        EXPECT_EQ(credit.consumed, c.consumed);
    }
}

TEST(CTimeNumbers, ReadsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(CTimeNumbers::formatTime(20, 0), "20:00");
    EXPECT_EQ(CTimeNumbers::formatTime(5, 7), "5:07");
    // 9 and 10 are the two sides of the padding: seconds get a leading zero below 10, minutes get
    // none.
    EXPECT_EQ(CTimeNumbers::formatTime(0, 9), "0:09");
    EXPECT_EQ(CTimeNumbers::formatTime(0, 10), "0:10");
}

class LifeTest : public ScreenTest {
protected:
    // -1 stands for a key that was never written, so it cannot be mistaken for 0 lives or a
    // countdown of 0.
    static int saved(const char* key) { return LocalDataUtils::getIntDataFromSD(key, -1); }
    static std::string timerText(Life* keeper) {
        auto* label = static_cast<eng::LabelBMFont*>(keeper->timer()->getChildByTag(CTimeNumbers::kLabelTag));
        return label->getString();
    }
};

TEST_F(LifeTest, AFirstRunStartsFullWithTheCountdownHidden) {
    // The cap is lowered to 3 so that a full first run can be told from one that merely starts
    // with 5.
    LocalDataUtils::saveStringDataToSD("LifeLimite", "3");
    Life* keeper = Life::getLife();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->lifeCount(), 3);
    EXPECT_EQ(saved("key_life"), 3);
    EXPECT_FALSE(keeper->timer()->isVisible());
    EXPECT_EQ(keeper->lifeLabel()->getString(), "3");
}

TEST_F(LifeTest, TimeAwayIsCreditedOnceHoweverManyKeepersLoadIt) {
    saveLives(2, 300);
    // 300 s finish the first life and the other 1000 s leave 200 of the next period.
    clock.advanceSeconds(1300);
    eng::Ptr<Life> first = Life::getLife();
    EXPECT_EQ(first->lifeCount(), 3);
    show(first);   // entering a screen loads again
    EXPECT_EQ(first->lifeCount(), 3);
    EXPECT_EQ(first->timer()->getTime(), 200);
    // The clock has not moved, so loading again must add nothing. Had the mark stayed where it
    // was, the same 1300 s would be set against the new countdown of 200 s and give a fourth life.
    Life::destroyLife();
    Life* second = Life::getLife();
    EXPECT_EQ(second->lifeCount(), 3);
    EXPECT_EQ(saved("key_life"), 3);
    EXPECT_EQ(saved("key_life_time"), 200);
}

TEST_F(LifeTest, AClockSetBackEarnsNothingAndTimeCountsAgainFromThen) {
    saveLives(2, 300);   // 2024-01-31 10:00
    clock.setLocalTime({2024, 1, 30, 23, 0, 0, 0});   // a day back, at a later hour
    EXPECT_EQ(Life::getLife()->lifeCount(), 2);
    EXPECT_EQ(saved("key_biglife"), 20240130);   // the mark moved to now
    EXPECT_EQ(saved("key_life_time"), 300);
    Life::destroyLife();
    step();
    // One second short of the saved 300, so no life yet. This load moves the mark and keeps 1 s,
    // which the next step of the clock uses up.
    clock.advanceSeconds(299);
    EXPECT_EQ(Life::getLife()->lifeCount(), 2);
    Life::destroyLife();
    step();
    clock.advanceSeconds(1);   // the countdown it had left, counted from the new mark
    EXPECT_EQ(Life::getLife()->lifeCount(), 3);
}

TEST_F(LifeTest, TheCountdownGivesALifeAtZeroAndStopsAtTheCap) {
    saveLives(3, 2);
    eng::Ptr<Life> keeper = Life::getLife();
    show(keeper);
    ASSERT_TRUE(keeper->timer()->isVisible());
    EXPECT_EQ(keeper->timer()->getTime(), 2);
    step(60);
    EXPECT_EQ(timerText(keeper), "0:01");
    step(120);   // 0:00, then the call back a second later
    EXPECT_EQ(keeper->lifeCount(), 4);
    EXPECT_EQ(saved("key_life"), 4);
    EXPECT_EQ(keeper->timer()->getTime(), 1200);
    EXPECT_EQ(timerText(keeper), "20:00");
    keeper->addLife();
    // Called by hand at 5 lives, as if the countdown had still been running when the last life
    // came in.
    keeper->timeOverCallback(keeper->timer());
    EXPECT_EQ(keeper->lifeCount(), 5);   // not above the cap
}

TEST_F(LifeTest, SpendingAndGivingLivesIsSavedAtOnceAndMayPassTheCap) {
    saveLives(1, 600);
    Life* keeper = Life::getLife();
    EXPECT_TRUE(keeper->hasLife());
    keeper->subLife();
    EXPECT_EQ(saved("key_life"), 0);
    EXPECT_FALSE(keeper->hasLife());
    keeper->subLife();
    EXPECT_EQ(saved("key_life"), 0);   // not below 0
    EXPECT_TRUE(keeper->timer()->isVisible()) << "below the cap the countdown shows";
    // A gift may pass the cap of 5, unlike the countdown, which stops there.
    keeper->addLife(7);
    EXPECT_EQ(saved("key_life"), 7);
    EXPECT_EQ(keeper->lifeLabel()->getString(), "7");
    EXPECT_FALSE(keeper->timer()->isVisible()) << "over the cap there is nothing to count down to";
    Life::destroyLife();
    step();
    EXPECT_FALSE(Life::getLife()->timer()->isVisible()) << "nor when the bar is loaded again";
}

TEST_F(LifeTest, ALifeSpentAtTheCapComesBackOnePeriodLaterNotAtTheNextLoad) {
    saveLives(5, 0);   // the bar left its screen at the cap
    clock.advanceSeconds(3000);
    Life::getLife()->subLife();
    // Nobody holds the keeper, so it goes with the frame and the next getLife() loads from the
    // store again.
    step();
    // 300 s and then 900 s make one full period since the life was spent. The 3000 s before that
    // were spent at the cap and must not count, or the life would be back at the first load.
    clock.advanceSeconds(300);
    EXPECT_EQ(Life::getLife()->lifeCount(), 4);
    step();
    clock.advanceSeconds(900);
    EXPECT_EQ(Life::getLife()->lifeCount(), 5);
}

TEST_F(LifeTest, TheBackgroundSavesTheCountdownAndTheForegroundCreditsTheTimeAway) {
    saveLives(2, 300);
    eng::Ptr<Life> keeper = Life::getLife();
    show(keeper);
    step(60);   // 299 s left
    Life::enterBackground();
    EXPECT_EQ(saved("key_life_time"), 299);
    // 299 s finish one life and 1001 s of the next period pass, which leaves 199.
    clock.advanceSeconds(1300);
    Life::enterForeground();
    EXPECT_EQ(keeper->lifeCount(), 3);
    EXPECT_EQ(keeper->timer()->getTime(), 199);
    Life::enterForeground();   // a second return credits nothing more
    EXPECT_EQ(keeper->lifeCount(), 3);
}

TEST_F(LifeTest, AKeeperNobodyHoldsIsGoneAfterTheFrame) {
    saveLives(4, 300);
    Life* keeper = Life::getLife();
    EXPECT_EQ(Life::getLife(), keeper);
    // getLife() hands out a keeper it does not hold on to, so a caller that needs it beyond the
    // frame must keep it in a Ptr or put it in a scene.
    step();
    EXPECT_EQ(Life::m_Life, nullptr);
    EXPECT_FALSE(Life::mRunning);
}

}  // namespace
