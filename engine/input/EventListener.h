// EventListener: the base of every listener kind (touch one-by-one, touch all
// at once, keyboard). Listeners are reference-counted; the dispatcher keeps
// the ones registered with it.
//
// A listener is either tied to a node (scene-graph priority: it receives only
// while its node is running and not paused, and the node drawn on top hears
// first) or has a fixed priority (heard after all node listeners, lower
// priority first). A listener tied to a node lives with it: once nobody but
// its listeners hold the node, the dispatcher drops them.
#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };

    ~EventListener() override;
    Kind kind() const { return kind_; }

    // A disabled listener hears nothing but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is tied to, or nullptr for a fixed-priority listener.
    Node* node() const;
    int fixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

    bool init() { return true; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // retained while registered
    int fixedPriority_ = 0;
};

}  // namespace eng
