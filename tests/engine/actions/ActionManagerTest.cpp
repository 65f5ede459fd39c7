// Running, stopping and pausing actions, and edits made from call-backs.
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Visibility.h"
#include "engine/core/Ref.h"
#include "TickFixture.h"

using namespace eng;

using ActionManagerTest = TickFixture;

// One tick is 1/60 s, so the move covers 1 unit and the turn 1 degree per tick. Both are stopped
// after 10 ticks, one by pointer and one by tag, and must still read 10 after ten more ticks:
// stopping an action neither finishes nor rewinds it.
TEST_F(ActionManagerTest, StopOneByTagOrAllLeavesTheRestRunning) {
    Node* node = addNode();
    // The Ptr holds its own reference, so target() can still be read after stopAction.
    Ptr<Action> move = node->runAction(MoveBy::create(1, {60, 0}));
    Action* turn = node->runAction(RotateBy::create(1, 60));
    turn->setTag(7);
    // Never ends by itself, so it is the one action left to count after the two stops.
    node->runAction(RepeatForever::create(DelayTime::create(1)));
    ticks(10);
    node->stopAction(move);
    EXPECT_EQ(move->target(), nullptr);
    EXPECT_EQ(node->getActionByTag(7), turn);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->runningActionCount(), 1u);
    ticks(10);
    EXPECT_EQ(node->position(), Vec2(10, 0));
    EXPECT_EQ(node->rotation(), 10);
    node->stopAllActions();
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// Ticks spent paused must not use up any of an action's duration, whether it was already running
// or was added during the pause.
TEST_F(ActionManagerTest, PausedNodeHoldsItsActionsWhereTheyAre) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    ticks(20);
    node->pause();
    ticks(100);
    EXPECT_EQ(node->position(), Vec2(20, 0));
    node->runAction(RotateBy::create(1, 60));  // joins paused
    ticks(5);
    EXPECT_EQ(node->rotation(), 0);
    node->resume();
    // The move had 40 of its 60 ticks left and completes; the turn starts counting only now and
    // reaches 40 of its 60 degrees.
    ticks(40);
    EXPECT_EQ(node->position(), Vec2(60, 0));
    EXPECT_NEAR(node->rotation(), 40, 1e-4);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideARunningSceneWaitForIt) {
    // Held by a Ptr because no parent owns the node during the first ten ticks.
    Ptr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    ticks(10);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    scene_->addChild(node);
    // The full 0.5 s is still needed here: the ten ticks outside the scene took nothing off it.
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(30, 0));
}

TEST_F(ActionManagerTest, ActionStoppedByACallBackNeverStepsAgain) {
    Node* node = addNode();
    Action* move = MoveBy::create(1, {60, 0});
    // The sequence is run before the move, so it also steps first within a tick. 0.25 s ends on
    // tick 15; in the opposite order the move would have made its 15th step before being stopped.
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { node->stopAction(move); })));
    node->runAction(move);
    ticks(15);
    // The call-back ran before `move` in tick 15, so move stepped 14 times.
    EXPECT_EQ(node->position(), Vec2(14, 0));
    ticks(30);
    EXPECT_EQ(node->position(), Vec2(14, 0));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The sequence is stopped from inside its own first part, while it is still being stepped. It must
// notice this and start neither the second call-back nor the move.
TEST_F(ActionManagerTest, CallBackThatStopsItsOwnSequenceEndsItThere) {
    Node* node = addNode();
    int later = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; }), MoveBy::create(1, {5, 5})));
    // Longer than the whole sequence would have lasted (60 ticks), so a part that ran late would
    // show too.
    ticks(70);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

// The 0.1 s delay ends on tick 6. The call-back then replaces its own sequence with a move, which
// must not step within tick 6 but make its first step of 1 unit on tick 7.
TEST_F(ActionManagerTest, ActionRunFromACallBackStartsOnTheNextTick) {
    Node* node = addNode();
    int startedAt = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&](Node* self) {
        startedAt = tickInProgress();
        self->stopAllActions();
        self->runAction(MoveBy::create(1, {60, 0}));
    })));
    ticks(6);
    EXPECT_EQ(startedAt, 6);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    ticks(1);
    EXPECT_EQ(node->position(), Vec2(1, 0));
}

// The removal on tick 6 must end both the sequence it came from, so the part after it never runs,
// and the endless turn beside it.
TEST_F(ActionManagerTest, NodeRemovedByItsOwnCallBackIsSafeAndItsActionsEnd) {
    Node* node = addNode();
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    node->runAction(RepeatForever::create(RotateBy::create(1, 60)));
    ticks(6);
    // From here on only the scene, the counter and the manager are read, since the test holds no
    // reference to the removed node.
    EXPECT_EQ(scene_->childCount(), 0u);
    EXPECT_EQ(after, 0);
    ticks(5);  // the node is gone with the release pool; nothing dangles
    EXPECT_EQ(Director::instance().actionManager().runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, NodeDyingWhileItsActionsRunTakesThemWith) {
    Node* keeper = addNode();
    Node* doomed = addNode();
    doomed->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    keeper->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] {
        doomed->removeFromParent(false);  // without cleanup: only its death ends the actions
    })));
    // The keeper's own sequence is over after 12 ticks, so a count of 0 covers both nodes.
    ticks(30);
    EXPECT_EQ(Director::instance().actionManager().runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, CloneOfARunningActionRunsOnAnotherNode) {
    Node* a = addNode();
    Node* b = addNode();
    Action* move = a->runAction(MoveBy::create(1, {60, 0}));
    // The original is already bound to its node when it is cloned, so the copy must not carry that
    // target along.
    b->runAction(move->clone());
    ticks(60);
    EXPECT_EQ(a->position(), Vec2(60, 0));
    EXPECT_EQ(b->position(), Vec2(60, 0));
}
