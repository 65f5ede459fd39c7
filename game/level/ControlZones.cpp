/*
 * Works out the four touch zones from the safe area and the picture sizes: the walk zones hang on
 * two anchors and share a border, while jump and fire are centred on their homes.
 */
#include "game/level/ControlZones.h"

using namespace controlLayout;

namespace {

eng::Rect centred(eng::Vec2 centre, eng::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

}  // namespace

eng::Vec2 ControlZones::leftHome(const eng::Rect& safeArea) { return kLeftItemPos + eng::Vec2(safeArea.minX(), 0); }
eng::Vec2 ControlZones::jumpHome(const eng::Rect& safeArea) { return {safeArea.maxX() - kJumpFromRight, kJumpY}; }
eng::Vec2 ControlZones::fireHome(const eng::Rect& safeArea) { return {safeArea.maxX() - kFireFromRight, kFireY}; }

ControlZones ControlZones::compute(const eng::Rect& safeArea, eng::Size walkButton, eng::Size jumpPicture,
                                   eng::Size firePicture) {
    const eng::Vec2 l = leftHome(safeArea), r = kRightItemPos + eng::Vec2(safeArea.minX(), 0);
    // The border lies midway between the anchors: 48 and 183 give 115.5. Widths are taken without
    // the safe area's left edge, so a cut-out moves the zones but does not stretch them: with minX
    // 40 the left zone runs from 40 to 155.5.
    const float split = l.x + (r.x - l.x) / 2;
    const float shift = safeArea.minX();
    ControlZones z;
    z.zones[int(Control::left)] = {l.x - kZoneInset, l.y - kZoneInset, split - shift,
                                   walkButton.height + kZoneExtraHeight};
    // The right zone's width is left x + right x / 2: with the anchors above it
    // reaches from 115.5 to 255.
    z.zones[int(Control::right)] = {split, r.y - kZoneInset, (l.x - shift) + (r.x - shift) / 2,
                                    walkButton.height + kZoneExtraHeight};
    z.zones[int(Control::jump)] = centred(jumpHome(safeArea), jumpPicture);
    z.zones[int(Control::fire)] = centred(fireHome(safeArea), firePicture);
    return z;
}
