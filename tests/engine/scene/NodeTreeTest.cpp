// The scene tree: ownership through the release pool, child order,
// enter/exit order and edits made while the tree is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// A node that writes its lifecycle, drawing and death into a shared log.
class Probe : public Node {
public:
    // The new probe belongs to the release pool alone, so it dies at the next drain unless a
    // parent or a Ptr retains it first.
    static Probe* create(std::string name, Log* log) {
        auto* probe = new Probe();
        probe->setName(std::move(name));
        probe->log_ = log;
        probe->autorelease();
        return probe;
    }
    // Writes to the test's log, so the log must outlive every probe. The tests therefore declare
    // it before their nodes and drain the pool before they return.
    ~Probe() override { if (log_) log_->push_back("dead " + name()); }
    // Node::onEnter enters the children, so logging before it puts the parent's line first. onExit
    // logs after the base call, which puts the children first.
    void onEnter() override { log_->push_back("enter " + name()); Node::onEnter(); }
    void onExit() override { Node::onExit(); log_->push_back("exit " + name()); }
    void draw(DrawContext&, const Affine&) override {
        log_->push_back("draw " + name());
        if (onDraw) onDraw();
    }
    void update(float) override {
        log_->push_back("update " + name());
        if (onUpdate) onUpdate();
    }
    std::function<void()> onDraw, onUpdate;

private:
    Log* log_ = nullptr;
};

// Stands in for the end of a frame, when objects that nothing else retains are destroyed.
void drainPool() { ReleasePool::current().drain(); }

// Walks the tree without a running director. Probes ignore the context they are given, so only the
// order of the draw calls matters.
void visitTree(Node* root) {
    DrawContext context(nullptr);
    root->visit(context, Affine{});
}

TEST(ReleasePool, UnretainedObjectDiesAtTheEndOfItsFrameAndChildrenLiveWithTheirParent) {
    Log log;
    Ptr<Node> root = Node::create();
    Probe::create("orphan", &log);
    root->addChild(Probe::create("child", &log));
    EXPECT_TRUE(log.empty()) << "nothing dies before the pool drains";

    drainPool();
    EXPECT_EQ(log, (Log{"dead orphan"}));
    ASSERT_EQ(root->childCount(), 1u);
    // The pool's own reference went with the drain, which leaves the one taken by addChild.
    EXPECT_EQ(root->children()[0]->referenceCount(), 1u) << "only the parent holds the child";

    root->removeAllChildren();
    EXPECT_EQ(log.size(), 1u) << "a removed child survives until the end of the frame";
    drainPool();
    EXPECT_EQ(log, (Log{"dead orphan", "dead child"}));
}

TEST(NodeTree, ChildrenAreOrderedByZThenArrival) {
    struct Case { const char* name; int z; };
    const std::vector<Case> additions = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", 2}};
    Log log;
    Ptr<Node> root = Node::create();
    for (const Case& c : additions) root->addChild(Probe::create(c.name, &log), c.z);

    std::vector<std::string> order;
    for (Node* child : root->children()) order.push_back(child->name());
    // Sorted by z, equal ones in order of arrival: b and e at -1, a and d at 0, c and f at 2.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "d", "c", "f"}));

    // Reordering makes the child the latest arrival at its new z.
    root->reorderChild(root->children()[0], 0);  // b
    order.clear();
    for (Node* child : root->children()) order.push_back(child->name());
    // b moves from -1 to 0 and lands behind a and d, which were there before it, but still ahead
    // of c at 2.
    EXPECT_EQ(order, (std::vector<std::string>{"e", "a", "d", "b", "c", "f"}));

    // Drawing: negative z before the parent's own draw, the rest after.
    auto* self = Probe::create("self", &log);
    Ptr<Node> holder = self;
    self->addChild(Probe::create("under", &log), -5);
    self->addChild(Probe::create("over", &log), 0);
    self->addChild(Probe::create("top", &log), 3);
    log.clear();
    visitTree(self);
    // A z of 0 counts as not negative, so "over" is drawn after its parent.
    EXPECT_EQ(log, (Log{"draw under", "draw self", "draw over", "draw top"}));
    drainPool();
}

TEST(NodeTree, EnterRunsParentFirstAndExitChildrenFirst) {
    Log log;
    Ptr<Scene> scene = Scene::create();
    auto* parent = Probe::create("parent", &log);
    parent->addChild(Probe::create("child", &log));
    parent->children()[0]->addChild(Probe::create("grandchild", &log));
    scene->addChild(parent);
    EXPECT_TRUE(log.empty()) << "nothing enters before the scene runs";

    // The scene is entered by hand rather than through the director, so the log holds what the
    // tree itself does and nothing from a frame.
    scene->onEnter();
    EXPECT_EQ(log, (Log{"enter parent", "enter child", "enter grandchild"}));
    EXPECT_TRUE(parent->children()[0]->children()[0]->isRunning());

    log.clear();
    parent->addChild(Probe::create("late", &log));
    EXPECT_EQ(log, (Log{"enter late"})) << "a node added to a running parent enters at once";

    log.clear();
    scene->onExit();
    // Siblings leave in child order, so the whole branch of "child" is gone before "late", and the
    // parent comes last.
    EXPECT_EQ(log, (Log{"exit grandchild", "exit child", "exit late", "exit parent"}));
    EXPECT_FALSE(parent->isRunning());

    scene->onEnter();
    log.clear();
    parent->removeFromParent();
    // Removing a running branch gives the same order as stopping the whole scene.
    EXPECT_EQ(log, (Log{"exit grandchild", "exit child", "exit late", "exit parent"}));
    scene->onExit();
    drainPool();
}

