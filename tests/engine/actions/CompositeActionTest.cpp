// Sequences, spawns, repeats and reverses: exact ends, exact call-back ticks.
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/Visibility.h"
#include "TickFixture.h"

using namespace eng;

namespace {

// Records update(t) calls to check that the final update(1) comes exactly once.
class Probe : public FiniteTimeAction {
public:
    // Returns an autoreleased probe, so the caller must run it or hold it in a Ptr to keep it. The
    // log is borrowed, not copied.
    static Probe* create(float duration, std::vector<std::string>* log, std::string name) {
        auto* probe = new Probe(duration, log, std::move(name));
        probe->autorelease();
        return probe;
    }
    // The comparison is exact on purpose: a final update that came only close to 1 would leave no
    // entry, and a repeated one would leave two.
    void update(float t) override {
        if (t == 1) log_->push_back(name_);
    }
    // The copy writes to the same log under the same name, so its entries cannot be told from the
    // original's.
    Probe* clone() const override { return create(duration(), log_, name_); }

private:
    Probe(float duration, std::vector<std::string>* log, std::string name)
        : FiniteTimeAction(duration), log_(log), name_(std::move(name)) {}
    // Points at a local of the test, so no probe may be updated once that test has returned.
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace

using CompositeActions = TickFixture;

// The first delay ends on tick 30 and the sequence on tick 60. The remaining 30 ticks would reveal
// a call-back that fired again.
TEST_F(CompositeActions, CallBackInASequenceFiresOnceOnItsTick) {
    Node* node = addNode();
    std::vector<int> firedAt;
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([&] { firedAt.push_back(tickInProgress()); }),
                                     DelayTime::create(0.5f)));
    ticks(90);
    EXPECT_EQ(firedAt, std::vector<int>{30});
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The parts last 1 s in total, so a single step of 5 s passes all of them. Each must still get its
// final update, in order, including the nested sequence and the part of zero length.
TEST_F(CompositeActions, OneBigStepFinishesEveryPartOnceAndInOrder) {
    Node* node = addNode({1, 2});
    std::vector<std::string> log;
    auto* sequence = Sequence::create(
        Probe::create(0.2f, &log, "a"), CallFunc::create([&] { log.push_back("call"); }),
        Sequence::create(Probe::create(0.1f, &log, "b"), Probe::create(0, &log, "instant")),
        MoveBy::create(0.3f, {10, 0}), Probe::create(0.4f, &log, "c"));
    node->runAction(sequence);
    // Steps the manager directly, because ticks() moves in steps of 1/60 s.
    Director::instance().actionManager().tick(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "call", "b", "instant", "c"}));
    EXPECT_EQ(node->position(), Vec2(11, 2));
    Director::instance().actionManager().tick(5.0f);
    EXPECT_EQ(log.size(), 5u) << "nothing fires again once finished";
}

// Drives the action by hand, without a manager, to reach states that a running node would not: an
// advance beyond the end and a step after it. Neither may repeat the final update.
TEST_F(CompositeActions, FinishedActionIgnoresFurtherAdvances) {
    Node* node = addNode();
    std::vector<std::string> log;
    // No node runs this probe, so the Ptr is what keeps it alive.
    Ptr<Probe> probe = Probe::create(0.5f, &log, "end");
    probe->startWithTarget(node);
    probe->advanceTo(probe->durationUnits());
    probe->advanceTo(probe->durationUnits() + 1);
    probe->step(1);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_TRUE(probe->isDone());
}

