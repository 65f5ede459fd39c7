// CTimeNumbers: the minutes:seconds countdown of the lives bar.
//
// Counts down once a second while its node runs and is not paused; at 0:00
// it calls its target back every second (the time stays at 0:00) until
// someone restarts, re-initialises or pauses it. Times in seconds.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class LabelBMFont;
}

class CTimeNumbers : public eng::Node {
public:
    using TimeOverCallback = std::function<void(eng::Node* sender)>;

    // Tag of the label among the node's children.
    static constexpr int kLabelTag = 1000;

    // nullptr when the label cannot be built.
    static CTimeNumbers* spriteWithFile(int seconds, eng::Node* target, TimeOverCallback callback);
    bool init_i();

    void initTime(int seconds);     // the label shows it at the next change
    void restart(int seconds);      // initTime, then show it
    int getTime() const { return m_minutes * 60 + m_seconds; }
    void updateTime();
    void secondCallback(float dt);

    // "20:00", "5:07", "0:00".
    static std::string formatTime(int minutes, int seconds);

    int m_minutes = 0;
    int m_seconds = 0;
    eng::Node* m_timeOverTarget = nullptr;   // not retained: it owns this node
    TimeOverCallback m_timeOverCallback;

protected:
    CTimeNumbers() = default;
};
