// Keyed values over time with linear, stepped and Bezier curves, and the
// timelines of a skeleton animation built from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };

constexpr int kBezierSamples = 9;  // inner points of a Bezier span: 10 straight segments

// Fills `points` (kBezierSamples pairs of time, value) from the cubic through
// (t0, v0), (cx1, cy1), (cx2, cy2), (t1, v1) at s = 0.1, 0.2, … 0.9, by
// forward differences in single precision. Handles are taken as they are.
void sampleBezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1, float* points);
// Value at `time` on the polyline (t0, v0), points…, (t1, v1).
float bezierValue(float t0, float v0, const float* points, float t1, float v1, float time);

// `valuesPerKey` values at each key time. The curve of key k shapes the span
// from key k to key k + 1.
struct CurveTimeline {
    int valuesPerKey = 1;
    std::vector<float> times;   // ascending, seconds
    std::vector<float> values;  // times.size() * valuesPerKey
    std::vector<CurveKind> curves;  // per key
    // Bezier keys: per value, the curve's points (time, value) at s = 0.1 …
    // 0.9; play time interpolates linearly through the key, these nine points
    // and the next key, as the editor's runtimes do.
    std::vector<float> bezier;  // times.size() * valuesPerKey * kBezierSamples * 2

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

// Two-colour kinds key the dark r, g, b after the light channels.
enum class SlotColorKind { Rgba, Rgb, Alpha, Rgba2, Rgb2 };

struct SlotColorTimeline {
    int slot = 0;
    SlotColorKind kind = SlotColorKind::Rgba;
    CurveTimeline curve;
};

// Mix and softness interpolate; bend, compress and stretch hold per key.
struct IkTimeline {
    int constraint = 0;
    CurveTimeline curve;  // mix, softness
    std::vector<int> bendDirections;
    std::vector<bool> compress, stretch;
};

struct TransformTimeline {
    int constraint = 0;
    CurveTimeline curve;  // mixRotate, mixX, mixY, mixScaleX, mixScaleY, mixShearY
};

// Position, spacing (one value each) or mixRotate, mixX, mixY.
enum class PathTimelineKind { Position, Spacing, Mix };

struct PathTimeline {
    int constraint = 0;
    PathTimelineKind kind = PathTimelineKind::Position;
    CurveTimeline curve;
};

struct Attachment;

// Mesh vertices keyed over time. Each key holds the whole vertex list:
// unweighted meshes, x, y per vertex in the slot bone's space (absolute);
// weighted ones, an x, y offset per weight entry.
struct DeformTimeline {
    int slot = 0;
    const Attachment* attachment = nullptr;  // in one of the data's skins
    std::vector<float> times;
    std::vector<std::vector<float>> vertices;  // per key
    std::vector<CurveKind> curves;             // per key
    // Bezier keys: the fraction curve (0 at the key, 1 at the next), kBezierSamples points each.
    std::vector<float> bezier;

    // False before the first key; else the vertices at `time`.
    bool sample(float time, std::vector<float>& out) const;
};

// How a sequence key steps through the frames from its index.
enum class SequenceMode { Hold, Once, Loop, Pingpong, OnceReverse, LoopReverse, PingpongReverse };

// The frame (0-based) a sequence of `count` frames shows `elapsed` seconds
// after a key of `mode` starting at `index`, `delay` seconds a frame.
int sequenceFrame(SequenceMode mode, int index, float delay, float elapsed, int count);

// Which frame of its sequence a region or mesh shows, keyed over time (no
// interpolation).
struct SequenceTimeline {
    int slot = 0;
    const Attachment* attachment = nullptr;  // in one of the data's skins, with a sequence
    std::vector<float> times;
    std::vector<SequenceMode> modes;
    std::vector<int> indices;
    std::vector<float> delays;  // seconds per frame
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

// A named event as the file defines it, and a key firing it with the values
// that key gives (the definition's where the key gives none).
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
    float time = 0;  // seconds into the animation (keys only)
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<IkTimeline> ik;
    std::vector<TransformTimeline> transforms;
    std::vector<PathTimeline> paths;
    std::vector<AttachmentTimeline> attachments;
    std::vector<DeformTimeline> deforms;
    std::vector<SequenceTimeline> sequences;
    DrawOrderTimeline drawOrder;
    std::vector<SkeletonEvent> events;  // by time
};

// Index of the last key at or before `time`, or -1 before the first.
int keyBefore(const std::vector<float>& times, float time);

}  // namespace eng