// The parts last 1.25 s, which is 75 ticks. MoveTo discards where the earlier parts led, so the
// end is (-4, -4) + (0.5, 0.25). These numbers are exact in binary, which allows the comparison
// without tolerance.
TEST_F(CompositeActions, SequenceOfMovesEndsExactlyOnTheSumOfItsParts) {
    Node* node = addNode({3.5f, 7.25f});
    node->runAction(Sequence::create(MoveBy::create(0.25f, {12.5f, 0}), JumpBy::create(0.5f, {0, 8}, 20, 2),
                                     MoveTo::create(0.25f, {-4, -4}), MoveBy::create(0.25f, {0.5f, 0.25f})));
    ticks(74);
    EXPECT_EQ(node->runningActionCount(), 1u);
    ticks(1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(node->position(), Vec2(-3.5f, -3.75f));
}

// The parts end on ticks 15, 30 and 60, and the spawn ends with the last. A part that is over must
// be left alone while the others go on: the probe still has one entry at the end.
TEST_F(CompositeActions, SpawnRunsPartsSideBySideAndLastsAsLongAsTheLongest) {
    Node* node = addNode();
    std::vector<std::string> log;
    node->runAction(Spawn::create(MoveBy::create(0.5f, {30, 0}), RotateBy::create(1.0f, 90),
                                  Probe::create(0.25f, &log, "short")));
    ticks(15);
    EXPECT_EQ(log, std::vector<std::string>{"short"});
    ticks(15);
    EXPECT_EQ(node->position(), Vec2(30, 0));
    EXPECT_NEAR(node->rotation(), 45, 1e-4);
    ticks(29);
    EXPECT_EQ(node->runningActionCount(), 1u);
    ticks(1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(log.size(), 1u);
}

// Three rounds of 30 ticks. The call-back of the last round and the end of the whole repeat fall
// on the same tick, 90, with no extra tick to notice that the rounds are used up.
TEST_F(CompositeActions, RepeatRunsItsRoundsAndFinishesOnTheLastTick) {
    Node* node = addNode();
    std::vector<int> roundsEndedAt;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, {10, 1}),
                         CallFunc::create([&] { roundsEndedAt.push_back(tickInProgress()); })),
        3));
    ticks(89);
    EXPECT_EQ(node->runningActionCount(), 1u);
    ticks(1);
    EXPECT_EQ(roundsEndedAt, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(node->position(), Vec2(30, 3));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// Rounds of zero length use up no time, so all four must run within the one step instead of one
// per tick.
TEST_F(CompositeActions, RepeatedInstantRunsAllRoundsInOneStep) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    ticks(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(CompositeActions, RepeatsStartEachRoundOnTheStepAfterTheLastEnded) {
    // Shown at the start of each 1 s round, hidden at its end: hidden for
    // exactly the last tick of every round, with no drift over many rounds.
    auto round = [] { return Sequence::create(Show::create(), DelayTime::create(1.0f), Hide::create()); };
    Node* forever = addNode();
    forever->runAction(RepeatForever::create(round()));
    Node* tenTimes = addNode();
    tenTimes->runAction(Repeat::create(round(), 10));
    std::vector<int> hiddenForever, hiddenTenTimes;
    // Ten rounds of 60 ticks on both nodes: the counted and the endless repeat must give the same
    // list, 60, 120 up to 600.
    for (int i = 1; i <= 600; ++i) {
        ticks(1);
        if (!forever->isVisible()) hiddenForever.push_back(i);
        if (!tenTimes->isVisible()) hiddenTenTimes.push_back(i);
    }
    std::vector<int> expected;
    for (int r = 1; r <= 10; ++r) expected.push_back(60 * r);
    EXPECT_EQ(hiddenForever, expected);
    EXPECT_EQ(hiddenTenTimes, expected);
}

TEST_F(CompositeActions, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    // Rounds of 0.08 s are 4.8 ticks: they end on ticks 5, 10, 15, 20, 24.
    Node* node = addNode();
    std::vector<int> endedAt;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.08f), CallFunc::create([&] { endedAt.push_back(tickInProgress()); }))));
    ticks(24);
    // The rounds end at 4.8, 9.6, 14.4, 19.2 and 24.0 ticks, each seen on the next whole tick, so
    // the fifth takes only four. Starting each round afresh on a whole tick would put the last end
    // at 25.
    EXPECT_EQ(endedAt, (std::vector<int>{5, 10, 15, 20, 24}));
}

