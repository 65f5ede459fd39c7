#include "engine/platform/ScreenMetrics.h"

#include <algorithm>

namespace eng {

ScreenMetrics::ScreenMetrics(int pixelWidth, int pixelHeight, float designHeight)
    // A minimised window reports 0 x 0: keep a 1-pixel screen rather than divide by zero.
    : pixelWidth_(std::max(pixelWidth, 1)), pixelHeight_(std::max(pixelHeight, 1)) {
    scale_ = float(pixelHeight_) / designHeight;
    visible_ = Size(designHeight * float(pixelWidth_) / float(pixelHeight_), designHeight);
}

ScreenMetrics ScreenMetrics::withSafeInsets(SafeInsets insets) const {
    ScreenMetrics out = *this;
    // An inset never takes more than half the width: the middle stays usable.
    const int most = pixelWidth_ / 2;
    out.insets_ = {std::clamp(insets.left, 0, most), std::clamp(insets.right, 0, most)};
    return out;
}

Rect ScreenMetrics::safeArea() const {
    if (insets_ == SafeInsets{}) return Rect(visibleOrigin(), visible_);
    const float left = float(insets_.left) / scale_, right = float(insets_.right) / scale_;
    return Rect(visibleOrigin().x + left, visibleOrigin().y, visible_.width - left - right, visible_.height);
}

Vec2 ScreenMetrics::pixelToDesign(Vec2 pixel) const {
    return {pixel.x / scale_, visible_.height - pixel.y / scale_};
}

Vec2 ScreenMetrics::designToPixel(Vec2 design) const {
    return {design.x * scale_, (visible_.height - design.y) * scale_};
}

}  // namespace eng
