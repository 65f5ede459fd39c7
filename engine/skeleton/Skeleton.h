// Skeleton: one posed instance of SkeletonData — the local pose of every
// bone and slot, the bones' world transforms and the attachments' world
// vertices.
//
// Units: pixels (y up), degrees (counter-clockwise). The skeleton's own
// position and scale map its root into the space of whoever draws it; a
// negative scaleX mirrors it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

struct Bone {
    // Local pose, relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Applied pose: what the last world transform was computed from (the
    // local pose, unless a constraint changed it).
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform: a local point p maps to (a*px + b*py + worldX, c*px + d*py + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

// The values of a constraint that animations key; the rest stays as read.
struct IkConstraint {
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
};

struct TransformConstraint {
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
};

struct PathConstraint {
    float position = 0, spacing = 0, mixRotate = 1, mixX = 1, mixY = 1;
};

struct Slot {
    SkeletonColor color;
    SkeletonColor dark{0, 0, 0, 1};  // two-colour tint (SlotData::dark); alpha unused
    // Change it through Skeleton::setSlotAttachment, which keeps `deform` right.
    const Attachment* attachment = nullptr;
    // Deformed vertices of the attachment (see DeformTimeline); empty: none.
    std::vector<float> deform;
    // The frame of the attachment's sequence shown; -1: its setup frame.
    int sequenceIndex = -1;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<IkConstraint>& ikConstraints() { return ik_; }
    std::vector<TransformConstraint>& transformConstraints() { return transforms_; }
    std::vector<PathConstraint>& pathConstraints() { return paths_; }
    // False for a skin-required bone the current skin does not list: it is
    // not updated, and its slots show nothing.
    bool isBoneActive(int bone) const { return boneActive_[std::size_t(bone)]; }
    // Slot indices, drawn first to last.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // --- setup pose --------------------------------------------------------------------
    // Bones, constraints, slot colours and attachments, and the draw order
    // back to the setup pose.
    void setToSetupPose();
    void setBonesToSetupPose();  // and the constraints
    void setSlotsToSetupPose();

    // --- skins and attachments ----------------------------------------------------------
    // Attachments are looked up in the active skin, then in "default". An
    // empty name selects the default skin alone. False when no such skin.
    bool setSkin(const std::string& skinName);
    const std::string& skinName() const { return skinName_; }
    const Attachment* findAttachment(int slot, const std::string& attachmentName) const;
    // Empty `attachmentName` clears the slot. False when slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Shows `attachment` (null: nothing) in slot `slot`. A different one drops
    // the slot's deform, unless both follow the same deform keys (a mesh and
    // a linked mesh of it).
    void setSlotAttachment(int slot, const Attachment* attachment);

    // --- placement -----------------------------------------------------------------------
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    SkeletonColor color;

    // --- world transforms ------------------------------------------------------------------
    // Recomputes every bone's world transform from the local poses, parents
    // first, and applies the constraints in their order.
    void updateWorldTransform();
    // World transform of bone `index` from the seven applied numbers.
    void updateWorldFromApplied(int index, float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                                float shearY);
    // Applied pose of bone `index` recomputed from its world transform.
    void updateAppliedFromWorld(int index);
    // World vertices (x, y pairs) of the slot's attachment; returns the vertex
    // count, 0 when the slot shows nothing. Regions give 4 corners in the
    // order bottom-left, top-left, top-right, bottom-right.
    int computeWorldVertices(int slot, std::vector<float>& vertices) const;
    // Texture coordinates (u, v pairs, v = 0 at the page top) matching
    // computeWorldVertices. Needs the attachment's atlas region.
    static void computeUvs(const Attachment& attachment, std::vector<float>& uvs) {
        computeUvs(attachment, attachment.region, uvs);
    }
    // The same for the picture `region` (a frame of the attachment's sequence).
    static void computeUvs(const Attachment& attachment, const AtlasRegion* region, std::vector<float>& uvs);
    // The atlas region the slot's attachment shows now (its sequence frame), or null.
    const AtlasRegion* slotRegion(int slot) const;
    // Bounding box of every visible attachment (world space); empty when none.
    void bounds(float& minX, float& minY, float& maxX, float& maxY) const;

private:
    struct UpdateStep {
        enum Kind : std::uint8_t { Bone, Ik, Transform, Path } kind;
        int index;
    };
    void updateBone(std::size_t index);
    void buildUpdateOrder();


    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::vector<IkConstraint> ik_;
    std::vector<TransformConstraint> transforms_;
    std::vector<PathConstraint> paths_;
    std::vector<UpdateStep> updateOrder_;
    std::vector<bool> boneActive_;
    const Skin* skin_ = nullptr;
    std::string skinName_;
};

}  // namespace eng