// The way there moves by (16, 0) + (8, -4), from (50, 50) to (74, 46), and scales from 2 to 8. The
// reverse has to run the sequence's parts backwards and divide the scale by 4 to arrive where it
// began.
TEST_F(CompositeActions, ReversesUndoTheirActions) {
    Node* node = addNode({50, 50});
    node->setScale(2);
    auto* there = Spawn::create(Sequence::create(MoveBy::create(0.25f, {16, 0}), JumpBy::create(0.25f, {8, -4}, 9, 2)),
                                ScaleBy::create(0.5f, 4), RotateBy::create(0.5f, 30));
    auto* back = there->reverse();
    // Fatal on failure, because reverse() can return null and the next line reads through the
    // pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->durationUnits(), there->durationUnits());
    node->runAction(Sequence::create(there, back));
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(74, 46));
    EXPECT_EQ(node->scale(), 8);
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(50, 50));
    EXPECT_EQ(node->scale(), 2);
    EXPECT_EQ(node->rotation(), 0);
}

// A cycle of four half-second moves takes 120 ticks and passes y = 305, 300, 295 and 300. The
// exact comparison after ten more cycles would reveal a rounding error that grows from round to
// round.
TEST_F(CompositeActions, BobOfMovesAndTheirReversesReturnsHomeEveryCycle) {
    Node* node = addNode({400, 300});
    auto* up = MoveBy::create(0.5f, {0, 5});
    auto* down = MoveBy::create(0.5f, {0, -5});
    node->runAction(RepeatForever::create(Sequence::create(up, up->reverse(), down, down->reverse())));
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(400, 305));
    ticks(90);
    EXPECT_EQ(node->position(), Vec2(400, 300));
    ticks(60 * 20);
    EXPECT_EQ(node->position(), Vec2(400, 300));
}

// A "to" action does not know its starting point before it runs, so there is nothing to return to
// and reverse() gives null. One such part makes the whole sequence or repeat around it
// irreversible, so callers must check the result.
TEST_F(CompositeActions, ToActionsHaveNoReverseAndNeitherDoSequencesOfThem) {
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 0}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(ScaleTo::create(1, 2))->reverse(), nullptr);
}

// Elastic-out swings past 1 and back before it settles, so the inner sequence is driven to its end
// and then backwards several times. Parts that were completed on the way must not finish or fire
// again.
TEST_F(CompositeActions, EasedSequenceStillFinishesEveryPartOnce) {
    Node* node = addNode();
    std::vector<std::string> log;
    node->runAction(EaseElasticOut::create(Sequence::create(
        Probe::create(0.3f, &log, "a"), CallFunc::create([&] { log.push_back("call"); }),
        MoveBy::create(0.3f, {9, 0}))));
    ticks(36);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "call"}));
    EXPECT_EQ(node->position(), Vec2(9, 0));
}

TEST_F(CompositeActions, ClonesRunIndependentlyOnOtherNodes) {
    Node* a = addNode();
    Node* b = addNode({100, 0});
    auto* move = Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}));
    a->runAction(move);
    ticks(30);
    // The original is halfway through here, at the start of its second move. The copy must begin
    // with the first one: 30 ticks later its node is at (110, 0), while the original's is at (10,
    // 10).
    b->runAction(move->clone());
    ticks(30);
    EXPECT_EQ(a->position(), Vec2(10, 10));
    EXPECT_EQ(b->position(), Vec2(110, 0));
}

// The fade is stepped by the runner's sequence, in its second 15 ticks, but changes only the other
// node. The runner keeps its opacity, and the other node has no action listed as its own.
TEST_F(CompositeActions, TargetedPartActsOnTheOtherNode) {
    Node* runner = addNode();
    Node* other = addNode();
    runner->runAction(Sequence::create(MoveBy::create(0.25f, {5, 0}), TargetedAction::create(other, FadeOut::create(0.25f))));
    ticks(30);
    EXPECT_EQ(runner->position(), Vec2(5, 0));
    EXPECT_EQ(runner->opacity(), 255);
    EXPECT_EQ(other->opacity(), 0);
    EXPECT_EQ(other->runningActionCount(), 0u);
}
