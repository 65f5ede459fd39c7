// Reading skeleton JSON: bones, slots, constraints and event definitions.
#include <jansson.h>

#include <cmath>

#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng::skeleton_json {
namespace {

// Matches the text exactly, case included, and takes empty text as "normal". Unknown text also
// returns Normal, so the return value alone cannot reveal a bad name; the caller has to check ok.
BoneInherit parseInherit(const std::string& text, bool& ok) {
    ok = true;
    if (text.empty() || text == "normal") return BoneInherit::Normal;
    if (text == "onlyTranslation") return BoneInherit::OnlyTranslation;
    if (text == "noRotationOrReflection") return BoneInherit::NoRotationOrReflection;
    if (text == "noScale") return BoneInherit::NoScale;
    if (text == "noScaleOrReflection") return BoneInherit::NoScaleOrReflection;
    ok = false;
    return BoneInherit::Normal;
}

// What every constraint has: name, order, the bones it moves and its target bone.
template <class Constraint>
bool readConstraintCommon(JsonReader& reader, json_t* entry, const SkeletonData& data, Constraint& constraint,
                          std::string& where) {
    // Read as a float so that a fraction such as 2.5 can be detected and rejected below instead of
    // being silently cut to 2.
    float order = 0;
    std::string target;
    json_t* bones = nullptr;
    // The chain stops at the first read that fails. At this point where still holds the caller's
    // label, such as "ik[3]", because the name is not known yet.
    if (!reader.string(entry, "name", constraint.name, where) || !reader.number(entry, "order", 0, order, where) ||
        !reader.string(entry, "target", target, where) || !reader.array(entry, "bones", bones, where) ||
        !boolean(reader, entry, "skin", false, constraint.skinRequired, where))
        return false;
    // Must come before where is rebuilt from the name, otherwise the message would point at
    // constraint "" instead of the array index. where is a reference, so the caller's later
    // messages carry the name as well.
    if (constraint.name.empty()) return reader.fail(where, "constraint without a name");
    where = "constraint \"" + constraint.name + "\"";
    // An order of 3 passes, while -1 and 2.5 (whose floor is 2) fail. After this test the cast to
    // int has no fraction to drop.
    if (order < 0 || order != std::floor(order)) return reader.fail(where, "\"order\" must be a whole number >= 0");
    constraint.order = static_cast<int>(order);
    // Names are resolved to bone indexes here, so readBones must already have filled data. A
    // negative result means there is no such bone.
    constraint.target = data.findBone(target);
    if (constraint.target < 0) return reader.fail(where, "target bone \"" + target + "\" does not exist");
    if (!bones || json_array_size(bones) == 0) return reader.fail(where, "constrains no bones");
    std::size_t index;
    json_t* bone;
    json_array_foreach(bones, index, bone) {
        // json_string_value returns null for anything but a string, so the type is tested first. A
        // number in the list then becomes -1 and gets the same message as an unknown name.
        int found = json_is_string(bone) ? data.findBone(json_string_value(bone)) : -1;
        if (found < 0) return reader.fail(where, "bones[" + std::to_string(index) + "] is not a bone of the skeleton");
        // Indexes keep the order of the file. The IK reader depends on this when it treats the
        // first entry as parent and the second as child.
        constraint.bones.push_back(found);
    }
    return true;
}

}  // namespace

// --- bones and slots -------------------------------------------------------------------

