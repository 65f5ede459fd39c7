// Touch dispatch: order, claiming, swallowing, batches, pause and lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// Each test drives its own dispatcher directly, while the Director only supplies a running scene.
// Listeners append lines to the shared log, and take() hands over what has gathered since the last
// call.
class TouchDispatchTest : public ::testing::Test {
protected:
    // The scene has to be running before touches are sent, because listeners on nodes outside the
    // running scene hear nothing.
    void SetUp() override {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // The dispatcher is a member and outlives the shutdown, so its listeners are removed while
        // the scene they are attached to still exists.
        dispatcher.removeAllEventListeners();
        Director::instance().shutdown();
    }

    // A one-by-one listener on `node` (or fixed `priority` when node is null)
    // that logs "<name> <phase> <id>" and claims when `claims`.
    EventListenerTouchOneByOne* oneByOne(const std::string& name, Node* node, bool claims, bool swallows,
                                         int priority = 0) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The callbacks below copy this lambda, so the listener's name lives as long as they do.
        // They reach the log through the fixture pointer.
        auto note = [this, name](const char* phase, Touch* t) {
            log.push_back(name + " " + phase + " " + std::to_string(t->id()));
        };
        // The return value is the claim: true asks for the later phases of this touch, and false
        // means only its beginning is heard.
        listener->onTouchBegan = [=](Touch* t, Event*) { note("began", t); return claims; };
        listener->onTouchMoved = [=](Touch* t, Event*) { note("moved", t); };
        listener->onTouchEnded = [=](Touch* t, Event*) { note("ended", t); };
        listener->onTouchCancelled = [=](Touch* t, Event*) { note("cancelled", t); };
        if (node) dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
        else dispatcher.addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    // An all-at-once listener on the scene logging "<name> <phase> <ids...>".
    void allAtOnce(const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        auto note = [this, name](const char* phase) {
            // The outer lambda binds the phase and returns the actual callback. It writes one line
            // per call with the ids in order, so "all began 1 3" shows two touches that arrived
            // together, and separate calls would give separate lines.
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = name + " " + phase;
                for (Touch* t : touches) line += " " + std::to_string(t->id());
                log.push_back(line);
            };
        };
        listener->onTouchesBegan = note("began");
        listener->onTouchesMoved = note("moved");
        listener->onTouchesEnded = note("ended");
        dispatcher.addEventListenerWithSceneGraphPriority(listener, scene);
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Sends one event as a dispatch of its own. Tests that need several touches in one batch call
    // the dispatcher directly with a list.
    void touch(TouchPhase phase, int id, Vec2 at = {}) { dispatcher.dispatch(InputEvent::touch(phase, id, at), scene); }
    // Empties the log while returning it, so that each expectation covers only the touches sent
    // since the previous one.
    Log take() { return std::exchange(log, {}); }

    EventDispatcher dispatcher;
    Scene* scene = nullptr;
    Log log;
};

TEST_F(TouchDispatchTest, NodesOnTopHearFirstThenFixedPrioritiesInAscendingOrder) {
    // Drawing order: belowA (z -1 under a), a, aboveA (child of a), b (z 1).
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    Node* belowA = child(a, -1);
    Node* aboveA = child(a, 0);
    // The registration order is deliberately mixed, so the expected sequence can only come from
    // drawing order and priority. Node listeners come before fixed ones, even before the one with
    // priority -1.
    oneByOne("fixed2", nullptr, false, false, 2);
    oneByOne("belowA", belowA, false, false);
    oneByOne("fixed-1", nullptr, false, false, -1);
    oneByOne("a", a, false, false);
    oneByOne("b", b, false, false);
    oneByOne("aboveA", aboveA, false, false);
    touch(TouchPhase::Began, 0);
    EXPECT_EQ(take(), (Log{"b began 0", "aboveA began 0", "a began 0", "belowA began 0", "fixed-1 began 0",
                           "fixed2 began 0"}));

    // Raising a lifts its children with it.
    scene->reorderChild(a, 2);
    touch(TouchPhase::Ended, 0);  // nobody claimed: nothing to hear
    // With a at z 2 and b at z 1, the whole group under a now comes before b, and the order inside
    // the group stays the same.
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(take(), (Log{"aboveA began 1", "a began 1", "belowA began 1", "b began 1", "fixed-1 began 1",
                           "fixed2 began 1"}));
}

