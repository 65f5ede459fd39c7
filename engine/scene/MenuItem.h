// MenuItem: a touchable item of a Menu, calling back when activated.
//
// The item's touch area is its bounding box in the menu's space. Buttons that
// share one callback are told apart by Node::userInt() / userData().
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    // Receives the item that was activated.
    using Callback = std::function<void(MenuItem* sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback (when enabled). The item stays alive until it returns,
    // even if the callback removes it.
    virtual void activate();
    // Pressed look on / off while a finger is on the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The touch area in the parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem();

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
