// ScreenMetrics: how design units map onto the pixels of a window or picture.
//
// Fixed-height policy: the visible height is always the design height (480
// units) and the visible width follows the aspect ratio (480 x width / height).
// Design space has y up with (0, 0) at the lower-left corner of the visible
// area; pixel space has y down with (0, 0) at the top-left pixel.
#pragma once

#include "engine/core/Geometry.h"

namespace eng {

// The game is laid out for this size; only its height is kept on screen.
inline constexpr Size kDesignResolution{800, 480};

// A display cut-out (camera notch, rounded corner) at the left or right end
// of a landscape screen, in screen pixels: nothing to read or press goes there.
struct SafeInsets {
    int left = 0;
    int right = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

class ScreenMetrics {
public:
    ScreenMetrics() = default;
    // `pixelWidth` x `pixelHeight` is the drawable size; `designHeight` in design units.
    ScreenMetrics(int pixelWidth, int pixelHeight, float designHeight = kDesignResolution.height);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Design units (480 x width / height by 480).
    Size visibleSize() const { return visible_; }
    // Lower-left corner of the visible area in design units.
    Vec2 visibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    float scale() const { return scale_; }
    // The same screen with a cut-out at its ends (pixels).
    ScreenMetrics withSafeInsets(SafeInsets insets) const;
    SafeInsets safeInsets() const { return insets_; }
    // The part of the visible area outside the cut-out, in design units: the
    // rectangle every button and readout lays out in (backgrounds still fill
    // the whole visible area). Without a cut-out it is the visible area.
    Rect safeArea() const;

    // Pixel position (may be fractional, y down) <-> design point (y up).
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;

private:
    int pixelWidth_ = int(kDesignResolution.width);
    int pixelHeight_ = int(kDesignResolution.height);
    Size visible_ = kDesignResolution;
    float scale_ = 1;
    SafeInsets insets_;
};

}  // namespace eng
