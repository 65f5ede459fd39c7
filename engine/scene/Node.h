// Node: the element of the scene graph.
//
// Sections: creation | hierarchy | transform | look | lifecycle | actions |
// scheduling | drawing.
//
// Ownership (see engine/core/Ref.h): a parent retains its children. Removing a
// child while the tree is being visited or updated is safe: the child stays
// alive until the end of the frame through the release pool.
//
// Units: positions and sizes in design units (800 x 480 screen, y up), angles
// in degrees with positive values turning clockwise, opacity 0..255.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class DrawContext;
class Scene;

class Node : public Ref {
public:
    // --- creation ----------------------------------------------------------
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- hierarchy ---------------------------------------------------------
    // Children are kept sorted by z-order, then by order of arrival.
    void addChild(Node* child, int zOrder = 0, int tag = -1);
    // cleanup: also stop the child's actions and schedules (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    void reorderChild(Node* child, int zOrder);
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // The scene this node is in, or nullptr.
    Scene* scene() const;

    int zOrder() const { return zOrder_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Unowned pointer or small integer kept for the game.
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    int userInt() const { return userInt_; }
    void setUserInt(int value) { userInt_ = value; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- transform ---------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor as a fraction of the content size; (0, 0) is the lower-left corner.
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Only meaningful when both axes agree.
    float scale() const { return scaleX_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    // When set, `position` places the node's lower-left corner instead of its
    // anchor; scale and rotation still turn about the anchor (scenes, layers).
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    // Parent space <- node space; world <- node space; node <- world space.
    const Affine& nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Content rectangle transformed into the parent's space.
    Rect boundingBox() const;

    // --- look --------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    Color3 color() const { return color_; }
    virtual void setColor(Color3 color) { color_ = color; }
    unsigned char opacity() const { return opacity_; }
    virtual void setOpacity(unsigned char opacity) { opacity_ = opacity; }

    // --- lifecycle ---------------------------------------------------------
    // Called when the node (or an ancestor) joins or leaves a running scene.
    // Overrides must call the base version. Enter runs parent first, exit
    // runs children first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Called on every node of every scene on the stack, parents first, after
    // the window changed size; `visibleSize` is the new visible area (design
    // units). Screens that lay themselves out from it override this.
    virtual void onVisibleSizeChanged(Size visibleSize) {}
    // Calls onVisibleSizeChanged on this node and its subtree.
    void notifyVisibleSizeChanged(Size visibleSize);
    // Stops every action and schedule of this node and its children.
    virtual void cleanup();

    // --- actions -----------------------------------------------------------
    // The node retains the action until it finishes or is stopped. Actions
    // and schedules only advance while the node is running and not paused.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // --- scheduling --------------------------------------------------------
    // Per-frame `update(dt)` (dt is always 1/60 s). Lower priority runs first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Calls `callback` every `interval` seconds (0 = every frame), `repeat`
    // more times after the first call (kRepeatForever for no end), first
    // call after `delay` seconds. `key` names the schedule for unscheduling;
    // scheduling the same key again only changes its interval.
    static constexpr unsigned kRepeatForever = ~0u;
    using Callback = std::function<void(float dt)>;
    void schedule(const std::string& key, Callback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Unschedules everything, the per-frame update included.
    void unscheduleAllCallbacks();
    // Pause or resume this node's actions, schedules and input listeners.
    // (Not recursive, and independent of enter/exit.)
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- drawing -----------------------------------------------------------
    // Visits the subtree in z-order: children with z < 0, this node's draw(),
    // then the other children. `parentTransform` maps the parent's space to
    // the target (design units); opacity and colour cascade to children.
    virtual void visit(DrawContext& context, const Affine& parentTransform);
    // Draws this node alone; `transform` maps node space to the target.
    virtual void draw(DrawContext& context, const Affine& transform) {}
    // Whether this node, when it has no children, surely draws nothing inside
    // `view` (a rectangle of its parent's space): visit() then skips it, so a
    // node off screen costs no visit at all. False unless a kind knows its extent.
    virtual bool drawsNothingIn(const Rect& view) const { return false; }

protected:
    Node();
    // Displayed (cascaded) colour and opacity, valid during visit().
    Color3 displayedColor() const { return displayedColor_; }
    unsigned char displayedOpacity() const { return displayedOpacity_; }
    // Both in one, for DrawContext calls.
    Color4 displayedColor4() const {
        return {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    }
    // Scenes and layers: the visible size (design units), placed by the
    // lower-left corner, scaling and turning about the centre.
    void coverVisibleArea();
    // Called once `child` has left this node (its parent already cleared), so
    // that nodes keeping their own index of children can drop it at once.
    virtual void childRemoved(Node* child) {}

    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    // Actions and schedules run only while running and not paused.
    bool actionsPaused() const { return paused_ || !running_; }
    void applyPausedState();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained; sorted by (z, arrival)
    unsigned arrival_ = 0;     // order of arrival among siblings
    unsigned nextArrival_ = 0; // counter handed to children
    int zOrder_ = 0;
    int tag_ = -1;
    void* userData_ = nullptr;
    int userInt_ = 0;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable Affine toParent_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    Color3 color_;
    unsigned char opacity_ = 255;
    Color3 displayedColor_;
    unsigned char displayedOpacity_ = 255;

    bool running_ = false;
    bool paused_ = false;
    // Set once the node used the action manager or scheduler: only such
    // nodes need to be taken out of them when they die or pause.
    bool usesDirector_ = false;

    friend class Director;
};

}  // namespace eng
