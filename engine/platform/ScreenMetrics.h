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

    // Pixel position (may be fractional, y down) <-> design point (y up).
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;

private:
    int pixelWidth_ = int(kDesignResolution.width);
    int pixelHeight_ = int(kDesignResolution.height);
    Size visible_ = kDesignResolution;
    float scale_ = 1;
};

}  // namespace eng
