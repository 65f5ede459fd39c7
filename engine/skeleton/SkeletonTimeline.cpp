/*
 * Evaluates keyed animation curves at a given time. Bezier spans are flattened ahead of play into
 * nine points by sampleBezier; the samplers then find the current key with keyBefore and hold it,
 * blend linearly to the next, or walk those points with bezierValue. CurveTimeline applies a curve
 * to each value of a key, DeformTimeline one fraction to a whole vertex list. Nothing is
 * remembered between calls, so times can be sampled in any order.
 */
#include "engine/skeleton/SkeletonTimeline.h"

#include <algorithm>

namespace eng {
void sampleBezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1, float* points) {
    // B(s) = p0 + a s + b s^2 + c s^3 per axis; with h = 0.1 its first, second
    // and third differences start at a h + b h^2 + c h^3, 2 b h^2 + 6 c h^3, 6 c h^3.
    constexpr float h = 1.0f / (kBezierSamples + 1);
    auto start = [&](float p0, float p1, float p2, float p3, float& first, float& second, float& third) {
        float a = 3 * (p1 - p0), b = 3 * (p0 - 2 * p1 + p2), c = p3 - p0 + 3 * (p1 - p2);
        third = 6 * c * h * h * h;
        second = 2 * b * h * h + third;
        first = a * h + b * h * h + c * h * h * h;
    };
    float dx, ddx, dddx, dy, ddy, dddy;
    start(t0, cx1, cx2, t1, dx, ddx, dddx);
    start(v0, cy1, cy2, v1, dy, ddy, dddy);
    float x = t0 + dx, y = v0 + dy;
    for (int i = 0; i < kBezierSamples; ++i) {
        // Stored before stepping, so the first point is s = 0.1 and the last 0.9. The two ends are
        // left out because bezierValue receives them as arguments.
        points[i * 2] = x;
        points[i * 2 + 1] = y;
        // The order matters: each difference takes the next one's old value before that one moves
        // on.
        dx += ddx, ddx += dddx, x += dx;
        dy += ddy, ddy += dddy, y += dy;
    }
}

float bezierValue(float t0, float v0, const float* points, float t1, float v1, float time) {
    float x = t0, y = v0;
    for (int i = 0; i < kBezierSamples; ++i) {
        float nextX = points[i * 2], nextY = points[i * 2 + 1];
        // The first point at or past the time closes the segment. A segment without width gives
        // its end value, which avoids dividing by zero.
        if (nextX >= time) return nextX > x ? y + (time - x) / (nextX - x) * (nextY - y) : nextY;
        x = nextX, y = nextY;
    }
    return t1 > x ? y + (time - x) / (t1 - x) * (v1 - y) : v1;
}

int keyBefore(const std::vector<float>& times, float time) {
    // The first key strictly later than the time, less one: for times 0, 1, 1, 2 a time of 1 gives
    // key 2, the last of the equal ones. An empty list gives -1.
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

bool CurveTimeline::sample(float time, float* out) const {
    int key = keyBefore(times, time);
    if (key < 0) return false;
    const int n = valuesPerKey;
    const float* current = &values[std::size_t(key) * n];
    // The last key holds its values for good. This has to be tested before anything below reads
    // key + 1.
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
    // Every key takes up room here, whatever its curve: with three values per key, key 2 starts at
    // 2 * 3 * 9 * 2 = 108.
    const float* points = &bezier[std::size_t(key) * n * kBezierSamples * 2];
    for (int i = 0; i < n; ++i, points += kBezierSamples * 2)
        out[i] = bezierValue(t0, current[i], points, t1, next[i], time);
    return true;
}

int sequenceFrame(SequenceMode mode, int index, float delay, float elapsed, int count) {
    if (mode == SequenceMode::Hold || delay <= 0 || count <= 0) return index;
    // The small addition keeps an exact multiple of the delay from rounding down.
    const int step = index + static_cast<int>(elapsed / delay + 0.00001f);
    // With 4 frames the period is 6, and steps 0 to 6 show 0, 1, 2, 3, 2, 1, 0. A single frame
    // gives a period of 0, which the cases below must catch before the modulo.
    const int period = 2 * count - 2;  // pingpong: there and back, the ends shown once
    switch (mode) {
        case SequenceMode::Hold: break;
        case SequenceMode::Once: return std::min(count - 1, step);
        case SequenceMode::Loop: return step % count;
        case SequenceMode::Pingpong: {
            if (period == 0) return 0;
            const int r = step % period;
            return r < count ? r : period - r;
        }
        case SequenceMode::OnceReverse: return std::max(count - 1 - step, 0);
        case SequenceMode::LoopReverse: return count - 1 - step % count;
        case SequenceMode::PingpongReverse: {
            if (period == 0) return 0;
            // Adding count - 1 starts at the far end: with 4 frames, steps 0 to 4 show 3, 2, 1, 0,
            // 1.
            const int r = (step + count - 1) % period;
            return r < count ? r : period - r;
        }
    }
    return index;
}

bool DeformTimeline::sample(float time, std::vector<float>& out) const {
    int key = keyBefore(times, time);
    if (key < 0) return false;
    const std::vector<float>& current = vertices[std::size_t(key)];
    if (key + 1 == static_cast<int>(times.size()) || curves[std::size_t(key)] == CurveKind::Stepped) {
        out = current;
        return true;
    }
    float t0 = times[std::size_t(key)], t1 = times[std::size_t(key) + 1];
    float f = 0;
    if (curves[std::size_t(key)] == CurveKind::Linear) f = t1 > t0 ? (time - t0) / (t1 - t0) : 0;
    else f = bezierValue(t0, 0, &bezier[std::size_t(key) * kBezierSamples * 2], t1, 1, time);
    const std::vector<float>& next = vertices[std::size_t(key) + 1];
    // Sized by the current key, so the next key must hold at least as many floats.
    out.resize(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) out[i] = current[i] + (next[i] - current[i]) * f;
    return true;
}

}  // namespace eng
