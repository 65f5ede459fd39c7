// MenuFocus: moves a visible focus between a screen's buttons with the
// keyboard or a game controller.
//
// The screen lists its targets (a node and what pressing it does) through a
// callback asked at every key, so pages, grids and dialogs that come and go
// are always current. Hidden or detached nodes are skipped. Arrows move the
// focus to the nearest target in their direction, unless the focused target
// steers with them itself (a carousel turning, pages sliding).
// Enter or Space presses the focused target. The frame shows from the first
// key on and hides again when the screen is touched, so mouse and touch
// players never see it. When the focused button goes (a dialog opens or
// closes), the focus goes back to the one focused before if it is there
// again, else to the first target. The first arrow, Enter or Space (or controller
// button) only shows where the focus stands, and nothing is pressed that
// the player cannot see. Back (Escape, Backspace, the controller's Back)
// does what the screen gives it, on release.
//
// A key held when the focus starts to run does nothing here until it is let
// go and pressed again: a press meant for the screen before never lands on
// this one. Key repeat never reaches it (the platform drops repeats).
//
// Add it to the screen above its buttons: it listens while it runs and draws
// the frame around the focused node's bounding box (design units).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace eng {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class MenuItem;

class MenuFocus : public Node {
public:
    enum class Direction { Left, Right, Up, Down };

    struct Target {
        Node* node = nullptr;
        std::function<void()> press;
        // Arrows while this target has the focus; true when it used the arrow.
        std::function<bool(Direction)> steer;
        // A menu item pressed as a tap would press it.
        static Target item(MenuItem* item);
    };
    using TargetList = std::function<std::vector<Target>()>;

    static MenuFocus* create(TargetList targets);
    // What Back means on this screen (closing it, its dialog's "no", ...).
    void setBack(std::function<void()> back) { back_ = std::move(back); }
    // Which keys (with their controller button, -1 for the keyboard) mean
    // Back in every menu: the game's bindings; by default the Back key.
    using BackKeyTest = std::function<bool(KeyCode, int padButton)>;
    static void setBackKeyTest(BackKeyTest test);
    bool init(TargetList targets);
    // Every enabled menu item under `root` (tree order), as targets.
    static void addMenuItems(Node* root, std::vector<Target>& out);
    ~MenuFocus() override;

    // --- what the keys do (also callable directly) -------------------------------
    // Moves the focus (showing the frame); false when nothing changed.
    bool move(Direction direction);
    // Presses the focused target once the frame shows (the first call only
    // shows it); false when there is no target or nothing was pressed.
    bool press();
    // The focused node, re-checked against the current targets (nullptr: none).
    Node* focused();
    bool isShown() const { return shown_; }
    void hide() { shown_ = false; }

    // The focused node of the newest running focus that shows its frame
    // (nullptr while none does): what the player sees framed.
    static Node* shownFocus();

    // The nearest of `centres` from `from` in `direction`, or -1. Pure geometry
    // (world design units), shared by move() and its tests.
    static int nearestIndex(Vec2 from, Direction direction, const std::vector<Vec2>& centres);

    void onEnter() override;
    void onExit() override;
    void draw(DrawContext& context, const Affine& transform) override;

protected:
    MenuFocus() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    std::vector<Target> currentTargets() const;
    // Index of the focused node in `targets`, focusing the first when it is gone.
    int focusIndex(const std::vector<Target>& targets);
    void onKey(KeyCode key, int padButton);
    void onKeyUp(KeyCode key, int padButton);

    TargetList targets_;
    Ptr<Node> focused_;
    std::vector<Ptr<Node>> earlier_;  // focused before, newest last
    bool shown_ = false;
    std::function<void()> back_;
    std::vector<KeyCode> heldAtEntry_;  // keys down when it started to run, not yet let go
    bool backPressed_ = false;          // Back went down while it ran
    Ptr<EventListenerKeyboard> keys_;
    Ptr<EventListenerTouchOneByOne> touches_;
};

// The world-space box of a node's content (axis-aligned around its corners).
Rect worldBoundingBox(const Node* node);
// Whether the node and every ancestor are visible and it is in a running scene.
bool isShownOnScreen(const Node* node);

}  // namespace eng
