#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace eng {
namespace {

// The reference: exact cubic points at s = 0, 0.1, …, 1 (double), joined by
// straight lines, the first point at or past the time ending the segment.
double tenSegmentValue(const std::array<double, 8>& p, double time) {
    auto at = [&](int axis, double s) {
        double u = 1 - s;
        return u * u * u * p[axis] + 3 * u * u * s * p[2 + axis] + 3 * u * s * s * p[4 + axis] + s * s * s * p[6 + axis];
    };
    double x = at(0, 0), y = at(1, 0);
    for (int i = 1; i <= 10; ++i) {
        double nextX = at(0, i / 10.0), nextY = at(1, i / 10.0);
        if (nextX >= time || i == 10) return y + (time - x) / (nextX - x) * (nextY - y);
        x = nextX, y = nextY;
    }
    return y;
}

TEST(BezierCurve, SampledIntoTenStraightSegmentsWithHandlesTakenAsTheyAre) {
    // (t0, v0), (cx1, cy1), (cx2, cy2), (t1, v1); the last two cases put a
    // handle's time outside the key span, which must not be clamped.
    const std::array<double, 8> curves[] = {
        {0, 0, 0.25, 0, 0.75, 90, 1, 90},
        {0.5, 10, 0.6, 200, 0.7, -50, 2, 40},
        {0, 0, 0.9, 0, 0.1, 360, 1, 360},
        {0, 0, -0.3, 50, 1.4, 50, 1, 100},
    };
    for (const auto& c : curves) {
        CurveTimeline curve;
        curve.times = {float(c[0]), float(c[6])};
        curve.values = {float(c[1]), float(c[7])};
        curve.curves = {CurveKind::Bezier, CurveKind::Linear};
        curve.bezier.assign(2 * kBezierSamples * 2, 0.0f);
        sampleBezier(float(c[0]), float(c[1]), float(c[2]), float(c[3]), float(c[4]), float(c[5]), float(c[6]),
                     float(c[7]), curve.bezier.data());
        for (int step = 0; step < 40; ++step) {  // at t1 the next key holds
            double time = c[0] + (c[6] - c[0]) * step / 40;
            float value = 0;
            ASSERT_TRUE(curve.sample(float(time), &value));
            EXPECT_NEAR(value, tenSegmentValue(c, time), 2e-3) << "curve " << &c - curves << " at " << time;
        }
    }
}

}  // namespace
}  // namespace eng
