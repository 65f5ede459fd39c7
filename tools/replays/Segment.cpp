#include "Segment.h"

#include <algorithm>
#include <utility>

namespace {

// A tap is pressed for this many frames, then lifted (a jump held on landing
// would jump again).
constexpr int kTapFrames = 1;

InputEvent controlEvent(long frame, Control control, bool down) {
    InputEvent e;
    e.frame = frame;
    e.kind = down ? InputEvent::Kind::controlDown : InputEvent::Kind::controlUp;
    e.control = control;
    return e;
}

Control controlOf(Walk walk) { return walk == Walk::left ? Control::left : Control::right; }

}  // namespace

std::vector<InputEvent> segmentEvents(const Segment& segment, long startFrame, HeldWalk& held) {
    std::vector<InputEvent> events;
    if (held.walk != segment.walk) {
        if (held.walk != Walk::none) events.push_back(controlEvent(startFrame, controlOf(held.walk), false));
        if (segment.walk != Walk::none) events.push_back(controlEvent(startFrame, controlOf(segment.walk), true));
        held.walk = segment.walk;
    }
    // Every tap's press, then every tap's lift, kept in frame order.
    const std::pair<int, Control> taps[] = {{segment.fireAt, Control::fire}, {segment.jumpAt, Control::jump}};
    for (const auto& [at, control] : taps)
        if (at >= 0) events.push_back(controlEvent(startFrame + at, control, true));
    for (const auto& [at, control] : taps)
        if (at >= 0) events.push_back(controlEvent(startFrame + at + kTapFrames, control, false));
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return events;
}

std::vector<Segment> candidateSegments(int frames, bool canThrow) {
    const int lateJump = frames / 2;
    std::vector<Segment> out;
    for (int jumpAt : {-1, 0, lateJump}) out.push_back({frames, Walk::right, jumpAt, -1});
    // Waiting and stepping back are for dodging: a late jump adds little there.
    for (Walk walk : {Walk::none, Walk::left})
        for (int jumpAt : {-1, 0}) out.push_back({frames, walk, jumpAt, -1});
    if (canThrow) {
        for (int jumpAt : {-1, 0, lateJump}) out.push_back({frames, Walk::right, jumpAt, 0});
    }
    return out;
}
