// Scheduling: update order, timer ticks, pausing, edits from call-backs.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/Scheduler.h"
#include "TickFixture.h"

using namespace eng;

namespace {

// 1/60 has no exact float, so adding up ticks gathers rounding errors. The exact tick numbers
// expected below hold only if the scheduler copes with that.
constexpr float kTick = 1.0f / 60;

// Ticks at which a timer fired, on a scheduler of its own.
std::vector<int> firingTicks(float interval, unsigned repeat, float delay, int tickCount) {
    Scheduler scheduler;
    std::vector<int> fired;
    // Declared outside the loop because the call-back captures it by reference and records the
    // tick being run.
    int tick = 0;
    scheduler.schedule(nullptr, "t", [&](float) { fired.push_back(tick); }, interval, repeat, delay, false);
    for (tick = 1; tick <= tickCount; ++tick) scheduler.tick(kTick);
    return fired;
}

// Appends its name to a shared log on each update, so that the log shows the order in which nodes
// were updated.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* node = new Recorder();
        // Must be set before the node is scheduled, since update() uses the pointer without a
        // check.
        node->log_ = log;
        node->setName(std::move(name));
        node->autorelease();
        return node;
    }
    void update(float) override { log_->push_back(name()); }

private:
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace

// The field repeat counts the calls after the first, so 2 means three calls. A delay above 0
// replaces the wait before the first call: interval 0.1, delay 0.5 and repeat 2 fire on ticks 30,
// 36 and 42.
struct TimerCase {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> ticks;  // over 200 ticks
};

TEST(Scheduler, TimersFireOnExactTicks) {
    const TimerCase cases[] = {
        {"every second", 1.0f, Scheduler::kRepeatForever, 0, {60, 120, 180}},
        {"every tick", 0, 3, 0, {1, 2, 3, 4}},
        {"after a delay, then twice more", 0.1f, 2, 0.5f, {30, 36, 42}},
        {"once after a delay", 0, 0, 0.25f, {15}},
        {"0.08 s is 4.8 ticks: time carries over", 0.08f, 4, 0, {5, 10, 15, 20, 24}},
        {"shorter than a tick: once per tick", 0.005f, 2, 0, {1, 2, 3}},
    };
    // The last row shows that a timer due several times within one tick fires once and does not
    // make up for the rest.
    for (const TimerCase& c : cases) EXPECT_EQ(firingTicks(c.interval, c.repeat, c.delay, 200), c.ticks) << c.what;
}

// An hour is 216000 ticks. A timer that summed float steps would slip by whole ticks over such a
// run, so even the last call must fall on its exact tick.
TEST(Scheduler, TimersDoNotDriftOverALongRun) {
    const int hour = 60 * 60 * 60;
    std::vector<int> everySecond = firingTicks(1.0f, Scheduler::kRepeatForever, 0, hour);
    ASSERT_EQ(everySecond.size(), 3600u);
    EXPECT_EQ(everySecond.back(), hour);
    std::vector<int> tenth = firingTicks(0.1f, Scheduler::kRepeatForever, 0, hour);
    ASSERT_EQ(tenth.size(), 36000u);
    // Stops at the first wrong entry, because one slip could make all the later ones fail as well.
    for (std::size_t i = 0; i < tenth.size(); ++i) ASSERT_EQ(tenth[i], 6 * int(i + 1)) << i;
}

// The calls come on ticks 15 and 45. The argument is the time since the previous call, or since
// scheduling for the first, and not the length of a tick.
TEST(Scheduler, CallBackGetsTheSecondsSinceItsLastCall) {
    Scheduler scheduler;
    std::vector<float> got;
    scheduler.schedule(nullptr, "t", [&](float dt) { got.push_back(dt); }, 0.5f, 1, 0.25f, false);
    for (int i = 0; i < 60; ++i) scheduler.tick(kTick);
    EXPECT_EQ(got, (std::vector<float>{0.25f, 0.5f}));
}

// "first" and "second" are both due on tick 60, and "first" runs earlier because it was scheduled
// earlier. Removing "second" at that moment must still prevent its call, while "added", though due
// at once, waits for tick 61.
TEST(Scheduler, RemovedTimerNeverFiresAgainEvenLaterInTheSameTick) {
    Scheduler scheduler;
    int first = 0, second = 0, self = 0, added = 0;
    scheduler.schedule(nullptr, "first", [&](float) {
        ++first;
        scheduler.unschedule(nullptr, "second");
        scheduler.schedule(nullptr, "added", [&](float) { ++added; }, 0, 0, 0, false);
    }, 1.0f, 0, 0, false);
    scheduler.schedule(nullptr, "second", [&](float) { ++second; }, 1.0f, 0, 0, false);
    scheduler.schedule(nullptr, "self", [&](float) {
        ++self;
        scheduler.unschedule(nullptr, "self");
    }, 0, Scheduler::kRepeatForever, 0, false);
    for (int i = 0; i < 60; ++i) scheduler.tick(kTick);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0) << "a timer added during a tick starts on the next";
    scheduler.tick(kTick);
    EXPECT_EQ(added, 1);
}

