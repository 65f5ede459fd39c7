/*
 * Computes the touch rectangles: the walk zones hang on fixed anchors at the left and meet halfway
 * between them, while jump and fire keep their distance from the window's right edge.
 */
#include "game/level/ControlZones.h"

using namespace controlLayout;

namespace {

eng::Rect centred(eng::Vec2 centre, eng::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

}  // namespace

ControlZones ControlZones::compute(float windowWidth, eng::Size walkButton, eng::Size jumpPicture,
                                   eng::Size firePicture) {
    const eng::Vec2 l = kLeftItemPos, r = kRightItemPos;
    // 48 + 135 / 2 = 115.5. The left zone takes this x as its width, which fits because that zone
    // starts at 48 - 48 = 0.
    const float split = l.x + (r.x - l.x) / 2;
    ControlZones z;
    z.zones[int(Control::left)] = {l.x - kZoneInset, l.y - kZoneInset, split,
                                   walkButton.height + kZoneExtraHeight};
    // The right zone's width is left x + right x / 2: with the anchors above it
    // reaches from 115.5 to 255.
    z.zones[int(Control::right)] = {split, r.y - kZoneInset, l.x + r.x / 2,
                                    walkButton.height + kZoneExtraHeight};
    z.zones[int(Control::jump)] = centred({windowWidth - kJumpFromRight, kJumpY}, jumpPicture);
    z.zones[int(Control::fire)] = centred({windowWidth - kFireFromRight, kFireY}, firePicture);
    return z;
}
