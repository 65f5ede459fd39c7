// Keyed values over time with linear, stepped and Bezier curves, and the
// timelines of a skeleton animation built from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };

// `valuesPerKey` values at each key time. The curve of key k shapes the span
// from key k to key k + 1.
struct CurveTimeline {
    int valuesPerKey = 1;
    std::vector<float> times;   // ascending, seconds
    std::vector<float> values;  // times.size() * valuesPerKey
    std::vector<CurveKind> curves;  // per key
    // Bezier keys: 4 numbers (cx1, cy1, cx2, cy2) per value; cx are absolute
    // times, cy absolute values.
    std::vector<float> bezier;  // times.size() * valuesPerKey * 4

    // False before the first key (the setup value applies), else fills `out`
    // (valuesPerKey floats).
    bool sample(float time, float* out) const;
};

enum class BoneTimelineKind { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

struct BoneTimeline {
    int bone = 0;
    BoneTimelineKind kind = BoneTimelineKind::Rotate;
    CurveTimeline curve;
};

// Light colour only: two-colour keys keep their light part.
enum class SlotColorKind { Rgba, Rgb, Alpha };

struct SlotColorTimeline {
    int slot = 0;
    SlotColorKind kind = SlotColorKind::Rgba;
    CurveTimeline curve;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty = no attachment
};

struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // slot indices, drawn first to last; empty = setup order
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    DrawOrderTimeline drawOrder;
};

// Index of the last key at or before `time`, or -1 before the first.
int keyBefore(const std::vector<float>& times, float time);

}  // namespace eng
