/*
 * Keeps a tree of nodes, each placed relative to its parent, and carries lifecycle hooks, pausing
 * and drawing through it. Parents own one reference per child and keep the child list sorted by
 * draw order, which the drawing pass relies on. Setters mark a cached matrix stale, and it is
 * rebuilt when next asked for. Actions and schedules live in the Director's managers; entering,
 * leaving, pausing and resuming tell those managers whether this node's entries may advance. Hooks
 * can change the tree while it is being walked, so the walks go over copies of the child list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Scene.h"

namespace eng {

// schedule() hands its repeat count to the scheduler unchanged, so both "forever" values have to
// be the same number.
static_assert(Node::kRepeatForever == Scheduler::kRepeatForever);

namespace {

// Lower z comes first; equal z falls back to arrival. With (z 0, arrival 7) and (z 1, arrival 2)
// the first wins on z, although it arrived later.
bool drawsBefore(const Node* a, const Node* b, unsigned arrivalA, unsigned arrivalB) {
    return a->zOrder() != b->zOrder() ? a->zOrder() < b->zOrder() : arrivalA < arrivalB;
}

// Multiplies two 0..255 values as fractions of 255, rounding to the nearest step. 255 leaves the
// other value unchanged; 128 by 128 gives (16384 + 127) / 255 = 64.
unsigned char multiply(unsigned char a, unsigned char b) {
    return static_cast<unsigned char>((unsigned(a) * unsigned(b) + 127) / 255);
}

}  // namespace

// --- creation ---------------------------------------------------------------

Node::Node() = default;

Node* Node::create() { return makeAutoreleased<Node>(); }

// A child that someone else still retains outlives this node, so its parent pointer is cleared
// before the release. No exit hook or cleanup() runs here. The managers are keyed by this node's
// address, so its entries must go before the memory does.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (usesDirector_) {
        Director::instance().actionManager().removeAllActionsFromTarget(this);
        Director::instance().scheduler().unscheduleAll(this);
    }
}

// --- hierarchy --------------------------------------------------------------

void Node::insertChild(Node* child) {
    // The position found is after every sibling that does not draw later. A new child with z 0
    // among z values 0, 0, 5 goes to index 2. The child's z and arrival must be set before this
    // call, as the search compares them.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return drawsBefore(a, b, a->arrival_, b->arrival_);
    });
    children_.insert(at, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && "addChild(nullptr)");
    assert(child != this && "a node cannot be its own child");
    assert(!child->parent_ && "the child already has a parent");
    // Repeats the asserted conditions because asserts vanish when NDEBUG is defined; the call then
    // does nothing.
    if (!child || child == this || child->parent_) return;

    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // -1 means "no tag given", so a tag set on the child earlier is kept.
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    insertChild(child);

    // A parent that is already running will not enter again, so the late child gets both enter
    // hooks here. Otherwise the child waits for this node's onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit hooks and cleanup run while the child is still linked, so they can still reach its
    // parent and scene.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // The parent's reference goes to the release pool rather than away at
    // once, so a child removed during a visit or an update (even by itself)
    // lives until the end of the frame.
    child->autorelease();
    // The pool still holds the child at this point, so an override may use the pointer.
    childRemoved(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Exit hooks may remove other children: work from a copy, check each.
    const std::vector<Node*> copy = children_;
    // The copied pointers stay valid even if a hook removes a sibling, since removal leaves that
    // sibling's reference in the release pool. The parent check then skips it.
    for (Node* child : copy)
        if (child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// Searches direct children in draw order and returns the first match, so with duplicate tags the
// lowest drawn one is found.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    assert(child && child->parent_ == this && "reorderChild of a node that is not a child");
    if (!child || child->parent_ != this) return;
    // The child is taken out and sorted in again with its reference kept and no lifecycle hook
    // run. Erasing first matters: changing z in place would break the order insertChild() searches
    // by.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->zOrder_ = zOrder;
    // A reordered child counts as the latest arrival among its new z.
    child->arrival_ = nextArrival_++;
    insertChild(child);
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The topmost ancestor counts only if it is a Scene; a detached subtree gives nullptr. A scene
    // asked about itself returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- transform --------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    // Only this node's own matrix goes stale. Descendants' matrices are relative to their parents,
    // and world transforms are multiplied afresh on each call.
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchor_) return;
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::notifyVisibleSizeChanged(Size visibleSize) {
    // The hook may remove this node from its parent, so a reference is held until the subtree is
    // done.
    Ptr<Node> keep(this);
    onVisibleSizeChanged(visibleSize);
    // A copy that holds its nodes: a hook may add or remove children.
    std::vector<Ptr<Node>> children(children_.begin(), children_.end());
    for (const Ptr<Node>& child : children) child->notifyVisibleSizeChanged(visibleSize);
}

void Node::coverVisibleArea() {
    // At position (0, 0) the lower-left corner sits on the parent's origin, while the centre
    // anchor makes scale and rotation turn about the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().visibleSize());
}

const Affine& Node::nodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    const float radians = rotation_ * std::numbers::pi_v<float> / 180;
    // Clockwise with y up: (1, 0) turns toward (0, -1).
    const float cosine = std::cos(radians), sine = std::sin(radians);
    Affine t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 pivot(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 place = position_;
    // Size 100 x 40 with a centred anchor has pivot (50, 20). At position (200, 100), unscaled and
    // unrotated, the origin lands at (150, 80); with the anchor ignored, place becomes (250, 120)
    // and the origin lands at (200, 100).
    if (ignoreAnchor_) place += pivot;
    // The pivot (anchor in node space) lands on `place`.
    t.tx = place.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = place.y - (t.b * pivot.x + t.d * pivot.y);
    toParent_ = t;
    transformDirty_ = false;
    return toParent_;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent multiplies from the left, so a point goes through this node's matrix first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter() {
    // Set before the managers are told, since actionsPaused() reads it, and before the children
    // enter, so a child added by a hook is entered by addChild().
    running_ = true;
    applyPausedState();
    const std::vector<Node*> copy = children_;
    // A child removed and added back by a sibling's hook is already running; the check stops it
    // from entering twice.
    for (Node* child : copy)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> copy = children_;
    for (Node* child : copy)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> copy = children_;
    for (Node* child : copy)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    const std::vector<Node*> copy = children_;
    for (Node* child : copy)
        if (child->parent_ == this && child->running_) child->onExit();
    // Cleared after the children have left. Actions and schedules are paused here, not dropped, so
    // a node removed without cleanup carries on when it is added again.
    running_ = false;
    applyPausedState();
}

void Node::cleanup() {
    if (usesDirector_) {
        stopAllActions();
        unscheduleAllCallbacks();
    }
    const std::vector<Node*> copy = children_;
    for (Node* child : copy)
        if (child->parent_ == this) child->cleanup();
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction(nullptr)");
    if (!action) return nullptr;
    usesDirector_ = true;
    // On a node not yet running the action is added paused, and onEnter() lets it start.
    Director::instance().actionManager().addAction(action, this, actionsPaused());
    return action;
}

void Node::stopAction(Action* action) {
    if (action && usesDirector_) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (usesDirector_) Director::instance().actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    if (usesDirector_) Director::instance().actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return usesDirector_ ? Director::instance().actionManager().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::runningActionCount() const {
    return usesDirector_ ? Director::instance().actionManager().runningActionCount(this) : 0;
}

// --- scheduling -------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    usesDirector_ = true;
    Director::instance().scheduler().scheduleUpdate(this, priority, actionsPaused());
}

void Node::unscheduleUpdate() {
    if (usesDirector_) Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, Callback callback, float interval, unsigned repeat,
                    float delay) {
    usesDirector_ = true;
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay,
                                              actionsPaused());
}

void Node::scheduleOnce(const std::string& key, Callback callback, float delay) {
    // Repeat 0 means no calls beyond the first, so the callback runs once after the delay.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (usesDirector_) Director::instance().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return usesDirector_ && Director::instance().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (usesDirector_) Director::instance().scheduler().unscheduleAll(this);
}

void Node::pause() {
    paused_ = true;
    applyPausedState();
}

void Node::resume() {
    // Clears just the node's own flag: outside a running scene its actions stay paused until
    // onEnter().
    paused_ = false;
    applyPausedState();
}

void Node::applyPausedState() {
    if (!usesDirector_) return;
    Director& director = Director::instance();
    if (actionsPaused()) {
        director.scheduler().pauseTarget(this);
        director.actionManager().pauseTarget(this);
    } else {
        director.scheduler().resumeTarget(this);
        director.actionManager().resumeTarget(this);
    }
}

// --- drawing ----------------------------------------------------------------

void Node::visit(DrawContext& context, const Affine& parentTransform) {
    if (!visible_) return;

    // Saved so that siblings drawn after this node do not inherit its colour and opacity.
    const Color3 inheritedColor = context.inheritedColor_;
    const unsigned char inheritedOpacity = context.inheritedOpacity_;
    displayedColor_ = {multiply(color_.r, inheritedColor.r), multiply(color_.g, inheritedColor.g),
                       multiply(color_.b, inheritedColor.b)};
    displayedOpacity_ = multiply(opacity_, inheritedOpacity);
    const Affine transform = parentTransform * nodeToParentTransform();

    // With no children nothing inherits from this node, so the context is left untouched and no
    // list is copied.
    if (children_.empty()) {
        draw(context, transform);
        return;
    }

    // Hold every child while drawing: a draw() may remove any of them (or
    // this node); removed ones are skipped, and so are childless ones that
    // draw nothing in the view (mapped into this node's space once, if asked).
    const std::vector<Ptr<Node>> held(children_.begin(), children_.end());
    context.inheritedColor_ = displayedColor_;
    context.inheritedOpacity_ = displayedOpacity_;
    Rect view;
    bool viewMapped = false;
    // drawsNothingIn() answers for childless nodes alone, so a child with children of its own is
    // visited regardless of the view. The inverse mapping is worked out at the first childless
    // child and reused for the rest.
    auto shows = [&](const Node* child) {
        if (child->parent_ != this) return false;
        if (!child->children_.empty()) return true;
        if (!viewMapped) {
            view = transform.inverse().apply(context.viewRect());
            viewMapped = true;
        }
        return !child->drawsNothingIn(view);
    };
    // One index serves both loops because the children are sorted by z. With z values -2, -1, 0, 3
    // the first loop stops at index 2, this node draws, and the second loop goes on from there.
    std::size_t i = 0;
    for (; i < held.size() && held[i]->zOrder_ < 0; ++i)
        if (shows(held[i].get())) held[i]->visit(context, transform);
    draw(context, transform);
    for (; i < held.size(); ++i)
        if (shows(held[i].get())) held[i]->visit(context, transform);
    context.inheritedColor_ = inheritedColor;
    context.inheritedOpacity_ = inheritedOpacity;
}

}  // namespace eng
