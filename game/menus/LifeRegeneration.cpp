#include "game/menus/LifeRegeneration.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace lifeRegeneration {

namespace {

// Days since the epoch of a YYYYMMDD date; nullopt when it is no real date.
std::optional<long> dayNumber(int date) {
    using namespace std::chrono;
    if (date < 0) return std::nullopt;
    const year_month_day ymd{year{date / 10000}, month{unsigned(date / 100 % 100)}, day{unsigned(date % 100)}};
    if (!ymd.ok()) return std::nullopt;
    return long(sys_days{ymd}.time_since_epoch().count());
}

}  // namespace

long daysBetween(int markDate, int today) {
    const std::optional<long> from = dayNumber(markDate), to = dayNumber(today);
    // An unknown mark counts as long ago.
    if (!from || !to) return markDate == today ? 0 : 2;
    return *to - *from;
}

int validCountdown(int saved) { return saved >= 1 && saved <= kPeriod ? saved : kMissing; }

Credit creditSince(const Mark& mark, long nowTimeOfDay, int today, int lifeCount, int cap) {
    Credit c;
    c.lifeCount = lifeCount;
    if (lifeCount >= cap) return c;

    long now = nowTimeOfDay;
    const long dateStep = daysBetween(mark.date, today);
    if (dateStep > 1) now += kTwoDays;
    else if (dateStep == 1) now += kOneDay;
    c.elapsed = now - mark.timeOfDay;
    const int countdown = validCountdown(mark.countdown);
    if (dateStep < 0 || c.elapsed < 0) {
        // The clock went back: nothing is earned, and the mark moves to now
        // (the countdown goes on where it stood), so turning the clock back and
        // forth again earns nothing either.
        c.clockWentBack = true;
        c.consumed = true;
        c.elapsed = 0;
        if (countdown != kMissing) {
            c.lifeTime = countdown;
            c.countdownKnown = true;
        }
        return c;
    }
    if (c.elapsed == 0) {
        // No time to credit: the saved countdown goes on where it stood.
        if (countdown != kMissing) {
            c.lifeTime = countdown;
            c.countdownKnown = true;
        }
        return c;
    }

    c.consumed = true;
    c.periods = int(std::min<long>(c.elapsed / kPeriod, cap));
    if (lifeCount + c.periods >= cap) {
        c.lifeCount = cap;
        c.atCap = true;
        c.countdownKnown = true;
        return c;
    }
    const int rest = int(c.elapsed % kPeriod);
    c.lifeCount += c.periods;
    if (countdown == kMissing) return c;
    c.countdownKnown = true;
    if (countdown - rest > 0) {
        c.lifeTime = countdown - rest;
        return c;
    }
    // The saved countdown ran out within the rest: one more life, and the
    // new period has been running since.
    ++c.lifeCount;
    if (c.lifeCount >= cap) {
        c.atCap = true;
    } else {
        c.lifeTime = kPeriod - (rest - countdown);
    }
    return c;
}

}  // namespace lifeRegeneration
