/*
 * Turns a skeleton's local pose into world matrices, and from those into the vertices and UVs of
 * its attachments. Bones and constraints are sorted once into a list of update steps, which is
 * rebuilt when the skin changes; updateWorldTransform() copies each local pose into applied values
 * and walks that list, with constraints and bones sharing the applied values and matrices.
 * Vertices and bounds are computed from the matrices left by the last such walk, so run it after
 * changing the pose, the skin or the skeleton's own position or scale. Slots resolve attachment
 * names through the current skin first, then the default one.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/SkeletonConstraints.h"

#include <cassert>
#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kDegenerateScale = 1e-6f;  // parent axis shorter than this: no direction to keep
constexpr float kAppliedScaleEpsilon = 0.0001f;  // a world x axis shorter than this has no rotation

// A 2 x 2 matrix [a b; c d] acting on column vectors.
struct Matrix2 {
    float a = 1, b = 0, c = 0, d = 1;
    // The right-hand matrix acts on the vector first, so the longer products in updateBone() read
    // from right to left.
    Matrix2 operator*(const Matrix2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
};

Matrix2 rotation(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs};
}

}  // namespace

// The order of calls matters: the arrays get their sizes first, and updateWorldTransform() needs
// both the update order and the constraint values that the setup pose fills in. `data` must not be
// null.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "a skeleton needs data");
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    skin_ = nullptr;
    buildUpdateOrder();
    setToSetupPose();
    updateWorldTransform();
}

// Leaves the skin as it is, and the world matrices stay old until the next updateWorldTransform().
void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets the constraint mixes along with the bones. The constraint arrays also get their size
// here, so this has to run once before updateWorldTransform() indexes them. Only local values
// change, not the applied ones or the matrices.
void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& setup = data_->bones[i];
        Bone& bone = bones_[i];
        bone.x = setup.x, bone.y = setup.y, bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX, bone.scaleY = setup.scaleY;
        bone.shearX = setup.shearX, bone.shearY = setup.shearY;
    }
    ik_.resize(data_->ikConstraints.size());
    for (std::size_t i = 0; i < ik_.size(); ++i) {
        const IkConstraintData& setup = data_->ikConstraints[i];
        ik_[i] = {setup.mix, setup.softness, setup.bendDirection, setup.compress, setup.stretch};
    }
    transforms_.resize(data_->transformConstraints.size());
    for (std::size_t i = 0; i < transforms_.size(); ++i) {
        const TransformConstraintData& setup = data_->transformConstraints[i];
        transforms_[i] = {setup.mixRotate, setup.mixX, setup.mixY, setup.mixScaleX, setup.mixScaleY, setup.mixShearY};
    }
    paths_.resize(data_->pathConstraints.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const PathConstraintData& setup = data_->pathConstraints[i];
        paths_[i] = {setup.position, setup.spacing, setup.mixRotate, setup.mixX, setup.mixY};
    }
}

// Bones before whatever needs them: each constraint, in its order, after the
// bones it reads and the bones it moves; the descendants of moved bones again
// after it, so they follow the constrained pose.
void Skeleton::buildUpdateOrder() {
    const std::size_t boneCount = data_->bones.size();
    // The data stores only parent links; resetChildren needs them the other way round.
    std::vector<std::vector<int>> children(boneCount);
    for (std::size_t i = 0; i < boneCount; ++i)
        if (data_->bones[i].parent >= 0) children[std::size_t(data_->bones[i].parent)].push_back(static_cast<int>(i));
    // Skin-required bones stay out (counted as sorted) unless the skin lists
    // them; then they and their ancestors take part.
    std::vector<bool> sorted(boneCount, false);
    boneActive_.assign(boneCount, true);
    for (std::size_t i = 0; i < boneCount; ++i) sorted[i] = data_->bones[i].skinRequired, boneActive_[i] = !sorted[i];
    if (skin_)
        for (int bone : skin_->bones)
            for (int k = bone; k >= 0; k = data_->bones[std::size_t(k)].parent) boneActive_[std::size_t(k)] = true, sorted[std::size_t(k)] = false;
    // A constraint needs an active target bone, and a skin-required one must also be listed by the
    // current skin. `index` is the position in the constraint's own array, not its order number.
    auto constraintActive = [&](const auto& constraint, const std::vector<int>& skinList, int targetBone, int index) {
        if (!boneActive_[std::size_t(targetBone)]) return false;
        return !constraint.skinRequired || (skin_ && std::find(skinList.begin(), skinList.end(), index) != skinList.end());
    };
    updateOrder_.clear();
    // Appends a bone after its unsorted ancestors, unless it is already marked. For a chain 0 > 1
    // > 2, sorting bone 2 first gives the steps 0, 1, 2, and a later request for bone 1 adds
    // nothing.
    auto sortBone = [&](auto& self, int bone) -> void {
        if (sorted[std::size_t(bone)]) return;
        if (int parent = data_->bones[std::size_t(bone)].parent; parent >= 0) self(self, parent);
        sorted[std::size_t(bone)] = true;
        updateOrder_.push_back({UpdateStep::Bone, bone});
    };
    // Unmarks the descendants of a moved bone so that a later sortBone gives them a second step.
    // It goes down only through children that are marked, so the mark has to be tested before it
    // is cleared.
    auto resetChildren = [&](auto& self, int bone) -> void {
        for (int child : children[std::size_t(bone)]) {
            if (!boneActive_[std::size_t(child)]) continue;
            if (sorted[std::size_t(child)]) self(self, child);
            sorted[std::size_t(child)] = false;
        }
    };
    const auto& iks = data_->ikConstraints;
    const auto& transforms = data_->transformConstraints;
    const auto& paths = data_->pathConstraints;
    const std::size_t constraintCount = iks.size() + transforms.size() + paths.size();
    // The three kinds of constraint share one numbering from 0 to constraintCount - 1. One number
    // yields at most one step, looked up among IK, then transform, then path constraints, so a
    // number must not be used twice.
    for (std::size_t order = 0; order < constraintCount; ++order) {
        // Stands in for the skin's list when no skin is set, so that constraintActive can take a
        // reference either way.
        static const std::vector<int> kNone;
        auto ik = std::find_if(iks.begin(), iks.end(), [&](const auto& c) { return c.order == int(order); });
        if (ik != iks.end()) {
            if (!constraintActive(*ik, skin_ ? skin_->ikConstraints : kNone, ik->target, int(ik - iks.begin()))) continue;
            sortBone(sortBone, ik->target);
            for (int bone : ik->bones) sortBone(sortBone, bone);
            updateOrder_.push_back({UpdateStep::Ik, static_cast<int>(ik - iks.begin())});
            // Resetting below the first bone also unmarks the last one when it is a descendant, so
            // that one is marked again. For a chain 1 > 2 > 3 with IK on bones 1 and 2, the steps
            // are 1, 2, IK, and only bone 3 is updated again afterwards.
            resetChildren(resetChildren, ik->bones.front());
            sorted[std::size_t(ik->bones.back())] = true;
            continue;
        }
        auto transform = std::find_if(transforms.begin(), transforms.end(), [&](const auto& c) { return c.order == int(order); });
        if (transform != transforms.end()) {
            if (!constraintActive(*transform, skin_ ? skin_->transformConstraints : kNone, transform->target,
                                  int(transform - transforms.begin())))
                continue;
            sortBone(sortBone, transform->target);
            for (int bone : transform->bones) {
                // sortBone returns at once for a marked bone without looking at its parent. An
                // earlier constraint can leave a bone marked while its parent was reset, so a
                // local constraint asks for the parent itself.
                if (int parent = data_->bones[std::size_t(bone)].parent; transform->local && parent >= 0)
                    sortBone(sortBone, parent);
                sortBone(sortBone, bone);
            }
            updateOrder_.push_back({UpdateStep::Transform, static_cast<int>(transform - transforms.begin())});
            // Two passes, because resetting below one listed bone can unmark another listed bone.
            // Marking them all at the end keeps constrained bones from getting a plain bone step
            // after the constraint.
            for (int bone : transform->bones) resetChildren(resetChildren, bone);
            for (int bone : transform->bones) sorted[std::size_t(bone)] = true;
            continue;
        }
        auto path = std::find_if(paths.begin(), paths.end(), [&](const auto& c) { return c.order == int(order); });
        if (path != paths.end()) {
            // Whatever bones a path the target slot may show hangs on.
            const int slotBone = data_->slots[std::size_t(path->target)].bone;
            if (!constraintActive(*path, skin_ ? skin_->pathConstraints : kNone, slotBone, int(path - paths.begin()))) continue;
            // Goes through all the skins, not just the current one, and gathers the bones of each
            // path attachment stored for the target slot.
            for (const auto& skin : data_->skins) {
                for (const auto& [key, attachment] : skin->attachments) {
                    if (key.first != path->target || attachment.kind != AttachmentKind::Path) continue;
                    if (!attachment.weighted) {
                        sortBone(sortBone, slotBone);
                        continue;
                    }
                    // Weighted vertices are a flat list: an influence count, then four floats per
                    // influence, the first being the bone index. With a count of 2 at position 0,
                    // the bones are at 1 and 5 and the next vertex starts at 9.
                    for (std::size_t v = 0; v < attachment.vertices.size();) {
                        std::size_t influences = std::size_t(attachment.vertices[v++]);
                        for (std::size_t k = 0; k < influences; ++k, v += 4) sortBone(sortBone, int(attachment.vertices[v]));
                    }
                }
            }
            for (int bone : path->bones) sortBone(sortBone, bone);
            updateOrder_.push_back({UpdateStep::Path, static_cast<int>(path - paths.begin())});
            for (int bone : path->bones) resetChildren(resetChildren, bone);
            for (int bone : path->bones) sorted[std::size_t(bone)] = true;
        }
    }
    // Picks up bones no constraint asked for and descendants that were reset, so a bone can occur
    // more than once in the list. Bones left out by the skin are still marked and add no step.
    for (std::size_t i = 0; i < boneCount; ++i) sortBone(sortBone, static_cast<int>(i));
}

// Looks the setup attachments up through the current skin, so the result depends on the skin set
// before. Deforms are dropped even where the attachment stays the same, unlike in
// setSlotAttachment(), and the draw order returns to slot order.
void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& setup = data_->slots[i];
        slots_[i].color = setup.color;
        slots_[i].dark = setup.dark;
        slots_[i].attachment = setup.attachment.empty() ? nullptr : findAttachment(static_cast<int>(i), setup.attachment);
        slots_[i].deform.clear();
        slots_[i].sequenceIndex = -1;
        drawOrder_[i] = static_cast<int>(i);
    }
}

// An empty name removes the skin and leaves only the default one. An unknown name returns false
// before anything has changed. The set of active bones depends on the skin, hence the new update
// order; the world matrices are not recomputed here.
bool Skeleton::setSkin(const std::string& skinName) {
    const Skin* skin = nullptr;
    if (!skinName.empty()) {
        skin = data_->findSkin(skinName);
        if (!skin) return false;
    }
    skin_ = skin;
    skinName_ = skinName;
    buildUpdateOrder();
    // Slots showing their setup attachment pick it up from the new skin.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A filled slot is looked up again by the name of what it shows, an empty one by its setup
        // name. If neither the new skin nor the default one has that name, the slot ends up empty.
        const std::string& name = slots_[i].attachment ? slots_[i].attachment->name : data_->slots[i].attachment;
        if (!name.empty()) setSlotAttachment(static_cast<int>(i), findAttachment(static_cast<int>(i), name));
    }
    return true;
}

// The current skin hides a default skin entry of the same slot and name. Returns nullptr when
// neither has one.
const Attachment* Skeleton::findAttachment(int slot, const std::string& attachmentName) const {
    if (skin_)
        if (const Attachment* found = skin_->find(slot, attachmentName)) return found;
    const Skin* fallback = data_->defaultSkin();
    return fallback ? fallback->find(slot, attachmentName) : nullptr;
}

// An empty attachment name empties the slot and counts as success. An unknown slot or attachment
// returns false and leaves the slot untouched.
bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slot = data_->findSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        setSlotAttachment(slot, nullptr);
        return true;
    }
    const Attachment* attachment = findAttachment(slot, attachmentName);
    if (!attachment) return false;
    setSlotAttachment(slot, attachment);
    return true;
}

// Setting the attachment already shown does nothing, so its deform and sequence index survive. A
// real change resets the sequence index.
void Skeleton::setSlotAttachment(int slotIndex, const Attachment* attachment) {
    Slot& slot = slots_[std::size_t(slotIndex)];
    if (slot.attachment == attachment) return;
    // A deform outlives the change only if both attachments have vertices and share the same
    // timelineAttachment(), since its values were keyed for that one.
    const bool sameKeys = slot.attachment && attachment && slot.attachment->hasVertices() && attachment->hasVertices() &&
                          slot.attachment->timelineAttachment() == attachment->timelineAttachment();
    if (!sameKeys) slot.deform.clear();
    slot.attachment = attachment;
    slot.sequenceIndex = -1;
}

const AtlasRegion* Skeleton::slotRegion(int slot) const {
    const Slot& state = slots_[std::size_t(slot)];
    return state.attachment ? state.attachment->regionFor(state.sequenceIndex) : nullptr;
}

// Starting from a fresh copy of the local values keeps constraint results out of the local pose,
// so repeated calls do not pile them up. Bones the skin leaves inactive get the copy but no step,
// and keep their old matrix.
void Skeleton::updateWorldTransform() {
    for (Bone& bone : bones_) {
        bone.ax = bone.x, bone.ay = bone.y, bone.arotation = bone.rotation;
        bone.ascaleX = bone.scaleX, bone.ascaleY = bone.scaleY, bone.ashearX = bone.shearX, bone.ashearY = bone.shearY;
    }
    for (const UpdateStep& step : updateOrder_) {
        std::size_t i = std::size_t(step.index);
        switch (step.kind) {
            case UpdateStep::Bone: updateBone(i); break;
            case UpdateStep::Ik: applyIkConstraint(*this, data_->ikConstraints[i], ik_[i]); break;
            case UpdateStep::Transform:
                applyTransformConstraint(*this, data_->transformConstraints[i], transforms_[i]);
                break;
            case UpdateStep::Path: applyPathConstraint(*this, data_->pathConstraints[i], paths_[i]); break;
        }
    }
}

// Replaces one bone's applied values and rebuilds its matrix at once. The parent's matrix must be
// current; children are not touched and follow in later steps of the update order.
void Skeleton::updateWorldFromApplied(int index, float x, float y, float rotation, float scaleX, float scaleY,
                                      float shearX, float shearY) {
    Bone& bone = bones_[std::size_t(index)];
    bone.ax = x, bone.ay = y, bone.arotation = rotation;
    bone.ascaleX = scaleX, bone.ascaleY = scaleY, bone.ashearX = shearX, bone.ashearY = shearY;
    updateBone(std::size_t(index));
}

// Works against the direction of updateBone(): it reads the bone's world matrix and position and
// fills in the applied values.
void Skeleton::updateAppliedFromWorld(int index) {
    Bone& bone = bones_[std::size_t(index)];
    int parentIndex = data_->bones[std::size_t(index)].parent;
    if (parentIndex < 0) {
        bone.ax = bone.worldX - x, bone.ay = bone.worldY - y;
        bone.arotation = atan2Degrees(bone.c, bone.a);
        bone.ascaleX = std::sqrt(bone.a * bone.a + bone.c * bone.c);
        bone.ascaleY = std::sqrt(bone.b * bone.b + bone.d * bone.d);
        bone.ashearX = 0;
        bone.ashearY = atan2Degrees(bone.a * bone.b + bone.c * bone.d, bone.a * bone.d - bone.b * bone.c);
        return;
    }
    const Bone& parent = bones_[std::size_t(parentIndex)];
    float pa = parent.a, pb = parent.b, pc = parent.c, pd = parent.d;
    float inverse = 1 / (pa * pd - pb * pc);
    float dx = bone.worldX - parent.worldX, dy = bone.worldY - parent.worldY;
    // The world offset goes through the inverse of the parent matrix. For a parent turned by 90
    // degrees (0, -1, 1, 0) and a bone 5 above it, ax becomes 5 and ay 0.
    bone.ax = dx * pd * inverse - dy * pb * inverse;
    bone.ay = dy * pa * inverse - dx * pc * inverse;
    float ia = inverse * pd, id = inverse * pa, ib = inverse * pb, ic = inverse * pc;
    // The inverse parent matrix times the bone's matrix leaves the part relative to the parent.
    // With a parent scaled by 2, inverse is 0.25 and ia is 0.5, so a bone.a of 6 gives an ra of 3.
    float ra = ia * bone.a - ib * bone.c, rb = ia * bone.b - ib * bone.d;
    float rc = id * bone.c - ic * bone.a, rd = id * bone.d - ic * bone.b;
    bone.ashearX = 0;
    bone.ascaleX = std::sqrt(ra * ra + rc * rc);
    // ascaleX is a divisor below and the rotation is read from the x axis, so that axis needs a
    // usable length. For a shorter one the x scale becomes exactly 0.
    if (bone.ascaleX > kAppliedScaleEpsilon) {
        float determinant = ra * rd - rb * rc;
        bone.ascaleY = determinant / bone.ascaleX;
        bone.ashearY = atan2Degrees(ra * rb + rc * rd, determinant);
        bone.arotation = atan2Degrees(rc, ra);
    } else {
        bone.ascaleX = 0;
        bone.ascaleY = std::sqrt(rb * rb + rd * rd);
        bone.ashearY = 0;
        bone.arotation = 90 - atan2Degrees(rd, rb);
    }
}

// Builds one world matrix from the applied values, never from the local ones. The parent's matrix
// must already be current, which the update order ensures by placing parents first.
void Skeleton::updateBone(std::size_t index) {
    const BoneData& setup = data_->bones[index];
    Bone& bone = bones_[index];
    // Local matrix from the applied rotation, shear and scale.
    float rx = (bone.arotation + bone.ashearX) * kDegreesToRadians;
    // The y axis points 90 degrees on from the rotation and has a shear of its own: a rotation of
    // 30 with a y shear of 10 puts it at 130 degrees, while the x axis stays at 30.
    float ry = (bone.arotation + 90 + bone.ashearY) * kDegreesToRadians;
    Matrix2 local{std::cos(rx) * bone.ascaleX, std::cos(ry) * bone.ascaleY, std::sin(rx) * bone.ascaleX,
                  std::sin(ry) * bone.ascaleY};
    // The parent of the root is the skeleton itself.
    Matrix2 parent{scaleX, 0, 0, scaleY};
    float parentX = x, parentY = y;
    if (setup.parent >= 0) {
        const Bone& p = bones_[std::size_t(setup.parent)];
        parent = {p.a, p.b, p.c, p.d};
        parentX = p.worldX, parentY = p.worldY;
    }
    // The position goes through the full parent matrix in every inherit mode; the modes below
    // change only the bone's axes. With a parent at x 10 scaled by 2, an ax of 3 lands at 16.
    bone.worldX = parent.a * bone.ax + parent.b * bone.ay + parentX;
    bone.worldY = parent.c * bone.ax + parent.d * bone.ay + parentY;

    Matrix2 world;
    Matrix2 skeletonScale{scaleX, 0, 0, scaleY};
    if (setup.inherit == BoneInherit::Normal) {
        world = parent * local;
    } else if (setup.inherit == BoneInherit::OnlyTranslation) {
        // The parent's matrix is left out, but the skeleton's scale still applies, so a mirrored
        // skeleton mirrors this bone too.
        world = skeletonScale * local;
    } else {
        // Split the parent (without the skeleton's own scale, so mirroring
        // still mirrors) into a rotation and what remains.
        Matrix2 q = parent;
        // The skeleton's scale is already inside the parent's matrix and each branch below
        // multiplies it in again, so it has to be divided out first. A zero scale cannot be
        // divided out and skips this.
        if (scaleX != 0 && scaleY != 0) q = Matrix2{1 / scaleX, 0, 0, 1 / scaleY} * parent;
        float determinant = q.a * q.d - q.b * q.c;
        if (setup.inherit == BoneInherit::NoRotationOrReflection) {
            // Keep the parent's scale along its own axes, not its turn or mirror.
            float axisX = std::sqrt(q.a * q.a + q.c * q.c);
            float angle = axisX > kDegenerateScale ? std::atan2(q.c, q.a) : 0;
            // The determinant over the x length is the parent's extent across its x axis, and fabs
            // drops a mirror. A parent turned by 90 degrees with scales 2 and 3 has determinant 6,
            // so axisY is 3, and the turn there and back leaves a plain scale of 3 along x and 2
            // along y.
            float axisY = axisX > kDegenerateScale ? std::fabs(determinant) / axisX : std::sqrt(q.b * q.b + q.d * q.d);
            world = skeletonScale * rotation(angle) * Matrix2{axisX, 0, 0, axisY} * rotation(-angle) * local;
        } else {
            // Drop the parent's scale: the bone's own x axis, carried through the
            // parent, gives its direction (a non-uniform parent bends it), and
            // scale and shear are the bone's alone. NoScale keeps a mirror too.
            float turn = bone.arotation * kDegreesToRadians;
            // With a parent scale of 2 by 1 and a bone turned by 45 degrees, the carried axis is
            // (1.41, 0.71), so the direction is about 26.6 degrees. Below, rotation(-turn) takes
            // the bone's own turn out of `local` before this direction replaces it.
            float boneAxisX = q.a * std::cos(turn) + q.b * std::sin(turn);
            float boneAxisY = q.c * std::cos(turn) + q.d * std::sin(turn);
            float direction = std::hypot(boneAxisX, boneAxisY) > kDegenerateScale
                                  ? std::atan2(boneAxisY, boneAxisX) : turn;
            float mirror = setup.inherit == BoneInherit::NoScale && determinant < 0 ? -1.0f : 1.0f;
            world = skeletonScale * rotation(direction) * Matrix2{1, 0, 0, mirror} * rotation(-turn) * local;
        }
    }
    bone.a = world.a, bone.b = world.b, bone.c = world.c, bone.d = world.d;
}

// Replaces the contents of `vertices` with x, y pairs in world space and returns the number of
// vertices, not floats. An empty slot or a bone the skin leaves inactive gives 0.
int Skeleton::computeWorldVertices(int slotIndex, std::vector<float>& vertices) const {
    vertices.clear();
    const Attachment* attachment = slots_[std::size_t(slotIndex)].attachment;
    if (!attachment || !boneActive_[std::size_t(data_->slots[std::size_t(slotIndex)].bone)]) return 0;
    const Bone& bone = bones_[std::size_t(data_->slots[std::size_t(slotIndex)].bone)];
    auto toWorld = [&](const Bone& b, float px, float py) {
        vertices.push_back(b.a * px + b.b * py + b.worldX);
        vertices.push_back(b.c * px + b.d * py + b.worldY);
    };
    if (attachment->kind == AttachmentKind::Region) {
        const Attachment& r = *attachment;
        float left = -r.width / 2 * r.scaleX, bottom = -r.height / 2 * r.scaleY;
        float right = r.width / 2 * r.scaleX, top = r.height / 2 * r.scaleY;
        // A trimmed region covers only part of the attachment's box. With width 100, original
        // width 50 and scale 1, kx is 2; an offset of 5 and a packed width of 40 then move left
        // from -50 to -40 and put right at 40.
        if (const AtlasRegion* region = slotRegion(slotIndex); region && region->originalWidth > 0 && region->originalHeight > 0) {
            float kx = r.width / static_cast<float>(region->originalWidth) * r.scaleX;
            float ky = r.height / static_cast<float>(region->originalHeight) * r.scaleY;
            left += static_cast<float>(region->offsetX) * kx;
            bottom += static_cast<float>(region->offsetY) * ky;
            right = left + static_cast<float>(region->width) * kx;
            top = bottom + static_cast<float>(region->height) * ky;
        }
        float cs = std::cos(r.rotation * kDegreesToRadians), sn = std::sin(r.rotation * kDegreesToRadians);
        // Bottom left, top left, top right, bottom right: computeUvs() lists its pairs in the same
        // order, so change both together.
        const float corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        for (const auto& corner : corners)
            toWorld(bone, corner[0] * cs - corner[1] * sn + r.x, corner[0] * sn + corner[1] * cs + r.y);
        return 4;
    }
    const std::vector<float>& v = attachment->vertices;
    int count = attachment->vertexCount();
    const Slot& slot = slots_[std::size_t(slotIndex)];
    const std::vector<float>* deform = slot.deform.empty() ? nullptr : &slot.deform;
    if (!attachment->weighted) {
        // For unweighted vertices the deform holds complete positions that replace the
        // attachment's own. One of another size is ignored.
        const std::vector<float>& local = deform && deform->size() == v.size() ? *deform : v;
        for (int i = 0; i < count; ++i) toWorld(bone, local[std::size_t(i) * 2], local[std::size_t(i) * 2 + 1]);
        return count;
    }
    // `position` walks the vertex floats, while `entry` counts influences across all vertices,
    // because a weighted deform has two floats per influence. If the first vertex has two
    // influences, the second starts at entry 2 and reads deform values 4 and 5.
    std::size_t position = 0, entry = 0;
    for (int i = 0; i < count; ++i) {
        int influences = static_cast<int>(v[position++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < influences; ++k, position += 4, ++entry) {
            const Bone& b = bones_[std::size_t(v[position])];
            float px = v[position + 1], py = v[position + 2], weight = v[position + 3];
            // Here the deform is an offset added in the bone's space before weighting. Influences
            // past its end keep their own position.
            if (deform && entry * 2 + 1 < deform->size()) px += (*deform)[entry * 2], py += (*deform)[entry * 2 + 1];
            wx += (b.a * px + b.b * py + b.worldX) * weight;
            wy += (b.c * px + b.d * py + b.worldY) * weight;
        }
        vertices.push_back(wx);
        vertices.push_back(wy);
    }
    return count;
}

void Skeleton::computeUvs(const Attachment& attachment, const AtlasRegion* region, std::vector<float>& uvs) {
    uvs.clear();
    if (attachment.kind == AttachmentKind::Region) {
        // Without a region the quad shows the whole image, with v = 0 at the top.
        if (!region) {
            uvs = {0, 1, 0, 0, 1, 0, 1, 1};
            return;
        }
        const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
        // The region is stored turned counter-clockwise, so the upright bottom left corner is
        // found at the bottom right of the packed box (u2, v2), and the top left one at its bottom
        // left (u, v2).
        if (region->rotated) uvs = {u2, v2, u, v2, u, v, u2, v};
        else uvs = {u, v2, u, v, u2, v, u2, v2};
        return;
    }
    // A region whose page size was never set has an empty UV box; the mesh's own UVs are then
    // passed on unchanged.
    if (!region || region->u2 == region->u || region->v2 == region->v) {
        uvs = attachment.uvs;
        return;
    }
    // Mesh uvs cover the original image: map them onto the packed box in the page.
    float packedW = static_cast<float>(region->rotated ? region->height : region->width);
    // Region sizes are upright, so a rotated region swaps them to get the box as it lies in the
    // page. pixelU and pixelV are then the UV step of one page pixel.
    float packedH = static_cast<float>(region->rotated ? region->width : region->height);
    float pixelU = (region->u2 - region->u) / packedW, pixelV = (region->v2 - region->v) / packedH;
    // offsetY counts from the bottom but v runs down, so the trim at the top has to be worked out:
    // original height 100, height 80 and offsetY 5 leave 15.
    float top = static_cast<float>(region->originalHeight - region->height - region->offsetY);
    for (std::size_t i = 0; i + 1 < attachment.uvs.size(); i += 2) {
        float ux = attachment.uvs[i] * static_cast<float>(region->originalWidth) - static_cast<float>(region->offsetX);
        float uy = attachment.uvs[i + 1] * static_cast<float>(region->originalHeight) - top;
        // In a rotated region the upright y runs along the page's u, and the upright x runs up
        // against v. The upright top left (0, 0) thus lands at (0, width), the bottom left of the
        // packed box.
        float px = region->rotated ? uy : ux;
        float py = region->rotated ? static_cast<float>(region->width) - ux : uy;
        uvs.push_back(region->u + px * pixelU);
        uvs.push_back(region->v + py * pixelV);
    }
}

// Bounds of region and mesh attachments in world space, taken from the current matrices. Slot
// colours are not looked at, so a fully transparent slot still counts.
void Skeleton::bounds(float& minX, float& minY, float& maxX, float& maxY) const {
    minX = minY = std::numeric_limits<float>::max();
    maxX = maxY = std::numeric_limits<float>::lowest();
    std::vector<float> vertices;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Attachment* attachment = slots_[slot].attachment;
        if (attachment && attachment->kind != AttachmentKind::Region && attachment->kind != AttachmentKind::Mesh)
            continue;  // draws nothing itself
        computeWorldVertices(static_cast<int>(slot), vertices);
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
            minX = std::min(minX, vertices[i]), maxX = std::max(maxX, vertices[i]);
            minY = std::min(minY, vertices[i + 1]), maxY = std::max(maxY, vertices[i + 1]);
        }
    }
    // The minimum is still above the maximum only when no vertex was seen; the result is then a
    // zero box at the origin instead of the extreme start values.
    if (minX > maxX) minX = minY = maxX = maxY = 0;
}

}  // namespace eng
