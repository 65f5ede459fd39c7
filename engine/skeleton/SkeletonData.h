// SkeletonData: the setup pose, skins and animations of a skeleton as read
// from a skeleton JSON file (format 4.0/4.1) and resolved against its atlas.
//
// Units: pixels (y up), degrees (counter-clockwise), seconds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace eng {

// What a bone takes from its parent's world transform.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const SkeletonColor&) const = default;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 = root
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
    bool skinRequired = false;  // active only while a skin that lists it is set
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    std::string attachment;  // setup attachment, empty = none
    SlotBlend blend = SlotBlend::Normal;
    // Two-colour tint: texels blend from `dark` (black texels) to the light
    // colour (white texels). Black, and unused, for slots without one.
    bool hasDark = false;
    SkeletonColor dark{0, 0, 0, 1};
};

// Clipping: a polygon (vertices as a mesh's, no picture) that cuts every
// attachment drawn after it, up to and including the slot `clipEnd`.
// Path: a chain of cubic curves, three vertices per knot (in handle, point,
// out handle), that path constraints move bones along; draws nothing.
// Bounding box: a hit polygon; draws nothing.
enum class AttachmentKind { Region, Mesh, Clipping, Path, BoundingBox };

// A region or mesh drawn from one of several atlas regions: frame k is the
// region named path + (start + k), zero-padded to `digits`.
struct AttachmentSequence {
    int count = 0, start = 1, digits = 0;
    int setup = 0;  // the frame the setup pose shows
    std::vector<const AtlasRegion*> regions;  // per frame; empty without an atlas
};

struct Attachment {
    AttachmentKind kind = AttachmentKind::Region;
    std::string name;  // the key slots, skins and timelines know it by
    std::string path;  // atlas region name
    SkeletonColor color;
    const AtlasRegion* region = nullptr;  // in SkeletonData::atlas; with a sequence, its setup frame's
    std::optional<AttachmentSequence> sequence;  // regions and meshes only

    // Region: the image box centred on (x, y) in bone space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // Mesh.
    std::vector<float> uvs;  // u, v per vertex over the original image
    std::vector<std::uint16_t> triangles;
    bool weighted = false;
    // Unweighted: x, y per vertex in the slot bone's space.
    // Weighted: per vertex a count n, then n x (bone index, x, y, weight).
    std::vector<float> vertices;
    int hull = 0;
    // A linked mesh that follows its parent's deform keys: the parent.
    const Attachment* deformParent = nullptr;
    // The attachment whose deform keys move this one.
    const Attachment* timelineAttachment() const { return deformParent ? deformParent : this; }

    // Clipping.
    int clipEnd = -1;  // slot index; -1: to the end of the draw order
    int polygonVertexCount = 0;  // clipping, path and bounding box
    // Path.
    bool closed = false, constantSpeed = true;
    std::vector<float> curveLengths;  // setup pose, from the start to the end of each curve

    // Mesh, clipping, path and bounding box: vertices that deform keys move.
    bool hasVertices() const { return kind != AttachmentKind::Region; }
    // The region drawn for a slot's sequence index (-1: the setup frame;
    // past the last frame: the last).
    const AtlasRegion* regionFor(int sequenceIndex) const {
        if (!sequence || sequence->regions.empty()) return region;
        int frame = sequenceIndex < 0 ? sequence->setup : sequenceIndex;
        return sequence->regions[std::size_t(std::clamp(frame, 0, int(sequence->regions.size()) - 1))];
    }
    int vertexCount() const {
        if (kind == AttachmentKind::Region) return 4;
        if (kind == AttachmentKind::Clipping || kind == AttachmentKind::Path || kind == AttachmentKind::BoundingBox)
            return polygonVertexCount;
        return static_cast<int>(uvs.size() / 2);
    }
};

// Constraints, applied after the bones they need, in `order` (the editor's
// numbering across all kinds).
struct IkConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;  // active only while a skin that lists it is set
    std::vector<int> bones;  // one bone, or a parent and its child
    int target = 0;
    float mix = 1, softness = 0;
    int bendDirection = 1;  // +1 or -1
    bool compress = false, stretch = false, uniform = false;
};

struct TransformConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;  // active only while a skin that lists it is set
    std::vector<int> bones;
    int target = 0;
    bool local = false, relative = false;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
};

enum class PathPositionMode { Percent, Fixed };
enum class PathSpacingMode { Length, Fixed, Percent, Proportional };
enum class PathRotateMode { Tangent, Chain, ChainScale };

struct PathConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;  // active only while a skin that lists it is set
    std::vector<int> bones;
    int target = 0;  // a slot, whose path attachment the bones follow
    PathPositionMode positionMode = PathPositionMode::Percent;
    PathSpacingMode spacingMode = PathSpacingMode::Length;
    PathRotateMode rotateMode = PathRotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
};

struct Skin {
    std::string name;
    // Skin-required bones and constraints this skin turns on (indices).
    std::vector<int> bones, ikConstraints, transformConstraints, pathConstraints;
    std::map<std::pair<int, std::string>, Attachment> attachments;  // (slot, name)

    const Attachment* find(int slot, const std::string& attachmentName) const;
};

struct SkeletonData {
    std::string path;     // asset path of the JSON file
    std::string version;  // the editor version written in the file
    float x = 0, y = 0, width = 0, height = 0;  // setup-pose bounds
    float scale = 1;      // applied to every length while reading
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<IkConstraintData> ikConstraints;
    std::vector<TransformConstraintData> transformConstraints;
    std::vector<PathConstraintData> pathConstraints;
    std::vector<std::unique_ptr<Skin>> skins;  // skins[0] is "default" when the file has one
    std::vector<SkeletonAnimation> animations;
    std::vector<SkeletonEvent> events;  // definitions
    std::shared_ptr<const Atlas> atlas;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const { return findSkin("default"); }
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    const SkeletonEvent* findEvent(const std::string& name) const;
};

}  // namespace eng
