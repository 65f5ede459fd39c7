#include "engine/skeleton/SkeletonTimeline.h"

#include <algorithm>

namespace eng {
namespace {

constexpr int kBezierSolveSteps = 24;  // bisection steps for x(s) = time

float cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// y at x = time on the cubic through (t0, v0), (cx1, cy1), (cx2, cy2), (t1, v1).
// x(s) is monotonic when the control times lie within [t0, t1], which the
// reader ensures by clamping.
float bezierValue(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1, float time) {
    float low = 0, high = 1;
    for (int i = 0; i < kBezierSolveSteps; ++i) {
        float mid = (low + high) / 2;
        if (cubic(t0, cx1, cx2, t1, mid) < time) low = mid; else high = mid;
    }
    return cubic(v0, cy1, cy2, v1, (low + high) / 2);
}

}  // namespace

int keyBefore(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

bool CurveTimeline::sample(float time, float* out) const {
    int key = keyBefore(times, time);
    if (key < 0) return false;
    const int n = valuesPerKey;
    const float* current = &values[std::size_t(key) * n];
    if (key + 1 == static_cast<int>(times.size()) || curves[std::size_t(key)] == CurveKind::Stepped) {
        std::copy(current, current + n, out);
        return true;
    }
    const float* next = current + n;
    float t0 = times[std::size_t(key)], t1 = times[std::size_t(key) + 1];
    if (curves[std::size_t(key)] == CurveKind::Linear) {
        float f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
        for (int i = 0; i < n; ++i) out[i] = current[i] + (next[i] - current[i]) * f;
        return true;
    }
    const float* control = &bezier[std::size_t(key) * n * 4];
    for (int i = 0; i < n; ++i, control += 4)
        out[i] = bezierValue(t0, current[i], control[0], control[1], control[2], control[3], t1, next[i], time);
    return true;
}

}  // namespace eng
