/*
 * Plays one skeleton animation at a time, with queued followers and crossfades, and writes the
 * result into a Skeleton. update moves the clocks, fires events and starts queued entries; apply
 * builds a pose for each side from setup values plus keys, blends them by mixTime_ / mixDuration_
 * and copies the outcome to the skeleton. The outgoing side is a still running entry (from_) or,
 * when a fade was itself interrupted, a frozen pose (snapshot_). Flags kept between calls to apply
 * record which slot colours, attachments and draw order it changed, so that they can return to
 * setup when no longer keyed.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kMaxEventLoops = 100;  // one update that spans more loops fires the last ones only

// The equivalent angle in [-180, 180).
float wrap360(float degrees) {
    // The cast truncates toward zero, so the 16384 bias keeps its operand positive and makes it
    // act as a floor. For 270, 16384.5 - 0.75 truncates to 16383, so one turn is taken off and -90
    // remains. The constant just under .5 sends 180 to -180. This holds for angles below about
    // 16384 turns.
    return degrees - static_cast<float>((16384 - static_cast<int>(16384.499999999996 - degrees / 360.0)) * 360);
}

float sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

// Sets what the timeline keys on a bone that poseOf has just put at setup. Rotation, translation
// and shear keys are added to the setup value, while scale keys multiply it: a setup scale of 2
// with a key of 0.5 gives 1.
void applyBoneTimeline(const BoneTimeline& timeline, const BoneData& setup, float time, Bone& bone) {
    float values[2];
    if (!timeline.curve.sample(time, values)) return;  // before the first key: setup value
    switch (timeline.kind) {
        case BoneTimelineKind::Rotate: bone.rotation = setup.rotation + values[0]; break;
        case BoneTimelineKind::Translate: bone.x = setup.x + values[0], bone.y = setup.y + values[1]; break;
        case BoneTimelineKind::TranslateX: bone.x = setup.x + values[0]; break;
        case BoneTimelineKind::TranslateY: bone.y = setup.y + values[0]; break;
        case BoneTimelineKind::Scale: bone.scaleX = setup.scaleX * values[0], bone.scaleY = setup.scaleY * values[1]; break;
        case BoneTimelineKind::ScaleX: bone.scaleX = setup.scaleX * values[0]; break;
        case BoneTimelineKind::ScaleY: bone.scaleY = setup.scaleY * values[0]; break;
        case BoneTimelineKind::Shear: bone.shearX = setup.shearX + values[0], bone.shearY = setup.shearY + values[1]; break;
        case BoneTimelineKind::ShearX: bone.shearX = setup.shearX + values[0]; break;
        case BoneTimelineKind::ShearY: bone.shearY = setup.shearY + values[0]; break;
    }
}

void applyColorTimeline(const SlotColorTimeline& timeline, float time, SkeletonColor& color, SkeletonColor& dark) {
    float v[7];
    if (!timeline.curve.sample(time, v)) return;
    auto unit = [](float channel) { return std::clamp(channel, 0.0f, 1.0f); };
    switch (timeline.kind) {
        case SlotColorKind::Rgba: color = {v[0], v[1], v[2], v[3]}; break;
        case SlotColorKind::Rgb: color.r = v[0], color.g = v[1], color.b = v[2]; break;
        case SlotColorKind::Alpha: color.a = v[0]; break;
        // The light colour of rgba2 is clamped; the dark one (and rgb2's light) as keyed, clamped when drawn.
        case SlotColorKind::Rgba2:
            color = {unit(v[0]), unit(v[1]), unit(v[2]), unit(v[3])};
            dark.r = v[4], dark.g = v[5], dark.b = v[6];
            break;
        case SlotColorKind::Rgb2:
            color.r = v[0], color.g = v[1], color.b = v[2];
            dark.r = v[3], dark.g = v[4], dark.b = v[5];
            break;
    }
}

void applyIkTimeline(const IkTimeline& timeline, float time, IkConstraint& ik) {
    float values[2];
    if (!timeline.curve.sample(time, values)) return;
    // sample has succeeded, so time is not before the first key and the index is valid. Mix and
    // softness follow the curve, but bend, compress and stretch hold the last key's value until
    // the next key.
    std::size_t key = std::size_t(keyBefore(timeline.curve.times, time));
    ik.mix = values[0], ik.softness = values[1];
    ik.bendDirection = timeline.bendDirections[key];
    ik.compress = timeline.compress[key], ik.stretch = timeline.stretch[key];
}

void applyTransformTimeline(const TransformTimeline& timeline, float time, TransformConstraint& t) {
    float v[6];
    if (!timeline.curve.sample(time, v)) return;
    t = {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void applyPathTimeline(const PathTimeline& timeline, float time, PathConstraint& path) {
    float v[3];
    if (!timeline.curve.sample(time, v)) return;
    switch (timeline.kind) {
        case PathTimelineKind::Position: path.position = v[0]; break;
        case PathTimelineKind::Spacing: path.spacing = v[0]; break;
        case PathTimelineKind::Mix: path.mixRotate = v[0], path.mixX = v[1], path.mixY = v[2]; break;
    }
}

Bone setupBone(const BoneData& setup) {
    Bone bone;
    bone.x = setup.x, bone.y = setup.y, bone.rotation = setup.rotation;
    bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY, bone.shearX = setup.shearX, bone.shearY = setup.shearY;
    return bone;
}

float lerp(float a, float b, float w) { return a + (b - a) * w; }

// A scale mixed from `from` to `to` takes `to`'s sign at once and blends
// only its size, so a mirror flips instead of shrinking through zero.
float scaleMix(float from, float to, float w) {
    // From 1 to -2 at w = 0.5 this starts at -1 and gives -1.5. A target of 0 has no sign, so the
    // result is 0 at any weight.
    float start = std::fabs(from) * sign(to);
    return start + (to - start) * w;
}

}  // namespace

// Maps the running trackTime to a time inside the animation: with duration 2 and trackTime 5, a
// loop reads 1 and a single run stays at 2. A zero duration returns early because fmod by zero
// gives NaN.
float AnimationState::Entry::animationTime() const {
    float duration = animation->duration;
    if (duration <= 0) return 0;
    if (loop) return static_cast<float>(std::fmod(trackTime, double(duration)));
    return static_cast<float>(std::min(trackTime, double(duration)));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

bool AnimationState::setAnimation(const std::string& name, bool loop) {
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (!animation) return false;
    // The queue is emptied only after the name is found, so an unknown name leaves playback as it
    // was.
    queue_.clear();
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    start(entry, 0);
    return true;
}

bool AnimationState::addAnimation(const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (!animation) return false;
    if (!current_) return setAnimation(name, loop);
    // The reference may point into queue_, so it must be used before push_back, which can move the
    // entries.
    const Entry& previous = queue_.empty() ? *current_ : queue_.back();
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    // due is a time on the previous entry's track, fixed now: a later setMix changes the fade's
    // length but not this moment.
    entry.due = dueTime(previous, queue_.empty(), *animation, delay);
    queue_.push_back(entry);
    return true;
}

// A positive delay is itself the start time on the previous track. Otherwise the fade is placed to
// finish as the previous animation ends, and a negative delay moves it earlier. A looping current
// animation ends at its next loop boundary: duration 2 and trackTime 5 give 6, and a 0.5 s mix
// makes it 5.5. For a loop still in the queue, one pass is counted.
double AnimationState::dueTime(const Entry& previous, bool previousIsCurrent, const SkeletonAnimation& next,
                              float delay) const {
    if (delay > 0) return delay;
    double duration = previous.animation->duration;
    double end = duration;
    if (previous.loop && previousIsCurrent && duration > 0)
        end = (std::floor(previous.trackTime / duration) + 1) * duration;
    return std::max(0.0, end - mixDuration(previous.animation->name, next.name) + delay);
}

// Makes `entry` current, `overshoot` seconds into it, and picks what to fade from: nothing, the
// last pose, or the animation that was playing. That choice reads current_, so it must come before
// current_ is overwritten.
void AnimationState::start(Entry entry, double overshoot) {
    entry.trackTime = overshoot;
    mixTime_ = overshoot;
    mixDuration_ = current_ ? mixDuration(current_->animation->name, entry.animation->name) : 0;
    // An animation that apply has not posed yet was never shown, so there is nothing to fade from
    // and the new one starts at full weight, as it does with a mix time of 0.
    if (!current_ || !current_->applied || mixDuration_ <= 0) {
        from_.reset();
        snapshot_.reset();
        mixDuration_ = 0;
    } else if (isMixing()) {
        // Interrupting a crossfade: fade from the pose it had reached.
        from_.reset();
        // lastPose_ is the blend the last apply produced, so the new fade begins where the
        // skeleton stood, and one outgoing source is enough however often fades are interrupted.
        snapshot_ = lastPose_;
    } else {
        from_ = current_;
    }
    current_ = entry;
    // A new mix starts along the shorter arc, for either animation.
    fromTurns_ = {};
    currentTurns_ = {};
}

// Returns true on the first frame after start has reset the memory, and sizes the per-bone list
// only then. Later frames keep the totals that turnRotation carries on.
bool AnimationState::TurnMemory::beginFrame(std::size_t boneCount) {
    const bool first = cleared;
    if (first) bones.assign(boneCount, Turn{});
    cleared = false;
    return first;
}

namespace {

// One rotate key applied with weight `alpha` through a running total: along
// the shorter arc on a mix's first frame, then on in the same direction even
// when the gap later passes 180 degrees; a gap of exactly 0 keeps the last
// total. `target` is the keyed rotation (setup + value; setup before the
// first key); `setupBlend` starts from the setup rotation, else from `current`.
float turnRotation(AnimationState::Turn& turn, bool firstFrame, float setup, float current, float target,
                   bool beforeFirstKey, float alpha, bool setupBlend) {
    if (firstFrame) turn.total = 0;
    if (alpha == 1) return target;
    if (beforeFirstKey && setupBlend) return setup;
    const float from = setupBlend ? setup : current;
    const float gap = wrap360(target - from);
    float total = turn.total;
    if (gap != 0) {
        float lastTotal = firstFrame ? 0 : turn.total, lastGap = firstFrame ? gap : turn.lastGap;
        const bool clockwise = gap > 0;
        bool direction = lastTotal >= 0;
        // A sign change after a small gap means the target passed the start rotation; after a
        // large one it means the gap wrapped at 180. When the gap goes from -10 to 10 with a total
        // of 350, the total is first raised to 710, so the sum below gives 10 + 710 - 350 = 370.
        if (sign(lastGap) != sign(gap) && std::fabs(lastGap) <= 90) {  // the gap crossed zero
            if (std::fabs(lastTotal) > 180) lastTotal += 360 * sign(lastTotal);
            direction = clockwise;
        }
        total = gap + lastTotal - std::fmod(lastTotal, 360.0f);
        // Keeps the turn going the same way after a wrap: a total of 170 followed by a gap of -170
        // gives -170 above, and adding 360 makes it 190 instead of a jump back.
        if (direction != clockwise) total += 360 * sign(lastTotal);
        turn.total = total;
    }
    turn.lastGap = gap;
    return from + total * alpha;
}

}  // namespace

// The outgoing animation goes first: faded out where only it keys the bone,
// at full weight where the incoming one keys it too; the incoming one then
// turns from there (or from the setup rotation where only it keys the bone).
float AnimationState::mixRotation(std::size_t bone, float setup, float from, float to, RotateKeys fromKeys,
                                  RotateKeys toKeys, bool fromFirstFrame, bool toFirstFrame, float w) {
    float rotation = setup;
    // The weight is 1 when the incoming animation keys the bone too, since that one then blends
    // from here; fading both would dip toward setup. When only the outgoing one keys it, setup 10
    // and key 50 at w = 0.25 give 10 + 40 * 0.75 = 40.
    if (fromKeys != RotateKeys::None)
        rotation = turnRotation(fromTurns_.bones[bone], fromFirstFrame, setup, rotation, from,
                                fromKeys == RotateKeys::BeforeFirst, toKeys != RotateKeys::None ? 1 : 1 - w, true);
    if (toKeys == RotateKeys::None) return rotation;
    // This return must come before the indexing below: apply calls beginFrame for currentTurns_
    // only while w is under 1, so its list may still be empty here.
    if (w == 1) return to;
    return turnRotation(currentTurns_.bones[bone], toFirstFrame, setup, rotation, to, toKeys == RotateKeys::BeforeFirst,
                        w, fromKeys == RotateKeys::None);
}

// Stops playback without touching a skeleton. The written flags are kept, so the next animation
// applied can still restore the slots that this one changed.
void AnimationState::clear() {
    current_.reset();
    from_.reset();
    snapshot_.reset();
    queue_.clear();
}

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = std::max(0.0f, seconds);
}

float AnimationState::mixDuration(const std::string& from, const std::string& to) const {
    auto found = mixes_.find({from, to});
    return found == mixes_.end() ? defaultMix_ : found->second;
}

// Advances the clocks by scaled seconds. The outgoing animation keeps running during a fade but
// fires no events; the current one fires its own before a queued entry takes over.
void AnimationState::update(float seconds) {
    if (!current_) return;
    double delta = double(seconds) * timeScale_;
    if (isMixing()) {
        if (from_) from_->trackTime += delta;
        mixTime_ += delta;
        if (mixTime_ >= mixDuration_) {
            from_.reset();
            snapshot_.reset();
        }
    }
    double before = current_->trackTime;
    current_->trackTime += delta;
    fireEvents(*current_, before, current_->trackTime);
    // This loops because one long step can pass several short entries. With trackTime 1.6 and due
    // 1.5 the next entry starts 0.1 s in, and its events before 0.1 fire at once.
    while (!queue_.empty() && current_->trackTime >= queue_.front().due) {
        double overshoot = current_->trackTime - queue_.front().due;
        Entry next = queue_.front();
        queue_.erase(queue_.begin());
        start(next, overshoot);
        fireEvents(*current_, 0, overshoot);
    }
}

// Fires the events in [from, to) of unwrapped track time. The open end leaves an event exactly at
// `to` for the next update, so it does not fire twice. A zero or backward step fires none.
void AnimationState::fireEvents(const Entry& entry, double from, double to) const {
    const SkeletonAnimation& animation = *entry.animation;
    if (!eventListener_ || animation.events.empty() || to <= from) return;
    double duration = animation.duration;
    double firstLoop = 0, lastLoop = 0;
    if (entry.loop && duration > 0) {
        firstLoop = std::floor(from / duration), lastLoop = std::floor(to / duration);
        // After a jump from loop 0 to loop 250 only loops 150 to 250 are walked, which bounds the
        // work of one update.
        firstLoop = std::max(firstLoop, lastLoop - kMaxEventLoops);
    }
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const SkeletonEvent& event : animation.events) {
            // With duration 2 and a step from 3.5 to 4.5, loops 1 and 2 are tried; an event at
            // 0.25 lands on 2.25 and 4.25, and only the second fires.
            double time = loop * duration + event.time;
            if (time >= from && time < to) eventListener_(animation, event);
        }
    }
}

// Builds the pose from setup values and then the entry's keys, never from what the skeleton holds
// now, so whatever is not keyed stands at setup. The arrays are sized from the skeleton's data
// because the timelines index them directly.
void AnimationState::poseOf(const Entry& entry, const Skeleton& skeleton, Pose& pose) const {
    const SkeletonData& data = skeleton.data();
    pose.bones.resize(data.bones.size());
    for (std::size_t i = 0; i < data.bones.size(); ++i) pose.bones[i] = setupBone(data.bones[i]);
    pose.colors.resize(data.slots.size());
    pose.darks.resize(data.slots.size());
    for (std::size_t i = 0; i < data.slots.size(); ++i) pose.colors[i] = data.slots[i].color, pose.darks[i] = data.slots[i].dark;
    pose.ik.resize(data.ikConstraints.size());
    for (std::size_t i = 0; i < pose.ik.size(); ++i) {
        const IkConstraintData& setup = data.ikConstraints[i];
        pose.ik[i] = {setup.mix, setup.softness, setup.bendDirection, setup.compress, setup.stretch};
    }
    pose.transforms.resize(data.transformConstraints.size());
    for (std::size_t i = 0; i < pose.transforms.size(); ++i) {
        const TransformConstraintData& setup = data.transformConstraints[i];
        pose.transforms[i] = {setup.mixRotate, setup.mixX, setup.mixY, setup.mixScaleX, setup.mixScaleY, setup.mixShearY};
    }
    pose.paths.resize(data.pathConstraints.size());
    for (std::size_t i = 0; i < pose.paths.size(); ++i) {
        const PathConstraintData& setup = data.pathConstraints[i];
        pose.paths[i] = {setup.position, setup.spacing, setup.mixRotate, setup.mixX, setup.mixY};
    }
    float time = entry.animationTime();
    for (const PathTimeline& timeline : entry.animation->paths)
        applyPathTimeline(timeline, time, pose.paths[std::size_t(timeline.constraint)]);
    for (const IkTimeline& timeline : entry.animation->ik)
        applyIkTimeline(timeline, time, pose.ik[std::size_t(timeline.constraint)]);
    for (const TransformTimeline& timeline : entry.animation->transforms)
        applyTransformTimeline(timeline, time, pose.transforms[std::size_t(timeline.constraint)]);
    for (const BoneTimeline& timeline : entry.animation->bones)
        applyBoneTimeline(timeline, data.bones[std::size_t(timeline.bone)], time, pose.bones[std::size_t(timeline.bone)]);
    for (const SlotColorTimeline& timeline : entry.animation->colors)
        applyColorTimeline(timeline, time, pose.colors[std::size_t(timeline.slot)], pose.darks[std::size_t(timeline.slot)]);
}

// Writes the state at the current clocks into the skeleton. The skeleton must be built from the
// same data as this state, since the animations' indices and the setup rotations used in the mix
// come from data_. Time does not advance here, but the turn memory does, so the rotations of a
// fade depend on the frames applied before.
void AnimationState::apply(Skeleton& skeleton) {
    if (!current_) return;
    Pose pose;
    poseOf(*current_, skeleton, pose);
    const Pose* fromPose = nullptr;
    Pose outgoing;
    if (from_) {
        poseOf(*from_, skeleton, outgoing);
        fromPose = &outgoing;
    } else if (snapshot_ && snapshot_->bones.size() == pose.bones.size()) {
        fromPose = &*snapshot_;
    }
    if (fromPose && mixDuration_ > 0) {
        float w = static_cast<float>(std::min(1.0, mixTime_ / mixDuration_));
        // Which bones each side's rotate keys reach; an interrupted mix's
        // snapshot counts as keying every bone.
        const std::size_t boneCount = pose.bones.size();
        std::vector<RotateKeys> fromKeys(boneCount, from_ ? RotateKeys::None : RotateKeys::Keyed);
        std::vector<RotateKeys> toKeys(boneCount, from_ ? RotateKeys::None : RotateKeys::Keyed);
        auto rotateKeys = [](const Entry& entry, std::vector<RotateKeys>& keys) {
            const float time = entry.animationTime();
            for (const BoneTimeline& timeline : entry.animation->bones)
                if (timeline.kind == BoneTimelineKind::Rotate)
                    keys[std::size_t(timeline.bone)] =
                        time < timeline.curve.times.front() ? RotateKeys::BeforeFirst : RotateKeys::Keyed;
        };
        if (from_) rotateKeys(*from_, fromKeys), rotateKeys(*current_, toKeys);
        const bool fromFirstFrame = fromTurns_.beginFrame(boneCount);
        const bool toFirstFrame = w < 1 && currentTurns_.beginFrame(boneCount);
        for (std::size_t i = 0; i < pose.bones.size(); ++i) {
            const Bone& a = fromPose->bones[i];
            Bone& b = pose.bones[i];
            // An inactive bone skips the turn tracking and takes the incoming rotation unblended;
            // its other values are still mixed.
            if (skeleton.isBoneActive(int(i)))
                b.rotation = mixRotation(i, data_->bones[i].rotation, a.rotation, b.rotation, fromKeys[i], toKeys[i],
                                         fromFirstFrame, toFirstFrame, w);
            b.x = lerp(a.x, b.x, w), b.y = lerp(a.y, b.y, w);
            b.scaleX = scaleMix(a.scaleX, b.scaleX, w), b.scaleY = scaleMix(a.scaleY, b.scaleY, w);
            b.shearX = lerp(a.shearX, b.shearX, w), b.shearY = lerp(a.shearY, b.shearY, w);
        }
        // Constraint mixes fade; bend, compress and stretch switch at once.
        for (std::size_t i = 0; i < pose.ik.size() && i < fromPose->ik.size(); ++i) {
            pose.ik[i].mix = lerp(fromPose->ik[i].mix, pose.ik[i].mix, w);
            pose.ik[i].softness = lerp(fromPose->ik[i].softness, pose.ik[i].softness, w);
        }
        for (std::size_t i = 0; i < pose.transforms.size() && i < fromPose->transforms.size(); ++i) {
            const TransformConstraint& a = fromPose->transforms[i];
            TransformConstraint& b = pose.transforms[i];
            b = {lerp(a.mixRotate, b.mixRotate, w), lerp(a.mixX, b.mixX, w), lerp(a.mixY, b.mixY, w),
                 lerp(a.mixScaleX, b.mixScaleX, w), lerp(a.mixScaleY, b.mixScaleY, w), lerp(a.mixShearY, b.mixShearY, w)};
        }
        for (std::size_t i = 0; i < pose.paths.size() && i < fromPose->paths.size(); ++i) {
            const PathConstraint& a = fromPose->paths[i];
            PathConstraint& b = pose.paths[i];
            b = {lerp(a.position, b.position, w), lerp(a.spacing, b.spacing, w), lerp(a.mixRotate, b.mixRotate, w),
                 lerp(a.mixX, b.mixX, w), lerp(a.mixY, b.mixY, w)};
        }
        for (std::size_t i = 0; i < pose.colors.size(); ++i) {
            const SkeletonColor& a = fromPose->colors[i];
            SkeletonColor& b = pose.colors[i];
            b = {lerp(a.r, b.r, w), lerp(a.g, b.g, w), lerp(a.b, b.b, w), lerp(a.a, b.a, w)};
        }
        for (std::size_t i = 0; i < pose.darks.size() && i < fromPose->darks.size(); ++i) {
            const SkeletonColor& a = fromPose->darks[i];
            SkeletonColor& b = pose.darks[i];
            // The dark colour's alpha comes from the incoming pose, as no colour timeline keys it.
            b = {lerp(a.r, b.r, w), lerp(a.g, b.g, w), lerp(a.b, b.b, w), b.a};
        }
    }
    for (std::size_t i = 0; i < pose.bones.size(); ++i) {
        Bone& bone = skeleton.bones()[i];
        const Bone& posed = pose.bones[i];
        bone.x = posed.x, bone.y = posed.y, bone.rotation = posed.rotation;
        bone.scaleX = posed.scaleX, bone.scaleY = posed.scaleY, bone.shearX = posed.shearX, bone.shearY = posed.shearY;
    }
    skeleton.ikConstraints() = pose.ik;
    skeleton.transformConstraints() = pose.transforms;
    skeleton.pathConstraints() = pose.paths;
    // Slot colours are set for slots either side keys; a slot only an earlier
    // animation keyed goes back to its setup colour; others keep theirs.
    const SkeletonData& data = skeleton.data();
    colorWritten_.resize(data.slots.size(), false);
    attachmentWritten_.resize(data.slots.size(), false);
    std::vector<bool> keyed(data.slots.size(), false);
    for (const SlotColorTimeline& timeline : current_->animation->colors) keyed[std::size_t(timeline.slot)] = true;
    if (from_)
        for (const SlotColorTimeline& timeline : from_->animation->colors) keyed[std::size_t(timeline.slot)] = true;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // During a fade every slot is written and marked, keyed or not, so afterwards the unkeyed
        // ones pass once through the restoring branch below. Outside a fade, an unkeyed and
        // unmarked slot keeps a colour set by other code.
        if (keyed[i] || (fromPose && mixDuration_ > 0)) {
            skeleton.slots()[i].color = pose.colors[i];
            skeleton.slots()[i].dark = pose.darks[i];
            colorWritten_[i] = true;
        } else if (colorWritten_[i]) {
            skeleton.slots()[i].color = data.slots[i].color;
            skeleton.slots()[i].dark = data.slots[i].dark;
            colorWritten_[i] = false;
        }
    }
    applyAttachmentsAndDeforms(skeleton);
    // The draw order follows the current animation alone.
    float time = current_->animationTime();
    const DrawOrderTimeline& drawOrder = current_->animation->drawOrder;
    // drawOrderWritten_ lets this run once more after an animation with draw order keys gives way
    // to one without, which puts the slots back in setup order. After that the order is left
    // alone.
    if (!drawOrder.times.empty() || drawOrderWritten_) {
        int key = keyBefore(drawOrder.times, time);
        std::vector<int>& order = skeleton.drawOrder();
        if (key >= 0 && !drawOrder.orders[std::size_t(key)].empty()) {
            order = drawOrder.orders[std::size_t(key)];
        } else {
            order.resize(data.slots.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        }
        drawOrderWritten_ = !drawOrder.times.empty();
    }
    current_->applied = true;
    // The mix was written over `pose`, so this keeps the blended values, which start freezes if
    // the fade is interrupted.
    lastPose_ = std::move(pose);
}

namespace {

// One deform timeline applied to the slot's deform array `deform` with weight
// `alpha`, from the setup vertices (`setupBlend`) or from what it holds.
void applyDeform(const DeformTimeline& timeline, float time, float alpha, bool setupBlend, std::vector<float>& deform,
                 std::vector<float>& keyed) {
    const Attachment& attachment = *timeline.attachment;
    // An empty array means the attachment's own vertices are showing, so setup is the only thing
    // to blend from.
    if (deform.empty()) setupBlend = true;
    const bool before = !timeline.sample(time, keyed);
    const std::size_t length = before ? deform.size() : keyed.size();
    // The setup vertices: the attachment's own (unweighted) or no offsets (weighted).
    auto setupAt = [&](std::size_t i) { return attachment.weighted || i >= attachment.vertices.size() ? 0.0f : attachment.vertices[i]; };
    // Before the first key the target is setup, reached at once by clearing the array or
    // approached by weight: 8 over a setup of 4 at alpha 0.25 becomes 7.
    if (before) {
        if (setupBlend || alpha == 1) {
            deform.clear();
        } else {
            for (std::size_t i = 0; i < length; ++i) deform[i] += (setupAt(i) - deform[i]) * alpha;
        }
        return;
    }
    if (alpha == 1) {
        deform = keyed;
    } else if (setupBlend || deform.size() != length) {
        // An array of another length cannot be blended value by value, so it too starts from
        // setup. Setup 4 and key 8 at alpha 0.25 give 5.
        deform.resize(length);
        for (std::size_t i = 0; i < length; ++i) deform[i] = setupAt(i) + (keyed[i] - setupAt(i)) * alpha;
    } else {
        for (std::size_t i = 0; i < length; ++i) deform[i] += (keyed[i] - deform[i]) * alpha;
    }
}

}  // namespace

// Attachment, deform and sequence keys, timeline after timeline as the
// editor's runtimes apply them: the outgoing animation's attachments, then
// its deforms and sequences, then the current animation's, and last the setup attachment for
// every slot that an attachment key changed but the current animation does
// not key. Each attachment change drops the slot's deform at once, so a
// deform of an attachment the outgoing animation swapped in is discarded
// when the slot goes back to its setup attachment. A slot no deform key
// reached shows its attachment's own vertices.
void AnimationState::applyAttachmentsAndDeforms(Skeleton& skeleton) {
    const SkeletonData& data = skeleton.data();
    // Only a running outgoing animation counts here. A snapshot holds no attachments or deforms,
    // so in a fade from one these follow the current animation at full weight.
    const bool mixing = from_ && mixDuration_ > 0;
    const float w = mixing ? static_cast<float>(std::min(1.0, mixTime_ / mixDuration_)) : 1;
    const std::size_t slotCount = data.slots.size();
    attachmentWritten_.resize(slotCount, false);
    // `touched` starts with the slots marked by the previous apply and gains those the outgoing
    // animation keys; `marked` collects those the current one keys. A slot in the first but not
    // the second goes back to setup at the end.
    std::vector<bool> touched = attachmentWritten_, marked(slotCount, false), deformed(slotCount, false);
    std::vector<float> keyed;
    auto slotActive = [&](int slot) { return skeleton.isBoneActive(data.slots[std::size_t(slot)].bone); };
    auto applyAttachments = [&](const Entry& entry, std::vector<bool>& written) {
        const float time = entry.animationTime();
        for (const AttachmentTimeline& timeline : entry.animation->attachments) {
            if (!slotActive(timeline.slot)) continue;
            int key = keyBefore(timeline.times, time);
            const std::string& name = key < 0 ? data.slots[std::size_t(timeline.slot)].attachment
                                              : timeline.names[std::size_t(key)];
            skeleton.setSlotAttachment(timeline.slot, name.empty() ? nullptr : skeleton.findAttachment(timeline.slot, name));
            written[std::size_t(timeline.slot)] = true;
        }
    };
    auto keysDeform = [](const SkeletonAnimation& animation, const DeformTimeline& timeline) {
        for (const DeformTimeline& other : animation.deforms)
            if (other.slot == timeline.slot && other.attachment == timeline.attachment) return true;
        return false;
    };
    // `weight` and `setupBlend` for one of the entry's deform timelines.
    auto applyDeforms = [&](const Entry& entry, auto weighting) {
        const float time = entry.animationTime();
        for (const DeformTimeline& timeline : entry.animation->deforms) {
            Slot& slot = skeleton.slots()[std::size_t(timeline.slot)];
            if (!slotActive(timeline.slot) || !slot.attachment || !slot.attachment->hasVertices() ||
                slot.attachment->timelineAttachment() != timeline.attachment)
                continue;
            auto [alpha, setupBlend] = weighting(timeline);
            applyDeform(timeline, time, alpha, setupBlend, slot.deform, keyed);
            deformed[std::size_t(timeline.slot)] = true;
        }
    };
    // Sequence keys act at full strength, the outgoing animation's too.
    auto applySequences = [&](const Entry& entry) {
        const float time = entry.animationTime();
        for (const SequenceTimeline& timeline : entry.animation->sequences) {
            Slot& slot = skeleton.slots()[std::size_t(timeline.slot)];
            const Attachment* shown = slot.attachment;
            if (!slotActive(timeline.slot) || !shown || !timeline.attachment->sequence ||
                (shown != timeline.attachment && !(shown->hasVertices() && shown->timelineAttachment() == timeline.attachment)))
                continue;
            const int key = keyBefore(timeline.times, time);
            slot.sequenceIndex =
                key < 0 ? -1
                        : sequenceFrame(timeline.modes[std::size_t(key)], timeline.indices[std::size_t(key)],
                                        timeline.delays[std::size_t(key)], time - timeline.times[std::size_t(key)],
                                        timeline.attachment->sequence->count);
        }
    };
    if (mixing) {
        applyAttachments(*from_, touched);
        applyDeforms(*from_, [&](const DeformTimeline& timeline) {
            // Where the current animation keys the same deform, the outgoing one is laid down in
            // full and the current one blends over it: at w = 0.25, keys 8 and 12 give 8 and then
            // 9. Elsewhere it fades toward setup by 1 - w.
            return std::pair{keysDeform(*current_->animation, timeline) ? 1.0f : 1 - w, true};
        });
        applySequences(*from_);
    }
    applyAttachments(*current_, marked);
    applyDeforms(*current_, [&](const DeformTimeline& timeline) {
        // The `mixing` test also guards from_, which may be empty outside a fade. Blending starts
        // from setup only where the outgoing animation does not key this deform.
        return std::pair{w, w < 1 && !(mixing && keysDeform(*from_->animation, timeline))};
    });
    applySequences(*current_);
    for (std::size_t i = 0; i < slotCount; ++i) {
        if (touched[i] && !marked[i]) {
            const std::string& name = data.slots[i].attachment;
            skeleton.setSlotAttachment(int(i), name.empty() ? nullptr : skeleton.findAttachment(int(i), name));
        }
        if (!deformed[i]) skeleton.slots()[i].deform.clear();
    }
    // Only the current animation's slots are remembered, as those the outgoing one alone keyed
    // were put back just above.
    attachmentWritten_ = marked;
}

std::string AnimationState::currentAnimation() const { return current_ ? current_->animation->name : std::string(); }

float AnimationState::currentTrackTime() const { return current_ ? static_cast<float>(current_->trackTime) : 0; }

// Stays true while a finished animation holds its last frame, since trackTime runs on past the
// duration. A loop never completes.
bool AnimationState::isComplete() const {
    return current_ && !current_->loop && current_->trackTime >= current_->animation->duration;
}

}  // namespace eng