TEST(NodeTree, RemovingNodesWhileTheTreeIsVisitedIsSafe) {
    Log log;
    Ptr<Node> root = Node::create();
    auto* first = Probe::create("first", &log);
    auto* second = Probe::create("second", &log);
    auto* third = Probe::create("third", &log);
    root->addChild(first);
    root->addChild(second);
    root->addChild(third);
    // The first removes itself and the second; the third is still drawn.
    first->onDraw = [&] {
        first->removeFromParent();
        second->removeFromParent();
    };
    visitTree(root);
    EXPECT_EQ(log, (Log{"draw first", "draw third"}));
    EXPECT_EQ(root->childCount(), 1u);

    // The pool has not been drained since the probes were made, so its references kept both
    // removed nodes alive through the walk.
    drainPool();
    EXPECT_EQ(log, (Log{"draw first", "draw third", "dead first", "dead second"}));
}

TEST(NodeTree, RemovingNodesDuringAnUpdateIsSafe) {
    Log log;
    Ptr<Scene> scene = Scene::create();
    auto* a = Probe::create("a", &log);
    auto* b = Probe::create("b", &log);
    scene->addChild(a);
    scene->addChild(b);
    scene->onEnter();
    log.clear();
    // The lower number runs first, so a empties the scene before b has had its turn in the same
    // tick.
    a->scheduleUpdate(0);
    b->scheduleUpdate(1);
    a->onUpdate = [&] { scene->removeAllChildren(); };

    Director::instance().scheduler().tick(Director::kTickSeconds);
    EXPECT_EQ(log, (Log{"update a", "exit a", "exit b"})) << "a removed node with cleanup is not updated afterwards";
    drainPool();
    EXPECT_EQ(log, (Log{"update a", "exit a", "exit b", "dead a", "dead b"}));
    // Both nodes are destroyed by now, so this tick would reach freed memory if the scheduler
    // still held an entry for them.
    Director::instance().scheduler().tick(Director::kTickSeconds);
    scene->onExit();
}

TEST(NodeTree, SchedulesRunOnlyWhileRunningAndNotPaused) {
    Log log;
    Ptr<Scene> scene = Scene::create();
    auto* node = Probe::create("n", &log);
    scene->addChild(node);
    // Scheduling before the scene runs is allowed; the update waits for onEnter.
    node->scheduleUpdate();
    Scheduler& scheduler = Director::instance().scheduler();

    scheduler.tick(Director::kTickSeconds);
    EXPECT_TRUE(log.empty()) << "not in a running scene";
    scene->onEnter();
    log.clear();
    scheduler.tick(Director::kTickSeconds);
    EXPECT_EQ(log.size(), 1u);
    node->pause();
    scheduler.tick(Director::kTickSeconds);
    EXPECT_EQ(log.size(), 1u) << "paused";
    node->resume();
    scheduler.tick(Director::kTickSeconds);
    EXPECT_EQ(log.size(), 2u);
    scene->onExit();
    scheduler.tick(Director::kTickSeconds);
    // Two updates and the line "exit n" make three, so this last tick added nothing.
    EXPECT_EQ(log.size(), 3u) << "left the running scene (only its exit is logged)";
    // The scheduler belongs to the shared director, so the node's entry is taken out before the
    // node goes away.
    node->unscheduleUpdate();
    drainPool();
}

TEST(NodeTree, TagsAndSceneLookup) {
    Ptr<Scene> scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    // The second argument is the z order and the third the tag, so a and b share z 0 and differ by
    // tag.
    scene->addChild(a, 0, 7);
    a->addChild(b, 0, 9);
    EXPECT_EQ(scene->getChildByTag(7), a);
    EXPECT_EQ(scene->getChildByTag(9), nullptr) << "tags are looked up among direct children";
    EXPECT_EQ(b->scene(), scene.get());
    scene->removeChildByTag(7);
    // b was never removed itself; it loses its scene because its parent a was detached, and it
    // still hangs below a until the pool drains.
    EXPECT_EQ(b->scene(), nullptr);
    EXPECT_EQ(scene->childCount(), 0u);
    drainPool();
}

}  // namespace
}  // namespace eng
