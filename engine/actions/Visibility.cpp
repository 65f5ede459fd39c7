/*
 * Zero-length actions that change their target in update() whatever the progress value; Show and
 * Hide are each other's reverse, and clones are simply new instances since there is no state to
 * copy.
 */
#include "engine/actions/Visibility.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) { target_->setVisible(true); }

FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) { target_->setVisible(false); }

FiniteTimeAction* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::update(float) { target_->removeFromParent(true); }

}  // namespace eng