bool readBones(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* bones = nullptr;
    if (!reader.array(root, "bones", bones, "top level")) return false;
    // Bones are mandatory: a null or an empty array is an error here, whereas readSlots accepts
    // both.
    if (!bones || json_array_size(bones) == 0) return reader.fail("bones", "the skeleton has no bones");
    if (json_array_size(bones) > std::size_t(kSkeletonMaxBones)) return reader.fail("bones", "too many bones");
    std::size_t index;
    json_t* entry;
    json_array_foreach(bones, index, entry) {
        std::string where = "bones[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        BoneData bone;
        std::string parent, inherit;
        // Scale falls back to 1 and the other numbers to 0, so a bone that gives only a name is
        // neither moved, turned nor resized relative to its parent.
        if (!reader.string(entry, "name", bone.name, where) || !reader.string(entry, "parent", parent, where) ||
            !reader.string(entry, "transform", inherit, where) ||
            !reader.number(entry, "length", 0, bone.length, where) || !reader.number(entry, "x", 0, bone.x, where) ||
            !reader.number(entry, "y", 0, bone.y, where) || !reader.number(entry, "rotation", 0, bone.rotation, where) ||
            !reader.number(entry, "scaleX", 1, bone.scaleX, where) || !reader.number(entry, "scaleY", 1, bone.scaleY, where) ||
            !reader.number(entry, "shearX", 0, bone.shearX, where) || !reader.number(entry, "shearY", 0, bone.shearY, where))
            return false;
        if (bone.name.empty()) return reader.fail(where, "bone without a name");
        where = "bone \"" + bone.name + "\"";
        // The current bone is added to data only at the end of the loop body, so this search sees
        // earlier entries alone and a bone cannot clash with itself.
        if (data.findBone(bone.name) >= 0) return reader.fail(where, "name used twice");
        if (!parent.empty()) {
            // Since only earlier bones can be found, a parent's index is lower than its child's.
            // With root at 0 and arm at 1, a hand naming "arm" gets parent 1 and becomes bone 2.
            // Naming itself or a later bone fails.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) return reader.fail(where, "parent \"" + parent + "\" is not an earlier bone");
        } else if (index > 0) {
            // Together with the lookup above this leaves exactly one root, at the first entry:
            // that entry has no earlier bone to name as parent, and every later one must name one.
            return reader.fail(where, "only the first bone may have no parent");
        }
        bool ok = true;
        bone.inherit = parseInherit(inherit, ok);
        if (!boolean(reader, entry, "skin", false, bone.skinRequired, where)) return false;
        // ok is checked after "skin" has been read, so when both values are bad the "skin" failure
        // is the one that ends the load.
        if (!ok) return reader.fail(where, "unknown transform \"" + inherit + "\"");
        // Only distances are scaled. With a scale of 0.5, a length of 100 becomes 50 and an x of
        // 20 becomes 10, while a rotation of 90 stays 90, as do the scale and shear factors.
        bone.length *= reader.scale;
        bone.x *= reader.scale;
        bone.y *= reader.scale;
        // Added only once every check has passed. A later failure returns false but leaves the
        // bones added so far in data.
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// Slots refer to bones by index, so this has to run after readBones. Each entry is validated in
// full before it is appended, and its position in the list becomes the index that path constraints
// store as their target.
bool readSlots(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* slots = nullptr;
    if (!reader.array(root, "slots", slots, "top level")) return false;
    // A skeleton without slots is valid, so a null array ends the read successfully with nothing
    // added.
    if (!slots) return true;
    if (json_array_size(slots) > std::size_t(kSkeletonMaxSlots)) return reader.fail("slots", "too many slots");
    std::size_t index;
    json_t* entry;
    json_array_foreach(slots, index, entry) {
        std::string where = "slots[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        SlotData slot;
        std::string bone, blend;
        if (!reader.string(entry, "name", slot.name, where) || !reader.string(entry, "bone", bone, where) ||
            !reader.color(entry, "color", true, slot.color, where) ||
            !reader.string(entry, "attachment", slot.attachment, where) || !reader.string(entry, "blend", blend, where))
            return false;
        if (slot.name.empty()) return reader.fail(where, "slot without a name");
        where = "slot \"" + slot.name + "\"";
        // Slot names must be unique because path constraints look up their target slot by name.
        if (data.findSlot(slot.name) >= 0) return reader.fail(where, "name used twice");
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) return reader.fail(where, "bone \"" + bone + "\" does not exist");
        if (blend.empty() || blend == "normal") slot.blend = SlotBlend::Normal;
        else if (blend == "additive") slot.blend = SlotBlend::Additive;
        else if (blend == "multiply") slot.blend = SlotBlend::Multiply;
        else if (blend == "screen") slot.blend = SlotBlend::Screen;
        else return reader.fail(where, "unknown blend \"" + blend + "\"");
        // The key is tested first so that hasDark is set only for slots that give a dark colour. A
        // "dark" that is present but cannot be read fails the load.
        if (json_object_get(entry, "dark")) {
            if (!reader.color(entry, "dark", false, slot.dark, where)) return false;
            slot.hasDark = true;
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// --- constraints -------------------------------------------------------------------------

bool readIkConstraints(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* list = nullptr;
    if (!reader.array(root, "ik", list, "top level")) return false;
    std::size_t index;
    json_t* entry;
    // jansson reports size 0 for a null array, so a file without IK constraints skips the loop and
    // succeeds. The transform and path readers rely on the same behaviour.
    json_array_foreach(list, index, entry) {
        std::string where = "ik[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        IkConstraintData ik;
        bool bendPositive = true;
        // readConstraintCommon goes first because it replaces the index in where with the
        // constraint's name, which the reads after it then use in their messages.
        if (!readConstraintCommon(reader, entry, data, ik, where) || !reader.number(entry, "mix", 1, ik.mix, where) ||
            !reader.number(entry, "softness", 0, ik.softness, where) ||
            !boolean(reader, entry, "bendPositive", true, bendPositive, where) ||
            !boolean(reader, entry, "compress", false, ik.compress, where) ||
            !boolean(reader, entry, "stretch", false, ik.stretch, where) ||
            !boolean(reader, entry, "uniform", false, ik.uniform, where))
            return false;
        // An empty list was already refused by readConstraintCommon, so one or two bones remain
        // after this check.
        if (ik.bones.size() > 2) return reader.fail(where, "IK moves one or two bones");
        // A negative parent marks the root. The stored indexes came from successful findBone
        // calls, so they can be used on data.bones directly.
        for (int bone : ik.bones)
            if (data.bones[std::size_t(bone)].parent < 0) return reader.fail(where, "the root bone cannot be bent by IK");
        // The child must be a direct one and come second. For bones 3 and 4, bone 4 must have
        // parent 3; the reversed list or a grandchild is refused.
        if (ik.bones.size() == 2) {
            if (data.bones[std::size_t(ik.bones[1])].parent != ik.bones[0])
                return reader.fail(where, "the second bone must be a child of the first");
        }
        // Softness is a distance, so it follows the skeleton's scale; mix is a proportion and does
        // not.
        ik.softness *= reader.scale;
        ik.bendDirection = bendPositive ? 1 : -1;
        data.ikConstraints.push_back(std::move(ik));
    }
    return true;
}

// Reads constraints whose target is a bone. The offsets and mixes follow the shared fields, and
// the mixes for y fall back to those for x, so mixX has to be read before mixY and mixScaleX
// before mixScaleY. A file giving only "mixX": 0.5 ends up with 0.5 for both.
bool readTransformConstraints(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* list = nullptr;
    if (!reader.array(root, "transform", list, "top level")) return false;
    std::size_t index;
    json_t* entry;
    json_array_foreach(list, index, entry) {
        std::string where = "transform[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        TransformConstraintData t;
        if (!readConstraintCommon(reader, entry, data, t, where) ||
            !boolean(reader, entry, "local", false, t.local, where) ||
            !boolean(reader, entry, "relative", false, t.relative, where) ||
            !reader.number(entry, "rotation", 0, t.offsetRotation, where) ||
            !reader.number(entry, "x", 0, t.offsetX, where) || !reader.number(entry, "y", 0, t.offsetY, where) ||
            !reader.number(entry, "scaleX", 0, t.offsetScaleX, where) ||
            !reader.number(entry, "scaleY", 0, t.offsetScaleY, where) ||
            !reader.number(entry, "shearY", 0, t.offsetShearY, where) ||
            !reader.number(entry, "mixRotate", 1, t.mixRotate, where) || !reader.number(entry, "mixX", 1, t.mixX, where) ||
            !reader.number(entry, "mixY", t.mixX, t.mixY, where) ||
            !reader.number(entry, "mixScaleX", 1, t.mixScaleX, where) ||
            !reader.number(entry, "mixScaleY", t.mixScaleX, t.mixScaleY, where) ||
            !reader.number(entry, "mixShearY", 1, t.mixShearY, where))
            return false;
        // Compares indexes, so it catches only the target itself in the list; the target's parents
        // and children are allowed.
        for (int bone : t.bones)
            if (bone == t.target) return reader.fail(where, "a bone cannot be its own target");
        // Only the x and y offsets are distances. The rotation, scale and shear offsets stay as
        // written.
        t.offsetX *= reader.scale;
        t.offsetY *= reader.scale;
        data.transformConstraints.push_back(std::move(t));
    }
    return true;
}

// The target here is a slot, not a bone, so readConstraintCommon cannot be used and its checks on
// name, order and bones are repeated. A change to those rules has to be made in both places. Both
// readBones and readSlots must have run before.
bool readPathConstraints(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* list = nullptr;
    if (!reader.array(root, "path", list, "top level")) return false;
    std::size_t index;
    json_t* entry;
    json_array_foreach(list, index, entry) {
        std::string where = "path[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        PathConstraintData path;
        std::string target, positionMode, spacingMode, rotateMode;
        float order = 0;
        json_t* bones = nullptr;
        // The mode names are only collected as text here and are checked after the constraint has
        // a name to report. mixY falls back to the mixX read just before it.
        if (!reader.string(entry, "name", path.name, where) || !reader.number(entry, "order", 0, order, where) ||
            !boolean(reader, entry, "skin", false, path.skinRequired, where) ||
            !reader.string(entry, "target", target, where) || !reader.array(entry, "bones", bones, where) ||
            !reader.string(entry, "positionMode", positionMode, where) ||
            !reader.string(entry, "spacingMode", spacingMode, where) ||
            !reader.string(entry, "rotateMode", rotateMode, where) ||
            !reader.number(entry, "rotation", 0, path.offsetRotation, where) ||
            !reader.number(entry, "position", 0, path.position, where) ||
            !reader.number(entry, "spacing", 0, path.spacing, where) ||
            !reader.number(entry, "mixRotate", 1, path.mixRotate, where) || !reader.number(entry, "mixX", 1, path.mixX, where) ||
            !reader.number(entry, "mixY", path.mixX, path.mixY, where))
            return false;
        if (path.name.empty()) return reader.fail(where, "constraint without a name");
        where = "constraint \"" + path.name + "\"";
        if (order < 0 || order != std::floor(order)) return reader.fail(where, "\"order\" must be a whole number >= 0");
        path.order = static_cast<int>(order);
        // Looked up among the slots, so a bone name matches only if a slot happens to share it.
        path.target = data.findSlot(target);
        if (path.target < 0) return reader.fail(where, "target slot \"" + target + "\" does not exist");
        if (!bones || json_array_size(bones) == 0) return reader.fail(where, "constrains no bones");
        std::size_t b;
        json_t* bone;
        json_array_foreach(bones, b, bone) {
            int found = json_is_string(bone) ? data.findBone(json_string_value(bone)) : -1;
            if (found < 0) return reader.fail(where, "bones[" + std::to_string(b) + "] is not a bone of the skeleton");
            path.bones.push_back(found);
        }
        // An empty mode selects the default: percent for position, length for spacing and tangent
        // for rotation. Any other unlisted text is an error rather than a silent default.
        if (positionMode.empty() || positionMode == "percent") path.positionMode = PathPositionMode::Percent;
        else if (positionMode == "fixed") path.positionMode = PathPositionMode::Fixed;
        else return reader.fail(where, "unknown positionMode \"" + positionMode + "\"");
        if (spacingMode.empty() || spacingMode == "length") path.spacingMode = PathSpacingMode::Length;
        else if (spacingMode == "fixed") path.spacingMode = PathSpacingMode::Fixed;
        else if (spacingMode == "percent") path.spacingMode = PathSpacingMode::Percent;
        else if (spacingMode == "proportional") path.spacingMode = PathSpacingMode::Proportional;
        else return reader.fail(where, "unknown spacingMode \"" + spacingMode + "\"");
        if (rotateMode.empty() || rotateMode == "tangent") path.rotateMode = PathRotateMode::Tangent;
        else if (rotateMode == "chain") path.rotateMode = PathRotateMode::Chain;
        else if (rotateMode == "chainScale") path.rotateMode = PathRotateMode::ChainScale;
        else return reader.fail(where, "unknown rotateMode \"" + rotateMode + "\"");
        // Needs the parsed mode, so it cannot move up to the reads. At a scale of 0.5 a fixed
        // position of 200 becomes 100, but a percent position of 0.25 stays 0.25.
        if (path.positionMode == PathPositionMode::Fixed) path.position *= reader.scale;
        // Length and fixed spacing are distances and get scaled; percent and proportional spacing
        // are ratios and do not.
        if (path.spacingMode == PathSpacingMode::Length || path.spacingMode == PathSpacingMode::Fixed)
            path.spacing *= reader.scale;
        data.pathConstraints.push_back(std::move(path));
    }
    return true;
}

// --- events ---------------------------------------------------------------------------------

bool readEventDefinitions(JsonReader& reader, json_t* root, SkeletonData& data) {
    // Events are an object keyed by name, not an array. An object holds each key once, so the
    // duplicate check that bones and slots need is absent here.
    json_t* events = nullptr;
    if (!reader.objectMember(root, "events", events, "top level")) return false;
    const char* name;
    json_t* entry;
    // A null object yields no iterations, so a skeleton without events succeeds.
    json_object_foreach(events, name, entry) {
        std::string where = "event \"" + std::string(name) + "\"";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        SkeletonEvent event;
        // The name comes from the member's key and is set before readEventValues, which therefore
        // receives an event that already has its name.
        event.name = name;
        if (!readEventValues(reader, entry, event, where)) return false;
        data.events.push_back(std::move(event));
    }
    return true;
}

}  // namespace eng::skeleton_json
