#include "game/menus/LifeRegeneration.h"

#include <algorithm>

namespace lifeRegeneration {

int validCountdown(int saved) { return saved >= 1 && saved <= kPeriod ? saved : kMissing; }

Credit creditSince(const Mark& mark, long nowTimeOfDay, int today, int lifeCount, int cap) {
    Credit c;
    c.lifeCount = lifeCount;
    if (lifeCount >= cap) return c;

    long now = nowTimeOfDay;
    const long dateStep = long(today) - long(mark.date);
    if (dateStep > 1) now += kTwoDays;
    else if (dateStep == 1) now += kOneDay;
    c.elapsed = now - mark.timeOfDay;
    const int countdown = validCountdown(mark.countdown);
    if (c.elapsed <= 0) {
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
