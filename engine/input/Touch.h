// Touch: one finger (or the mouse) on the screen, from its start to its end.
//
// Units: design units, y up. Pointers handed to listeners are valid for the
// duration of the call; copy what you need to keep.
#pragma once

#include "engine/core/Geometry.h"

namespace eng {

class Touch {
public:
    Touch(int id, Vec2 start) : id_(id), location_(start), previous_(start), start_(start) {}

    // 0 for the mouse; fingers have their own ids.
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    // Where the touch was before its last move (its start, before any move).
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    Vec2 delta() const { return location_ - previous_; }

    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace eng
