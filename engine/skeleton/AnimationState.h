// AnimationState: plays a skeleton's animations on one track — set an
// animation, queue more after it, crossfade between them — and poses a
// Skeleton with the result.
//
// Times in seconds. Every apply() computes the bones from the setup pose, so
// a property an animation does not key shows its setup value. A slot colour,
// attachment or the draw order that an earlier animation keyed and the
// playing ones do not goes back to its setup value on the next apply().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace eng {

class AnimationState {
public:
    // Running total of the rotation a crossfade turns one bone by, for one of
    // its two animations (what the editor's runtimes keep per rotate timeline).
    struct Turn {
        float total = 0, lastGap = 0;
    };

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // --- playing ---------------------------------------------------------------------------
    // Replaces what plays (and drops the queue); crossfades from the old
    // animation when a mix is set for the pair. False for an unknown name.
    bool setAnimation(const std::string& name, bool loop);
    // Queues after the last queued (or the current) animation. `delay` > 0:
    // starts that many seconds into the previous one; <= 0: when the previous
    // completes (a looping one: at the end of its current loop), minus the mix
    // duration, plus `delay`. On an empty track it acts like setAnimation.
    bool addAnimation(const std::string& name, bool loop, float delay);
    // Stops everything; the skeleton keeps its last pose.
    void clear();

    // --- mixing ----------------------------------------------------------------------------
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float mixDuration(const std::string& from, const std::string& to) const;

    // --- time --------------------------------------------------------------------------------
    // Multiplies every delta given to update(); 1 = normal speed.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }
    void update(float seconds);
    // Poses `skeleton` (local pose only; call skeleton.updateWorldTransform()).
    void apply(Skeleton& skeleton);

    // --- events --------------------------------------------------------------------------
    // Called from update() for each event key the current animation passes
    // (once per loop; a key at 0 fires on the first update that moves time).
    // An outgoing animation fires none.
    using EventListener = std::function<void(const SkeletonAnimation&, const SkeletonEvent&)>;
    void setEventListener(EventListener listener) { eventListener_ = std::move(listener); }

    // --- what plays --------------------------------------------------------------------------
    // Name of the current animation, or "" when none.
    std::string currentAnimation() const;
    // Seconds since the current animation started (not wrapped by loops).
    float currentTrackTime() const;
    // A non-looping current animation reached its end.
    bool isComplete() const;
    bool isMixing() const { return from_.has_value() || snapshot_.has_value(); }

private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        // Seconds, summed in double so that an hour of 1/60 s steps lands on
        // the same keys as one jump to that time.
        double trackTime = 0;
        double due = 0;  // queued: start when the previous entry's trackTime reaches this
        bool applied = false;
        float animationTime() const;
    };
    struct Pose {
        std::vector<Bone> bones;
        std::vector<SkeletonColor> colors, darks;
        std::vector<IkConstraint> ik;
        std::vector<TransformConstraint> transforms;
        std::vector<PathConstraint> paths;
    };

    void start(Entry entry, double overshoot);
    double dueTime(const Entry& previous, bool previousIsCurrent, const SkeletonAnimation& next, float delay) const;
    void fireEvents(const Entry& entry, double from, double to) const;
    struct TurnMemory {
        std::vector<Turn> bones;
        bool cleared = true;
        // True once after each clear: the first frame of a mix.
        bool beginFrame(std::size_t boneCount);
    };
    enum class RotateKeys : std::uint8_t { None, BeforeFirst, Keyed };
    float mixRotation(std::size_t bone, float setup, float from, float to, RotateKeys fromKeys, RotateKeys toKeys,
                      bool fromFirstFrame, bool toFirstFrame, float w);
    void applyAttachmentsAndDeforms(Skeleton& skeleton);
    void poseOf(const Entry& entry, const Skeleton& skeleton, Pose& pose) const;

    std::shared_ptr<const SkeletonData> data_;
    std::optional<Entry> current_;
    std::optional<Entry> from_;        // outgoing animation while crossfading
    std::optional<Pose> snapshot_;     // or the pose a mix was interrupted at
    std::vector<Entry> queue_;
    double mixTime_ = 0;
    float mixDuration_ = 0;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::optional<Pose> lastPose_;
    EventListener eventListener_;
    TurnMemory fromTurns_, currentTurns_;
    // What an apply() wrote from an animation's keys, so that once no playing
    // animation keys it any more it returns to the setup pose.
    std::vector<bool> colorWritten_, attachmentWritten_;
    bool drawOrderWritten_ = false;
};

}  // namespace eng