TEST_F(TouchDispatchTest, ClaimedTouchesGoToClaimersOnlyAndSwallowingHidesThemFromLowerListeners) {
    struct Case {
        const char* name;
        bool topClaims, topSwallows;
        Log expected;
    };
    const Case cases[] = {
        {"top ignores", false, false,
         {"top began 0", "low began 0", "all began 0", "low moved 0", "all moved 0", "low ended 0", "all ended 0"}},
        {"top claims", true, false,
         {"top began 0", "low began 0", "all began 0", "top moved 0", "low moved 0", "all moved 0", "top ended 0",
          "low ended 0", "all ended 0"}},
        {"top swallows", true, true, {"top began 0", "top moved 0", "top ended 0"}},
        // Swallowing applies to claimed touches only.
        {"top swallows nothing it ignores", false, true,
         {"top began 0", "low began 0", "all began 0", "low moved 0", "all moved 0", "low ended 0", "all ended 0"}},
    };
    // Touch id 0 can serve each case because the previous one ended it. Child nodes from earlier
    // cases stay in the scene, but their listeners have been removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dispatcher.removeAllEventListeners();
        oneByOne("top", child(scene, 1), c.topClaims, c.topSwallows);
        // The lower listener claims in each case, so if it falls silent the listener above must
        // have swallowed the touch.
        oneByOne("low", child(scene, 0), true, false);
        // This listener sits on the scene itself, below both children, and so hears a touch last.
        // It gets moves and ends without claiming, as all-at-once callbacks return nothing.
        allAtOnce("all");
        touch(TouchPhase::Began, 0);
        touch(TouchPhase::Moved, 0);
        touch(TouchPhase::Ended, 0);
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(TouchDispatchTest, TouchesOfOneEventReachAllAtOnceListenersTogetherMinusSwallowedOnes) {
    auto* swallowOne = EventListenerTouchOneByOne::create();
    swallowOne->setSwallowTouches(true);
    // Only touch 2 is claimed, and with swallowing on it disappears from the batch that the
    // listener below receives, leaving 1 and 3.
    swallowOne->onTouchBegan = [](Touch* t, Event*) { return t->id() == 2; };
    dispatcher.addEventListenerWithSceneGraphPriority(swallowOne, child(scene, 1));
    allAtOnce("all");
    dispatcher.dispatch({InputEvent::touch(TouchPhase::Began, 1, {}), InputEvent::touch(TouchPhase::Began, 2, {}),
                         InputEvent::touch(TouchPhase::Began, 3, {})},
                        scene);
    // A second event for the same touch starts a new batch.
    dispatcher.dispatch({InputEvent::touch(TouchPhase::Moved, 1, {}), InputEvent::touch(TouchPhase::Moved, 3, {}),
                         InputEvent::touch(TouchPhase::Moved, 1, {}), InputEvent::touch(TouchPhase::Ended, 3, {})},
                        scene);
    // The second dispatch splits into three batches. Moves of 1 and 3 go together, the repeated
    // move of 1 has to start another batch, and the end of 3 is a different phase with its own
    // callback.
    EXPECT_EQ(take(), (Log{"all began 1 3", "all moved 1 3", "all moved 1", "all ended 3"}));
    // Touches 1 and 2 are still down. Swallowing hides touch 2 from other listeners but does not
    // remove it from the dispatcher's count.
    EXPECT_EQ(dispatcher.activeTouchCount(), 2u);
}

TEST_F(TouchDispatchTest, ATouchKnowsWhereItStartedAndWhereItWasBeforeItsLastMove) {
    // Starts with an id that no event here uses, so the checks fail if the move callback is not
    // called.
    Touch seen(-1, {});
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Copies the touch so it can be examined once dispatch is over; after two moves the copy holds
    // the second.
    listener->onTouchMoved = [&](Touch* t, Event*) { seen = *t; };
    dispatcher.addEventListenerWithSceneGraphPriority(listener, scene);
    touch(TouchPhase::Began, 4, {1, 1});
    touch(TouchPhase::Moved, 4, {5, 2});
    touch(TouchPhase::Moved, 4, {9, 4});
    EXPECT_EQ(seen.id(), 4);
    EXPECT_EQ(seen.location(), Vec2(9, 4));
    EXPECT_EQ(seen.previousLocation(), Vec2(5, 2));
    EXPECT_EQ(seen.startLocation(), Vec2(1, 1));
    // The delta covers the last move only: (9 - 5, 4 - 2) = (4, 2), not the distance from the
    // start at (1, 1).
    EXPECT_EQ(seen.delta(), Vec2(4, 2));
}

TEST_F(TouchDispatchTest, OutOfOrderTouchEventsAreMadeConsistent) {
    allAtOnce("all");
    touch(TouchPhase::Moved, 7);   // never began: ignored
    touch(TouchPhase::Ended, 7);   // ignored
    touch(TouchPhase::Began, 7);
    touch(TouchPhase::Began, 7);   // already down: a move
    touch(TouchPhase::Ended, 7);
    touch(TouchPhase::Ended, 7);   // already ended: ignored
    touch(TouchPhase::Began, 7);   // the id can be used again
    EXPECT_EQ(take(), (Log{"all began 7", "all moved 7", "all ended 7", "all began 7"}));
}

TEST_F(TouchDispatchTest, ListenersOfPausedOrDetachedNodesHearNothing) {
    Node* node = child(scene, 0);
    oneByOne("node", node, true, false);
    node->pause();
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(take().empty());
    node->resume();
    // A new id is needed because touch 0 is still down, and beginning it again would count as a
    // move.
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(take(), (Log{"node began 1"}));
    // A claimer paused mid-touch does not hear its end.
    node->pause();
    touch(TouchPhase::Ended, 1);
    node->resume();
    // The extra reference keeps the node alive after it leaves its parent, so the silence that
    // follows comes from being detached and not from being destroyed.
    Ptr<Node> keep(node);
    node->removeFromParent();
    touch(TouchPhase::Began, 2);
    EXPECT_TRUE(take().empty());
    // Nor do listeners in a scene that is not the running one.
    Scene* other = Scene::create();
    touch(TouchPhase::Began, 3);
    dispatcher.dispatch(InputEvent::touch(TouchPhase::Began, 5, {}), other);
    EXPECT_TRUE(take().empty());
}

TEST_F(TouchDispatchTest, AListenerLivesWithItsNode) {
    // Static because a member function of a local class cannot use an ordinary local variable of
    // the enclosing function.
    static int destroyed = 0;
    struct Mortal : Node {
        ~Mortal() override { ++destroyed; }
    };
    Node* node = makeAutoreleased<Mortal>();
    scene->addChild(node);
    oneByOne("node", node, true, false);
    oneByOne("again", node, true, false);
    // Draining gives up the pool's reference and leaves the scene's. The node therefore survives,
    // and dropping orphans must keep both of its listeners.
    ReleasePool::current().drain();
    dispatcher.dropOrphanedListeners();
    EXPECT_EQ(dispatcher.listenerCount(), 2u);

    node->removeFromParent();  // kept by the release pool until the end of the frame
    // With the parent's reference gone too, this drain destroys the node, after which both
    // listeners count as orphans.
    ReleasePool::current().drain();
    dispatcher.dropOrphanedListeners();
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TouchDispatchTest, RemovalDuringDispatchIsImmediateAndAdditionsWaitForTheNextEvent) {
    // Declared before the callback that captures it by reference and assigned further down. It has
    // to be set before the first touch is sent.
    EventListenerTouchOneByOne* low = nullptr;
    auto* top = EventListenerTouchOneByOne::create();
    top->onTouchBegan = [&](Touch*, Event*) {
        // The lower listener has not had its turn when this runs, so removing it must silence it
        // within the same event. The listener added next has a fixed priority and would come later
        // in this event if additions took effect at once. The empty log proves both rules.
        dispatcher.removeEventListener(low);
        oneByOne("added", nullptr, false, false, 1);
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(top, child(scene, 1));
    low = oneByOne("low", child(scene, 0), false, false);
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(take().empty());
    // Without this the second touch would run the callback again and add another listener.
    top->onTouchBegan = nullptr;
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(take(), (Log{"added began 1"}));
}

TEST_F(TouchDispatchTest, StoppingAnEventHidesItFromEveryLaterListener) {
    auto* top = EventListenerTouchOneByOne::create();
    top->onTouchBegan = [](Touch*, Event* event) {
        // The listener returns false and does not swallow, so only stopping the event can explain
        // why the two below hear nothing.
        event->stopPropagation();
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(top, child(scene, 1));
    oneByOne("low", child(scene, 0), true, false);
    allAtOnce("all");
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace eng
