#include "engine/scene/MenuItem.h"

namespace eng {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace its own callback.
    Ptr<MenuItem> self(this);
    Callback callback = callback_;
    callback(this);
}

}  // namespace eng