// With repeat 0 each call is the timer's last. A key scheduled again from inside that call must
// count as new, not as the live timer that is just ending; otherwise the chain would stop after
// one call instead of three.
TEST(Scheduler, LastCallMayScheduleItsOwnKeyAgain) {
    Scheduler scheduler;
    int calls = 0;
    // The function captures itself by reference, so it has to be a named variable that lives as
    // long as the scheduler is ticking.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scheduler.schedule(nullptr, "once", again, 0, 0, 0.1f, false);
    };
    scheduler.schedule(nullptr, "once", again, 0, 0, 0.1f, false);
    for (int i = 0; i < 60; ++i) scheduler.tick(kTick);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled(nullptr, "once"));
}

// The second call passes another function and repeat 0, and both are ignored: the first call-back
// goes on forever, now every 30 ticks, which makes 4 calls in 120.
TEST(Scheduler, SchedulingALiveKeyAgainOnlyChangesItsInterval) {
    Scheduler scheduler;
    int a = 0, b = 0;
    scheduler.schedule(nullptr, "k", [&](float) { ++a; }, 1.0f, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(nullptr, "k", [&](float) { ++b; }, 0.5f, 0, 0, false);
    for (int i = 0; i < 120; ++i) scheduler.tick(kTick);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 0);
}

using SchedulerOnNodes = TickFixture;

// Lower numbers run first, and equal ones in the order they were scheduled, which is why zeroA
// comes before zeroB.
TEST_F(SchedulerOnNodes, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::vector<std::string> log;
    const char* names[] = {"late", "first", "zeroA", "zeroB", "early"};
    const int priorities[] = {5, -10, 0, 0, -1};
    Recorder* nodes[5];
    for (int i = 0; i < 5; ++i) (nodes[i] = add(Recorder::create(&log, names[i])))->scheduleUpdate(priorities[i]);
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "early", "zeroA", "zeroB", "late"}));
    log.clear();
    nodes[0]->scheduleUpdate(-20);  // a new priority moves it
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "first", "early", "zeroA", "zeroB"}));
}

TEST_F(SchedulerOnNodes, UpdateUnscheduledByAnEarlierOneDoesNotRunThatTick) {
    struct Killer : Node {
        Node* victim = nullptr;
        void update(float) override { victim->unscheduleUpdate(); }
    };
    std::vector<std::string> log;
    Recorder* victim = add(Recorder::create(&log, "victim"));
    victim->scheduleUpdate(0);
    auto* killer = new Killer();
    killer->victim = victim;
    killer->autorelease();
    // Priority -1 puts the killer ahead of the victim although it was scheduled later, so the
    // victim is removed before its very first update.
    add(killer)->scheduleUpdate(-1);
    ticks(3);
    EXPECT_TRUE(log.empty());
}

// The timer has run 30 of its 60 ticks when the pause begins. After 100 paused ticks, which the
// tick number still counts, it needs 30 more: 30 + 100 + 30 = 160, then 220.
TEST_F(SchedulerOnNodes, PausedNodesTimersStandStill) {
    Node* node = addNode();
    std::vector<int> fired;
    node->schedule("clock", [&](float) { fired.push_back(tickInProgress()); }, 1.0f);
    ticks(30);
    node->pause();
    ticks(100);
    EXPECT_TRUE(fired.empty());
    node->resume();
    ticks(90);
    EXPECT_EQ(fired, (std::vector<int>{160, 220}));
}

TEST_F(SchedulerOnNodes, NodeThatDiesIsUnscheduled) {
    int calls = 0;
    Node* node = addNode();
    node->schedule("t", [&](float) { ++calls; });
    node->scheduleUpdate();
    ticks(2);
    // Serves only as a key for the two lookups below; it must not be read through once the node is
    // gone.
    const Node* address = node;
    node->removeFromParent(false);  // no cleanup: its death must unschedule it
    ticks(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Director::instance().scheduler().isScheduled(address, "t"));
    EXPECT_FALSE(Director::instance().scheduler().isUpdateScheduled(address));
}

// The timer sits on the child while cleanup is asked of the parent. Adding the parent back must
// not revive it, so the count stays at the one call made before the removal.
TEST_F(SchedulerOnNodes, CleanupStopsSchedulesOfTheWholeSubtree) {
    int calls = 0;
    // The Ptr keeps the parent, and with it the child, alive while it is outside the scene.
    Ptr<Node> parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->schedule("t", [&](float) { ++calls; });
    ticks(1);
    parent->removeFromParent(true);
    scene_->addChild(parent);
    ticks(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(child->isScheduled("t"));
}
