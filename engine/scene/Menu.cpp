/*
 * Routes a single touch at a time to the menu items among the node's children. onEnter() registers
 * a listener whose callbacks lead to the onTouch methods; these find the item under the finger
 * with itemAt() and change its look through selectItem(). tracking_ marks a claimed touch and
 * selected_ the pressed item; both are cleared when the touch ends, is cancelled or the menu
 * exits.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace eng {

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item) menu->addItem(item);
    return menu;
}

Menu::~Menu() = default;

bool Menu::init() {
    setAnchorPoint(Vec2());
    setPosition(Vec2());
    setContentSize(Director::instance().visibleSize());
    return true;
}

// --- touches ----------------------------------------------------------------

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Topmost first: the reverse of drawing order.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space keeps the hit area right when the item or a parent is
        // moved, scaled or rotated.
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        if (Rect(Vec2(), item->contentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    // Moves within the same item stop here, so selected() and unselected() run only on a change.
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // tracking_ turns away a second finger while the first is down.
    if (!enabled_ || tracking_) return false;
    // The dispatcher checks running and paused; hidden menus must not react either.
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    tracking_ = true;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // Off the items this selects nullptr, which releases the pressed look; the touch stays
    // tracked, so sliding back presses an item again.
    if (tracking_) selectItem(itemAt(touch->location()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // The item is held locally and the touch state is reset before activate(), because its action
    // may remove the item or the menu. No member is used after that call.
    Ptr<MenuItem> item = selected_;
    selectItem(nullptr);
    if (item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    tracking_ = false;
    selectItem(nullptr);
}

// --- lifecycle --------------------------------------------------------------

void Menu::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        // The callbacks capture a bare `this`, so the listener must not stay registered beyond the
        // menu's life; onExit() removes it.
        listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
        listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
        listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
        listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    }
    if (!listener_->isRegistered())
        Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    if (listener_ && listener_->isRegistered())
        Director::instance().eventDispatcher().removeEventListener(listener_);
    // Leaving in mid-touch would otherwise keep tracking_ set, and onTouchBegan() would refuse
    // touches after the menu enters again.
    tracking_ = false;
    selectItem(nullptr);
    Node::onExit();
}

}  // namespace eng
