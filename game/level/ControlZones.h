// The touch zones of the four on-screen controls, in screen design units
// (y up). The zones do not scroll with the level.
#pragma once

#include "engine/core/Geometry.h"

enum class Control { left = 0, right = 1, jump = 2, fire = 3 };
constexpr int kControlCount = 4;
// The control's name in input scripts and in the key bindings ("left", ...).
constexpr const char* controlName(Control c) {
    constexpr const char* kNames[kControlCount] = {"left", "right", "jump", "fire"};
    return kNames[static_cast<int>(c)];
}

// Layout of the controls, in design units.
namespace controlLayout {
constexpr eng::Vec2 kLeftItemPos{48, 48};      // anchor of the left zone, home of the left picture
constexpr eng::Vec2 kRightItemPos{183, 48};    // anchor of the right zone
constexpr float kZoneInset = 48;               // zones start this far left of / below their anchor
constexpr float kZoneExtraHeight = 200;        // the walk zones reach this far above the button
constexpr float kRightPictureSpacing = 1.5f;   // right picture = left home + 1.5 x left picture width
constexpr float kJumpFromRight = 73, kJumpY = 56;
constexpr float kFireFromRight = 194, kFireY = 48;
}  // namespace controlLayout

struct ControlZones {
    eng::Rect zones[kControlCount];

    const eng::Rect& zone(Control c) const { return zones[static_cast<int>(c)]; }
    // Whether `screenPoint` lies in the zone; edges count as inside.
    bool contains(Control c, eng::Vec2 screenPoint) const {
        return zone(c).containsPoint(screenPoint);
    }
    // Where a finger standing for a key or a script press goes.
    eng::Vec2 pressPoint(Control c) const {
        const eng::Rect& r = zone(c);
        return {r.midX(), r.midY()};
    }

    // The controls keep their distances from the edges of `safeArea` (the
    // screen less its cut-out, ScreenMetrics::safeArea), and so do their zones.
    // `walkButton` is the size of the picture that measures the walk zones;
    // `jumpPicture` and `firePicture` size the zones centred on their homes.
    static ControlZones compute(const eng::Rect& safeArea, eng::Size walkButton, eng::Size jumpPicture,
                                eng::Size firePicture);
    // Where the pictures stand: the left one (the right one follows it), jump and fire.
    static eng::Vec2 leftHome(const eng::Rect& safeArea);
    static eng::Vec2 jumpHome(const eng::Rect& safeArea);
    static eng::Vec2 fireHome(const eng::Rect& safeArea);
};
