#include "engine/actions/Visibility.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) { target_->setVisible(true); }

FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) { target_->setVisible(false); }

FiniteTimeAction* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) { target_->removeFromParent(true); }

}  // namespace eng
