// The arithmetic of lives coming back while nobody watches: one life per
// regeneration period of wall-clock time, up to the cap, counted from the
// mark (time of day and date) saved when the lives bar last left a screen.
//
// Units: seconds (times of day are seconds since local midnight); dates are
// the numbers YYYYMMDD.
#pragma once

namespace lifeRegeneration {

constexpr int kPeriod = 1200;                // s per regenerated life
constexpr int kOneDay = 86400;               // s added when the date moved on by one
constexpr int kTwoDays = 2 * kOneDay;        // s added for any larger step of the date
constexpr int kMissing = -1;                 // a saved value that is not there

// What was saved at the mark.
struct Mark {
    int countdown = kMissing;   // s left on the countdown then; kMissing when unknown
    long timeOfDay = 0;         // s since midnight
    int date = kMissing;        // YYYYMMDD
};

// The result of crediting the time since the mark.
struct Credit {
    int lifeCount = 0;
    int lifeTime = kPeriod;     // s the countdown (re)starts from
    bool countdownKnown = false;   // lifeTime comes from the mark (else keep the current one)
    bool atCap = false;         // the count was filled to the cap: the countdown stops
    // The elapsed time was used: the caller stores the new count, countdown
    // and a new mark (now), so the same time is never credited twice.
    bool consumed = false;
    bool clockWentBack = false; // the present is before the mark: nothing earned, the mark moves to now
    long elapsed = 0;           // s since the mark, as the date rule counts them
    int periods = 0;            // whole periods in `elapsed`
};

// Calendar days from one YYYYMMDD date to another (negative when `today`
// is earlier); 2, "long ago", when either is no real date.
long daysBetween(int markDate, int today);

// A saved countdown outside 1 to kPeriod (the 0 written at the cap, or any
// damaged value) tells nothing about the countdown.
int validCountdown(int saved);

// Lives earned between the mark and now for `lifeCount` lives under `cap`.
// Counts at or over the cap earn nothing. The dates count in calendar days:
// one day later adds a day, more adds two days. A present earlier than the
// mark (an earlier date, or the same date at an earlier time: the clock was
// set back) earns nothing and asks for a new mark. A month or year end is
// one day like any other.
Credit creditSince(const Mark& mark, long nowTimeOfDay, int today, int lifeCount, int cap);

}  // namespace lifeRegeneration
