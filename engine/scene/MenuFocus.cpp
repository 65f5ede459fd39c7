#include "engine/scene/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/MenuItem.h"

namespace eng {
namespace {

// The frame around the focused node, design units.
constexpr float kFrameGap = 4;         // between the node's box and the frame
constexpr float kFrameThickness = 4;
constexpr float kOutlineThickness = 2; // dark rim on both sides of the frame
constexpr Color4 kFrameColor{255, 214, 64, 255};
constexpr Color4 kOutlineColor{74, 42, 18, 255};
// A target lies "that way" when it is at least this far along the arrow.
constexpr float kMinStep = 1;
// Sideways distance weighs this much more than distance along the arrow.
constexpr float kSidewaysWeight = 2;
// Added to the score of targets more than 45 degrees off the arrow: larger
// than any score within a screen, so they only win when none lies within.
constexpr float kOutsideConePenalty = 1e6f;
// Buttons remembered to go back to when a dialog closes.
constexpr std::size_t kRememberedFocuses = 4;

MenuFocus::BackKeyTest& backKeyTest() {
    static MenuFocus::BackKeyTest test;
    return test;
}

bool isBackKey(KeyCode key, int padButton) {
    const MenuFocus::BackKeyTest& test = backKeyTest();
    return test ? test(key, padButton) : key == KeyCode::Back;
}

// The focuses that run, oldest first.
std::vector<MenuFocus*>& runningFocuses() {
    static std::vector<MenuFocus*> focuses;
    return focuses;
}

}  // namespace

Rect worldBoundingBox(const Node* node) {
    return node->nodeToWorldTransform().apply(Rect(Vec2(), node->contentSize()));
}

bool isShownOnScreen(const Node* node) {
    // A node outside a running scene is ruled out before the walk up its ancestors.
    if (!node || !node->isRunning()) return false;
    for (const Node* n = node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuFocus::Target MenuFocus::Target::item(MenuItem* item) {
    // The closure's strong reference keeps the item alive as long as a copy of the target exists;
    // Target::node alone is a raw pointer.
    Ptr<MenuItem> held(item);
    return {item, [held] { held->activate(); }};
}

MenuFocus* MenuFocus::create(TargetList targets) { return makeAutoreleased<MenuFocus>(std::move(targets)); }

bool MenuFocus::init(TargetList targets) {
    targets_ = std::move(targets);
    return true;
}

void MenuFocus::addMenuItems(Node* root, std::vector<Target>& out) {
    if (!root) return;
    if (auto* item = dynamic_cast<MenuItem*>(root)) {
        if (item->isEnabled()) out.push_back(Target::item(item));
        // The search stops at a menu item, enabled or not, so items nested inside another item are
        // not listed.
        return;
    }
    for (Node* child : root->children()) addMenuItems(child, out);
}

MenuFocus::~MenuFocus() = default;

int MenuFocus::nearestIndex(Vec2 from, Direction direction, const std::vector<Vec2>& centres) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vec2 d = centres[i] - from;
        float along = 0, sideways = 0;
        switch (direction) {
        case Direction::Left: along = -d.x; sideways = d.y; break;
        case Direction::Right: along = d.x; sideways = d.y; break;
        case Direction::Up: along = d.y; sideways = d.x; break;
        case Direction::Down: along = -d.y; sideways = d.x; break;
        }
        if (along < kMinStep) continue;
        // Targets within 45 degrees of the arrow come first, nearest first
        // (the button across the row beats a nearer one up the screen).
        const bool inCone = std::fabs(sideways) <= along;
        const float score = (inCone ? 0 : kOutsideConePenalty) + along + kSidewaysWeight * std::fabs(sideways);
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

std::vector<MenuFocus::Target> MenuFocus::currentTargets() const {
    std::vector<Target> shown;
    if (!targets_) return shown;
    // The callback's result is a temporary that lives until the loop ends, so its targets can be
    // moved out rather than copied.
    for (Target& t : targets_())
        if (isShownOnScreen(t.node)) shown.push_back(std::move(t));
    return shown;
}

int MenuFocus::focusIndex(const std::vector<Target>& targets) {
    auto indexOf = [&](const Node* node) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].node == node) return int(i);
        return -1;
    };
    if (const int i = indexOf(focused_.get()); i >= 0) return i;
    // The focused button went away (a dialog opened or closed): back to the
    // newest one focused before that is here again, else the first.
    if (focused_) {
        std::erase(earlier_, focused_);
        earlier_.push_back(focused_);
        if (earlier_.size() > kRememberedFocuses) earlier_.erase(earlier_.begin());
    }
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it) {
        if (const int i = indexOf(it->get()); i >= 0) {
            focused_ = *it;
            return i;
        }
    }
    focused_ = targets.empty() ? nullptr : targets.front().node;
    return targets.empty() ? -1 : 0;
}

Node* MenuFocus::focused() {
    const std::vector<Target> targets = currentTargets();
    const int i = focusIndex(targets);
    return i < 0 ? nullptr : targets[std::size_t(i)].node;
}

bool MenuFocus::move(Direction direction) {
    const std::vector<Target> targets = currentTargets();
    const int current = focusIndex(targets);
    if (current < 0) return false;
    // Stands before the steer call, so the arrow that reveals the frame does not also turn a
    // carousel or slide a page.
    if (!shown_) {
        // The first arrow shows where the focus stands.
        shown_ = true;
        return true;
    }
    // A steer function that returns false passes the arrow on to the geometric search.
    if (const auto& steer = targets[std::size_t(current)].steer; steer && steer(direction)) return true;
    // Filled in the order of `targets`, so an index into one is valid for the other.
    std::vector<Vec2> centres;
    for (const Target& t : targets) {
        const Rect box = worldBoundingBox(t.node);
        centres.push_back({box.midX(), box.midY()});
    }
    const int next = nearestIndex(centres[std::size_t(current)], direction, centres);
    // With nothing in that direction the focus stays where it is; there is no wrap-around.
    if (next < 0) return false;
    focused_ = targets[std::size_t(next)].node;
    return true;
}

