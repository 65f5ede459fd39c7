// Event: passed to every listener call; a listener may stop the event so that
// the listeners after it do not see it.
#pragma once

namespace eng {

class Event {
public:
    explicit Event(int padButton = -1) : padButton_(padButton) {}

    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // A key event's game-controller button (InputEvent::padButton), -1 for the keyboard.
    int padButton() const { return padButton_; }

private:
    bool stopped_ = false;
    int padButton_ = -1;
};

}  // namespace eng
