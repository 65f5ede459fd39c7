// Event: passed to every listener call; a listener may stop the event so that
// the listeners after it do not see it.
#pragma once

namespace eng {

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace eng
