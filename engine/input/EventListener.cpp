/*
 * Checks on destruction that no node is still tied to the listener.
 */
#include "engine/input/EventListener.h"

#include <cassert>

namespace eng {

EventListener::~EventListener() {
    assert(!node_ && "a listener died while still registered");
}

Node* EventListener::node() const { return node_; }

}  // namespace eng