bool MenuFocus::press() {
    const std::vector<Target> targets = currentTargets();
    const int current = focusIndex(targets);
    if (current < 0 || !targets[std::size_t(current)].press) return false;
    if (!shown_) {
        // Nothing is pressed before the player sees what would be.
        shown_ = true;
        return false;
    }
    // The press may tear the screen down; keep what it runs alive until it returns.
    Ptr<MenuFocus> self(this);
    const std::function<void()> action = targets[std::size_t(current)].press;
    action();
    return true;
}

void MenuFocus::setBackKeyTest(BackKeyTest test) { backKeyTest() = std::move(test); }

void MenuFocus::onKey(KeyCode key, int padButton) {
    if (std::find(heldAtEntry_.begin(), heldAtEntry_.end(), key) != heldAtEntry_.end()) return;
    if (isBackKey(key, padButton)) {
        backPressed_ = true;
        return;
    }
    switch (key) {
    case KeyCode::Left: move(Direction::Left); break;
    case KeyCode::Right: move(Direction::Right); break;
    case KeyCode::Up: move(Direction::Up); break;
    case KeyCode::Down: move(Direction::Down); break;
    case KeyCode::Enter:
    case KeyCode::Space: press(); break;
    default: break;
    }
}

void MenuFocus::onKeyUp(KeyCode key, int padButton) {
    if (auto held = std::find(heldAtEntry_.begin(), heldAtEntry_.end(), key); held != heldAtEntry_.end()) {
        heldAtEntry_.erase(held);
        return;
    }
    if (!isBackKey(key, padButton) || !backPressed_) return;
    backPressed_ = false;
    if (!back_) return;
    // Back may tear the screen down; keep what it runs alive until it returns.
    Ptr<MenuFocus> self(this);
    const std::function<void()> back = back_;
    back();
}

Node* MenuFocus::shownFocus() {
    const std::vector<MenuFocus*>& focuses = runningFocuses();
    for (auto it = focuses.rbegin(); it != focuses.rend(); ++it) {
        if (!(*it)->shown_ || !isShownOnScreen(*it)) continue;
        if (Node* node = (*it)->focused(); node) return node;
    }
    return nullptr;
}

void MenuFocus::onEnter() {
    Node::onEnter();
    runningFocuses().push_back(this);
    heldAtEntry_ = Director::instance().keysHeld();
    backPressed_ = false;
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    if (!keys_) {
        keys_ = EventListenerKeyboard::create();
        keys_->onKeyPressed = [this](KeyCode key, Event* e) { onKey(key, e ? e->padButton() : -1); };
        keys_->onKeyReleased = [this](KeyCode key, Event* e) { onKeyUp(key, e ? e->padButton() : -1); };
        touches_ = EventListenerTouchOneByOne::create();
        touches_->onTouchBegan = [this](Touch*, Event*) {
            shown_ = false;
            return false;
        };
    }
    if (!keys_->isRegistered()) dispatcher.addEventListenerWithSceneGraphPriority(keys_, this);
    if (!touches_->isRegistered()) dispatcher.addEventListenerWithSceneGraphPriority(touches_, this);
}

void MenuFocus::onExit() {
    std::erase(runningFocuses(), this);
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    if (keys_ && keys_->isRegistered()) dispatcher.removeEventListener(keys_);
    if (touches_ && touches_->isRegistered()) dispatcher.removeEventListener(touches_);
    Node::onExit();
}

void MenuFocus::draw(DrawContext& context, const Affine& transform) {
    // Uses the focus as last settled, without asking for the targets again, so a node that has
    // since been hidden or detached simply gets no frame.
    if (!shown_ || !isShownOnScreen(focused_.get())) return;
    // The frame is drawn in world space, mapped into this node's target space.
    const Affine toTarget = transform * worldToNodeTransform();
    const Rect box = worldBoundingBox(focused_.get());
    // `grow` is how far the outer edge lies outside the box, and `thickness` runs inwards from
    // there. The four strips overlap at the corners, which does not show because both colours are
    // opaque.
    auto frame = [&](float grow, float thickness, Color4 color) {
        const float x0 = box.minX() - grow, y0 = box.minY() - grow;
        const float x1 = box.maxX() + grow, y1 = box.maxY() + grow;
        context.drawSolidRect(Rect(x0, y0, x1 - x0, thickness), toTarget, color);
        context.drawSolidRect(Rect(x0, y1 - thickness, x1 - x0, thickness), toTarget, color);
        context.drawSolidRect(Rect(x0, y0, thickness, y1 - y0), toTarget, color);
        context.drawSolidRect(Rect(x1 - thickness, y0, thickness, y1 - y0), toTarget, color);
    };
    // The outline goes first so the frame covers its middle. It spans 10 down to 2 units outside
    // the box (4 + 4 + 2, thickness 8) and the frame 8 down to 4, leaving a dark rim of 2 on both
    // sides.
    frame(kFrameGap + kFrameThickness + kOutlineThickness, kFrameThickness + 2 * kOutlineThickness, kOutlineColor);
    frame(kFrameGap + kFrameThickness, kFrameThickness, kFrameColor);
}

}  // namespace eng
