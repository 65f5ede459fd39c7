#include "engine/skeleton/SkeletonJson.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace eng {
namespace {

constexpr float kMaxMagnitude = 1e7f;  // px, degrees, seconds or factors; larger is hostile

// The index of the first entry named `name` (constraints by name), or -1.
template <class Named>
int indexByName(const std::vector<Named>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Releases a jansson root on scope exit.
struct JsonRoot {
    json_t* value = nullptr;
    ~JsonRoot() { json_decref(value); }
};

struct JsonReader {
    std::string path;
    float scale = 1;
    std::string error;
    std::vector<std::string> ignored;  // features read past, for the one warning

    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = path + ": " + where + ": " + what;
        return false;
    }
    void ignore(const std::string& feature) {
        if (std::find(ignored.begin(), ignored.end(), feature) == ignored.end()) ignored.push_back(feature);
    }

    bool number(json_t* object, const char* key, float fallback, float& value, const std::string& where) {
        json_t* entry = json_object_get(object, key);
        if (!entry) {
            value = fallback;
            return true;
        }
        if (!json_is_number(entry)) return fail(where, std::string("\"") + key + "\" must be a number");
        double wide = json_number_value(entry);
        if (!std::isfinite(wide) || std::fabs(wide) > kMaxMagnitude)
            return fail(where, std::string("\"") + key + "\" is out of range");
        value = static_cast<float>(wide);
        return true;
    }
    bool string(json_t* object, const char* key, std::string& value, const std::string& where) {
        json_t* entry = json_object_get(object, key);
        if (!entry) return true;
        if (!json_is_string(entry)) return fail(where, std::string("\"") + key + "\" must be a string");
        value.assign(json_string_value(entry), json_string_length(entry));
        return true;
    }
    bool color(json_t* object, const char* key, bool alpha, SkeletonColor& value, const std::string& where) {
        json_t* entry = json_object_get(object, key);
        if (!entry) return true;
        std::size_t digits = alpha ? 8 : 6;
        if (!json_is_string(entry) || json_string_length(entry) != digits)
            return fail(where, std::string("\"") + key + "\" must be " + (alpha ? "RRGGBBAA" : "RRGGBB"));
        const char* text = json_string_value(entry);
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < digits / 2; ++i) {
            unsigned byte = 0;
            for (int k = 0; k < 2; ++k) {
                char c = text[i * 2 + std::size_t(k)];
                int nibble = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                             : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (nibble < 0) return fail(where, std::string("\"") + key + "\" is not hexadecimal");
                byte = byte * 16 + unsigned(nibble);
            }
            channels[i] = static_cast<float>(byte) / 255.0f;
        }
        value = {channels[0], channels[1], channels[2], alpha ? channels[3] : value.a};
        return true;
    }
    bool array(json_t* object, const char* key, json_t*& value, const std::string& where) {
        value = json_object_get(object, key);
        if (value && !json_is_array(value)) return fail(where, std::string("\"") + key + "\" must be an array");
        return true;
    }
    bool objectMember(json_t* object, const char* key, json_t*& value, const std::string& where) {
        value = json_object_get(object, key);
        if (value && !json_is_object(value)) return fail(where, std::string("\"") + key + "\" must be an object");
        return true;
    }
};

bool nonEmpty(json_t* value) {
    return json_is_array(value) ? json_array_size(value) > 0 : json_is_object(value) && json_object_size(value) > 0;
}

// "4.1.24" -> 4 and 1.
bool parseVersion(const std::string& text, int& major, int& minor) {
    return std::sscanf(text.c_str(), "%d.%d", &major, &minor) == 2;
}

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

bool boolean(JsonReader& reader, json_t* object, const char* key, bool fallback, bool& value, const std::string& where) {
    json_t* entry = json_object_get(object, key);
    if (!entry) {
        value = fallback;
        return true;
    }
    if (!json_is_boolean(entry)) return reader.fail(where, std::string("\"") + key + "\" must be true or false");
    value = json_is_true(entry);
    return true;
}

// --- bones and slots -------------------------------------------------------------------

bool readBones(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* bones = nullptr;
    if (!reader.array(root, "bones", bones, "top level")) return false;
    if (!bones || json_array_size(bones) == 0) return reader.fail("bones", "the skeleton has no bones");
    if (json_array_size(bones) > std::size_t(kSkeletonMaxBones)) return reader.fail("bones", "too many bones");
    std::size_t index;
    json_t* entry;
    json_array_foreach(bones, index, entry) {
        std::string where = "bones[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        BoneData bone;
        std::string parent, inherit;
        if (!reader.string(entry, "name", bone.name, where) || !reader.string(entry, "parent", parent, where) ||
            !reader.string(entry, "transform", inherit, where) ||
            !reader.number(entry, "length", 0, bone.length, where) || !reader.number(entry, "x", 0, bone.x, where) ||
            !reader.number(entry, "y", 0, bone.y, where) || !reader.number(entry, "rotation", 0, bone.rotation, where) ||
            !reader.number(entry, "scaleX", 1, bone.scaleX, where) || !reader.number(entry, "scaleY", 1, bone.scaleY, where) ||
            !reader.number(entry, "shearX", 0, bone.shearX, where) || !reader.number(entry, "shearY", 0, bone.shearY, where))
            return false;
        if (bone.name.empty()) return reader.fail(where, "bone without a name");
        where = "bone \"" + bone.name + "\"";
        if (data.findBone(bone.name) >= 0) return reader.fail(where, "name used twice");
        if (!parent.empty()) {
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) return reader.fail(where, "parent \"" + parent + "\" is not an earlier bone");
        } else if (index > 0) {
            return reader.fail(where, "only the first bone may have no parent");
        }
        bool ok = true;
        bone.inherit = parseInherit(inherit, ok);
        if (!boolean(reader, entry, "skin", false, bone.skinRequired, where)) return false;
        if (!ok) return reader.fail(where, "unknown transform \"" + inherit + "\"");
        bone.length *= reader.scale;
        bone.x *= reader.scale;
        bone.y *= reader.scale;
        data.bones.push_back(std::move(bone));
    }
    return true;
}

bool readSlots(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* slots = nullptr;
    if (!reader.array(root, "slots", slots, "top level")) return false;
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
        if (data.findSlot(slot.name) >= 0) return reader.fail(where, "name used twice");
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) return reader.fail(where, "bone \"" + bone + "\" does not exist");
        if (blend.empty() || blend == "normal") slot.blend = SlotBlend::Normal;
        else if (blend == "additive") slot.blend = SlotBlend::Additive;
        else if (blend == "multiply") slot.blend = SlotBlend::Multiply;
        else if (blend == "screen") slot.blend = SlotBlend::Screen;
        else return reader.fail(where, "unknown blend \"" + blend + "\"");
        if (json_object_get(entry, "dark")) reader.ignore("two-colour tint");
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// --- constraints -------------------------------------------------------------------------


// What every constraint has: name, order, the bones it moves and its target bone.
template <class Constraint>
bool readConstraintCommon(JsonReader& reader, json_t* entry, const SkeletonData& data, Constraint& constraint,
                          std::string& where) {
    float order = 0;
    std::string target;
    json_t* bones = nullptr;
    if (!reader.string(entry, "name", constraint.name, where) || !reader.number(entry, "order", 0, order, where) ||
        !reader.string(entry, "target", target, where) || !reader.array(entry, "bones", bones, where) ||
        !boolean(reader, entry, "skin", false, constraint.skinRequired, where))
        return false;
    if (constraint.name.empty()) return reader.fail(where, "constraint without a name");
    where = "constraint \"" + constraint.name + "\"";
    if (order < 0 || order != std::floor(order)) return reader.fail(where, "\"order\" must be a whole number >= 0");
    constraint.order = static_cast<int>(order);
    constraint.target = data.findBone(target);
    if (constraint.target < 0) return reader.fail(where, "target bone \"" + target + "\" does not exist");
    if (!bones || json_array_size(bones) == 0) return reader.fail(where, "constrains no bones");
    std::size_t index;
    json_t* bone;
    json_array_foreach(bones, index, bone) {
        int found = json_is_string(bone) ? data.findBone(json_string_value(bone)) : -1;
        if (found < 0) return reader.fail(where, "bones[" + std::to_string(index) + "] is not a bone of the skeleton");
        constraint.bones.push_back(found);
    }
    return true;
}

bool readIkConstraints(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* list = nullptr;
    if (!reader.array(root, "ik", list, "top level")) return false;
    std::size_t index;
    json_t* entry;
    json_array_foreach(list, index, entry) {
        std::string where = "ik[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        IkConstraintData ik;
        bool bendPositive = true;
        if (!readConstraintCommon(reader, entry, data, ik, where) || !reader.number(entry, "mix", 1, ik.mix, where) ||
            !reader.number(entry, "softness", 0, ik.softness, where) ||
            !boolean(reader, entry, "bendPositive", true, bendPositive, where) ||
            !boolean(reader, entry, "compress", false, ik.compress, where) ||
            !boolean(reader, entry, "stretch", false, ik.stretch, where) ||
            !boolean(reader, entry, "uniform", false, ik.uniform, where))
            return false;
        if (ik.bones.size() > 2) return reader.fail(where, "IK moves one or two bones");
        for (int bone : ik.bones)
            if (data.bones[std::size_t(bone)].parent < 0) return reader.fail(where, "the root bone cannot be bent by IK");
        if (ik.bones.size() == 2) {
            if (data.bones[std::size_t(ik.bones[1])].parent != ik.bones[0])
                return reader.fail(where, "the second bone must be a child of the first");
        }
        ik.softness *= reader.scale;
        ik.bendDirection = bendPositive ? 1 : -1;
        data.ikConstraints.push_back(std::move(ik));
    }
    return true;
}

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
        for (int bone : t.bones)
            if (bone == t.target) return reader.fail(where, "a bone cannot be its own target");
        t.offsetX *= reader.scale;
        t.offsetY *= reader.scale;
        data.transformConstraints.push_back(std::move(t));
    }
    return true;
}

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
        if (path.positionMode == PathPositionMode::Fixed) path.position *= reader.scale;
        if (path.spacingMode == PathSpacingMode::Length || path.spacingMode == PathSpacingMode::Fixed)
            path.spacing *= reader.scale;
        data.pathConstraints.push_back(std::move(path));
    }
    return true;
}

// --- skins and attachments ---------------------------------------------------------------

bool readFloatArray(JsonReader& reader, json_t* object, const char* key, std::vector<float>& values,
                    const std::string& where) {
    json_t* array = nullptr;
    if (!reader.array(object, key, array, where)) return false;
    if (!array) return reader.fail(where, std::string("missing \"") + key + "\"");
    values.reserve(json_array_size(array));
    std::size_t index;
    json_t* entry;
    json_array_foreach(array, index, entry) {
        double value = json_number_value(entry);
        if (!json_is_number(entry) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
            return reader.fail(where, std::string("\"") + key + "\" holds a value that is not a number");
        values.push_back(static_cast<float>(value));
    }
    return true;
}

// Checks and scales mesh geometry; works out whether it is weighted.
bool readMeshGeometry(JsonReader& reader, const SkeletonData& data, Attachment& mesh, std::vector<float>& raw,
                      const std::string& where) {
    if (mesh.uvs.size() % 2) return reader.fail(where, "odd number of uvs");
    std::size_t vertexCount = mesh.uvs.size() / 2;
    if (vertexCount < 3 || vertexCount > std::size_t(kSkeletonMaxMeshVertices))
        return reader.fail(where, "mesh needs 3 to " + std::to_string(kSkeletonMaxMeshVertices) + " vertices");
    if (raw.size() == mesh.uvs.size()) {
        mesh.weighted = false;
        for (float& v : raw) v *= reader.scale;
        mesh.vertices = std::move(raw);
        return true;
    }
    mesh.weighted = true;
    std::size_t position = 0;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        if (position >= raw.size()) return reader.fail(where, "weighted vertices end early");
        float count = raw[position++];
        if (count < 1 || count > static_cast<float>(data.bones.size()) || count != std::floor(count))
            return reader.fail(where, "vertex " + std::to_string(v) + " has a bad bone count");
        for (int k = 0; k < static_cast<int>(count); ++k) {
            if (position + 4 > raw.size()) return reader.fail(where, "weighted vertices end early");
            float bone = raw[position];
            if (bone < 0 || bone >= static_cast<float>(data.bones.size()) || bone != std::floor(bone))
                return reader.fail(where, "vertex " + std::to_string(v) + " names bone index out of range");
            raw[position + 1] *= reader.scale;
            raw[position + 2] *= reader.scale;
            position += 4;
        }
    }
    if (position != raw.size()) return reader.fail(where, "more weighted vertex data than uvs");
    mesh.vertices = std::move(raw);
    return true;
}

struct PendingLink {
    Skin* skin;
    int slot;
    std::string key;
    Attachment attachment;  // name, path and colour; geometry comes from the parent
    std::string parent;
    std::string parentSkin;
    std::string where;
    bool followsParentKeys = true;  // "timelines": the parent's deform keys move it too
};

bool resolveRegion(JsonReader& reader, const SkeletonData& data, Attachment& attachment, const std::string& where) {
    if (!data.atlas) return true;  // geometry only (inspection of a file without its atlas)
    attachment.region = data.atlas->findRegion(attachment.path);
    if (!attachment.region)
        return reader.fail(where, "region \"" + attachment.path + "\" is not in the atlas " + data.atlas->path);
    return true;
}

bool readAttachment(JsonReader& reader, SkeletonData& data, Skin& skin, int slot, const char* key, json_t* entry,
                    std::vector<PendingLink>& links, const std::string& slotWhere) {
    std::string where = slotWhere + " attachment \"" + std::string(key) + "\"";
    if (!json_is_object(entry)) return reader.fail(where, "must be an object");
    Attachment attachment;
    std::string type = "region";
    attachment.name = key;
    attachment.path = key;  // the image: "path", else "name", else the key
    if (!reader.string(entry, "type", type, where) || !reader.string(entry, "name", attachment.path, where) ||
        !reader.string(entry, "path", attachment.path, where) ||
        !reader.color(entry, "color", true, attachment.color, where))
        return false;
    if (type == "region") {
        attachment.kind = AttachmentKind::Region;
        if (!reader.number(entry, "x", 0, attachment.x, where) || !reader.number(entry, "y", 0, attachment.y, where) ||
            !reader.number(entry, "rotation", 0, attachment.rotation, where) ||
            !reader.number(entry, "scaleX", 1, attachment.scaleX, where) ||
            !reader.number(entry, "scaleY", 1, attachment.scaleY, where) ||
            !reader.number(entry, "width", 0, attachment.width, where) ||
            !reader.number(entry, "height", 0, attachment.height, where))
            return false;
        attachment.x *= reader.scale;
        attachment.y *= reader.scale;
        attachment.width *= reader.scale;
        attachment.height *= reader.scale;
        if (json_t* sequence = json_object_get(entry, "sequence")) {
            // Show the setup frame of a frame sequence: path + zero-padded number.
            float start = 1, setup = 0, digits = 0;
            if (!json_is_object(sequence) || !reader.number(sequence, "start", 1, start, where) ||
                !reader.number(sequence, "setup", 0, setup, where) || !reader.number(sequence, "digits", 0, digits, where))
                return reader.fail(where, "malformed sequence");
            char number[32];
            std::snprintf(number, sizeof number, "%0*d", std::clamp(static_cast<int>(digits), 0, 9),
                          static_cast<int>(start + setup));
            attachment.path += number;
        }
    } else if (type == "mesh" || type == "linkedmesh") {
        attachment.kind = AttachmentKind::Mesh;
        if (type == "linkedmesh") {
            PendingLink link{&skin, slot, key, attachment, {}, {}, where};
            if (!reader.string(entry, "parent", link.parent, where) || !reader.string(entry, "skin", link.parentSkin, where) ||
                !boolean(reader, entry, "timelines", true, link.followsParentKeys, where))
                return false;
            if (link.parent.empty()) return reader.fail(where, "linked mesh without a parent");
            links.push_back(std::move(link));
            return true;
        } else {
            std::vector<float> raw, triangles;
            float hull = 0;
            if (!readFloatArray(reader, entry, "uvs", attachment.uvs, where) ||
                !readFloatArray(reader, entry, "vertices", raw, where) ||
                !readFloatArray(reader, entry, "triangles", triangles, where) ||
                !reader.number(entry, "hull", 0, hull, where) ||
                !readMeshGeometry(reader, data, attachment, raw, where))
                return false;
            if (triangles.size() % 3) return reader.fail(where, "triangle indices are not a multiple of 3");
            for (float index : triangles) {
                if (index < 0 || index >= static_cast<float>(attachment.vertexCount()) || index != std::floor(index))
                    return reader.fail(where, "triangle index out of range");
                attachment.triangles.push_back(static_cast<std::uint16_t>(index));
            }
            attachment.hull = static_cast<int>(hull);
        }
    } else if (type == "clipping") {
        attachment.kind = AttachmentKind::Clipping;
        std::string end;
        float count = 0;
        std::vector<float> raw;
        if (!reader.string(entry, "end", end, where) || !reader.number(entry, "vertexCount", 0, count, where) ||
            !readFloatArray(reader, entry, "vertices", raw, where))
            return false;
        if (!end.empty()) {
            attachment.clipEnd = data.findSlot(end);
            if (attachment.clipEnd < 0) return reader.fail(where, "end slot \"" + end + "\" does not exist");
        }
        if (count < 3 || count > float(kSkeletonMaxMeshVertices) || count != std::floor(count))
            return reader.fail(where, "a clipping polygon needs 3 to " + std::to_string(kSkeletonMaxMeshVertices) + " vertices");
        attachment.polygonVertexCount = static_cast<int>(count);
        // The mesh geometry reader works from uvs: give it the vertex count that way.
        attachment.uvs.assign(std::size_t(count) * 2, 0.0f);
        if (!readMeshGeometry(reader, data, attachment, raw, where)) return false;
        attachment.uvs.clear();
        skin.attachments[{slot, std::string(key)}] = std::move(attachment);
        return true;
    } else if (type == "path") {
        attachment.kind = AttachmentKind::Path;
        float count = 0;
        std::vector<float> raw;
        if (!boolean(reader, entry, "closed", false, attachment.closed, where) ||
            !boolean(reader, entry, "constantSpeed", true, attachment.constantSpeed, where) ||
            !reader.number(entry, "vertexCount", 0, count, where) || !readFloatArray(reader, entry, "vertices", raw, where) ||
            !readFloatArray(reader, entry, "lengths", attachment.curveLengths, where))
            return false;
        if (count < 3 || count > float(kSkeletonMaxMeshVertices) || count != std::floor(count) ||
            static_cast<int>(count) % 3 != 0)
            return reader.fail(where, "a path needs a whole number of knots (3 vertices each)");
        if (attachment.curveLengths.size() != std::size_t(count) / 3)
            return reader.fail(where, "a path needs one length per knot");
        for (float& length : attachment.curveLengths) length *= reader.scale;
        attachment.polygonVertexCount = static_cast<int>(count);
        attachment.uvs.assign(std::size_t(count) * 2, 0.0f);  // the geometry reader counts vertices by uvs
        if (!readMeshGeometry(reader, data, attachment, raw, where)) return false;
        attachment.uvs.clear();
        skin.attachments[{slot, std::string(key)}] = std::move(attachment);
        return true;
    } else {
        reader.ignore(type + " attachments");
        return true;
    }
    if (!resolveRegion(reader, data, attachment, where)) return false;
    skin.attachments[{slot, std::string(key)}] = std::move(attachment);
    return true;
}

bool readSkins(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* skins = json_object_get(root, "skins");
    if (!skins) return true;
    if (!json_is_array(skins)) return reader.fail("skins", "must be an array (files before 3.8 are not supported)");
    std::vector<PendingLink> links;
    std::size_t index;
    json_t* entry;
    json_array_foreach(skins, index, entry) {
        std::string where = "skins[" + std::to_string(index) + "]";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        auto skin = std::make_unique<Skin>();
        if (!reader.string(entry, "name", skin->name, where)) return false;
        if (skin->name.empty()) return reader.fail(where, "skin without a name");
        where = "skin \"" + skin->name + "\"";
        if (data.findSkin(skin->name)) return reader.fail(where, "name used twice");
        // The skin-required bones and constraints this skin turns on.
        auto names = [&](const char* key, std::vector<int>& out, auto find) {
            json_t* list = nullptr;
            if (!reader.array(entry, key, list, where)) return false;
            std::size_t i;
            json_t* item;
            json_array_foreach(list, i, item) {
                int found = json_is_string(item) ? find(json_string_value(item)) : -1;
                if (found < 0) return reader.fail(where, std::string(key) + "[" + std::to_string(i) + "] names nothing in the skeleton");
                out.push_back(found);
            }
            return true;
        };
        auto indexIn = [](const auto& list) { return [&list](const std::string& name) { return indexByName(list, name); }; };
        if (!names("bones", skin->bones, [&](const std::string& name) { return data.findBone(name); }) ||
            !names("ik", skin->ikConstraints, indexIn(data.ikConstraints)) ||
            !names("transform", skin->transformConstraints, indexIn(data.transformConstraints)) ||
            !names("path", skin->pathConstraints, indexIn(data.pathConstraints)))
            return false;
        json_t* attachments = nullptr;
        if (!reader.objectMember(entry, "attachments", attachments, where)) return false;
        const char* slotName;
        json_t* slotEntry;
        json_object_foreach(attachments, slotName, slotEntry) {
            std::string slotWhere = where + " slot \"" + slotName + "\"";
            int slot = data.findSlot(slotName);
            if (slot < 0) return reader.fail(slotWhere, "no such slot");
            if (!json_is_object(slotEntry)) return reader.fail(slotWhere, "must be an object");
            const char* attachmentName;
            json_t* attachmentEntry;
            json_object_foreach(slotEntry, attachmentName, attachmentEntry) {
                if (!readAttachment(reader, data, *skin, slot, attachmentName, attachmentEntry, links, slotWhere))
                    return false;
            }
        }
        data.skins.push_back(std::move(skin));
    }
    // Default skin first, so index 0 is the fallback.
    std::stable_partition(data.skins.begin(), data.skins.end(), [](const auto& skin) { return skin->name == "default"; });
    for (PendingLink& link : links) {
        const Skin* parentSkin = link.parentSkin.empty() ? data.defaultSkin() : data.findSkin(link.parentSkin);
        const Attachment* parent = parentSkin ? parentSkin->find(link.slot, link.parent) : nullptr;
        if (!parent || parent->kind != AttachmentKind::Mesh)
            return reader.fail(link.where, "parent mesh \"" + link.parent + "\" not found");
        Attachment& linked = link.attachment;
        linked.uvs = parent->uvs;
        linked.triangles = parent->triangles;
        linked.weighted = parent->weighted;
        linked.vertices = parent->vertices;
        linked.hull = parent->hull;
        if (link.followsParentKeys) linked.deformParent = parent;
        if (!resolveRegion(reader, data, linked, link.where)) return false;
        link.skin->attachments[{link.slot, link.key}] = std::move(linked);
    }
    return true;
}

// --- animations ------------------------------------------------------------------------

bool readKeyTime(JsonReader& reader, json_t* key, std::vector<float>& times, const std::string& where) {
    float time = 0;
    if (!reader.number(key, "time", 0, time, where)) return false;
    if (time < 0) return reader.fail(where, "negative key time");
    if (!times.empty() && time < times.back()) return reader.fail(where, "key times are not in order");
    times.push_back(time);
    return true;
}

// Keys of a curve timeline; `fields` name the values (empty name = "value").
bool readCurveTimeline(JsonReader& reader, json_t* keys, const std::vector<const char*>& fields,
                       const std::vector<float>& defaults, float valueScale, CurveTimeline& curve,
                       const std::string& where) {
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    const int n = static_cast<int>(fields.size());
    curve.valuesPerKey = n;
    std::vector<float> handles;  // cx1, cy1, cx2, cy2 per value and key
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, curve.times, keyWhere)) return false;
        for (int i = 0; i < n; ++i) {
            float value = 0;
            if (!reader.number(key, fields[std::size_t(i)], defaults[std::size_t(i)], value, keyWhere)) return false;
            curve.values.push_back(value * valueScale);
        }
        json_t* shape = json_object_get(key, "curve");
        if (!shape) {
            curve.curves.push_back(CurveKind::Linear);
        } else if (json_is_string(shape) && std::string(json_string_value(shape)) == "stepped") {
            curve.curves.push_back(CurveKind::Stepped);
        } else if (json_is_array(shape) && json_array_size(shape) == std::size_t(n) * 4) {
            curve.curves.push_back(CurveKind::Bezier);
            for (std::size_t i = 0; i < std::size_t(n) * 4; ++i) {
                json_t* number = json_array_get(shape, i);
                double value = json_number_value(number);
                if (!json_is_number(number) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
                    return reader.fail(keyWhere, "curve holds a value that is not a number");
                handles.push_back(static_cast<float>(value) * (i % 2 ? valueScale : 1.0f));
            }
            continue;
        } else {
            return reader.fail(keyWhere, "curve must be \"stepped\" or " + std::to_string(n * 4) + " numbers");
        }
        handles.insert(handles.end(), std::size_t(n) * 4, 0.0f);
    }
    // Sample each Bezier span (the last key's curve shapes nothing).
    const std::size_t perKey = std::size_t(n) * kBezierSamples * 2;
    curve.bezier.assign(curve.times.size() * perKey, 0.0f);
    for (std::size_t k = 0; k + 1 < curve.times.size(); ++k) {
        if (curve.curves[k] != CurveKind::Bezier) continue;
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            const float* h = &handles[(k * std::size_t(n) + i) * 4];
            float v0 = curve.values[k * std::size_t(n) + i], v1 = curve.values[(k + 1) * std::size_t(n) + i];
            sampleBezier(curve.times[k], v0, h[0], h[1], h[2], h[3], curve.times[k + 1], v1,
                         &curve.bezier[k * perKey + i * kBezierSamples * 2]);
        }
    }
    return true;
}

// Bone timelines by their name in the file: the kind, whether they key x and
// y or one value, the value a key leaves out, and whether the values are lengths.
struct BoneTimelineForm {
    const char* name;
    BoneTimelineKind kind;
    bool twoValues;
    float missingValue;
    bool length;
};
constexpr BoneTimelineForm kBoneTimelineForms[] = {
    {"rotate", BoneTimelineKind::Rotate, false, 0, false},
    {"translate", BoneTimelineKind::Translate, true, 0, true},
    {"translatex", BoneTimelineKind::TranslateX, false, 0, true},
    {"translatey", BoneTimelineKind::TranslateY, false, 0, true},
    {"scale", BoneTimelineKind::Scale, true, 1, false},
    {"scalex", BoneTimelineKind::ScaleX, false, 1, false},
    {"scaley", BoneTimelineKind::ScaleY, false, 1, false},
    {"shear", BoneTimelineKind::Shear, true, 0, false},
    {"shearx", BoneTimelineKind::ShearX, false, 0, false},
    {"sheary", BoneTimelineKind::ShearY, false, 0, false},
};

bool readBoneTimelines(JsonReader& reader, json_t* bones, SkeletonData& data, SkeletonAnimation& animation,
                       const std::string& where) {
    const char* boneName;
    json_t* timelines;
    json_object_foreach(bones, boneName, timelines) {
        std::string boneWhere = where + " bone \"" + boneName + "\"";
        int bone = data.findBone(boneName);
        if (bone < 0) return reader.fail(boneWhere, "no such bone");
        if (!json_is_object(timelines)) return reader.fail(boneWhere, "must be an object");
        const char* kindName;
        json_t* keys;
        json_object_foreach(timelines, kindName, keys) {
            std::string kind = kindName;
            const BoneTimelineForm* form = std::find_if(std::begin(kBoneTimelineForms), std::end(kBoneTimelineForms),
                                                        [&](const BoneTimelineForm& f) { return kind == f.name; });
            if (form == std::end(kBoneTimelineForms)) return reader.fail(boneWhere, "unknown timeline \"" + kind + "\"");
            BoneTimeline timeline;
            timeline.bone = bone;
            timeline.kind = form->kind;
            std::vector<const char*> fields = form->twoValues ? std::vector<const char*>{"x", "y"}
                                                               : std::vector<const char*>{"value"};
            std::vector<float> defaults(fields.size(), form->missingValue);
            float valueScale = form->length ? reader.scale : 1;
            if (!readCurveTimeline(reader, keys, fields, defaults, valueScale, timeline.curve, boneWhere + " " + kind))
                return false;
            animation.duration = std::max(animation.duration, timeline.curve.times.back());
            animation.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// Colour keys: "color" / "light" hex strings turned into channel values.
bool readColorTimeline(JsonReader& reader, json_t* keys, SlotColorKind kind, const char* field,
                       SlotColorTimeline& timeline, const std::string& where) {
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    // Rewrite each key's colour string as numbers, then read it as a curve timeline.
    JsonRoot converted{json_deep_copy(keys)};
    if (!converted.value) return reader.fail(where, "out of memory");
    std::size_t index;
    json_t* key;
    json_array_foreach(converted.value, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (kind == SlotColorKind::Alpha) continue;
        SkeletonColor color;
        bool alpha = kind == SlotColorKind::Rgba;
        if (!json_object_get(key, field)) return reader.fail(keyWhere, std::string("missing \"") + field + "\"");
        if (!reader.color(key, field, alpha, color, keyWhere)) return false;
        json_object_set_new(key, "r", json_real(color.r));
        json_object_set_new(key, "g", json_real(color.g));
        json_object_set_new(key, "b", json_real(color.b));
        json_object_set_new(key, "a", json_real(color.a));
        // Two-colour keys carry curves for the dark channels too: keep the light part.
        json_t* curve = json_object_get(key, "curve");
        std::size_t lightValues = alpha ? 16 : 12;
        if (curve && json_is_array(curve) && json_array_size(curve) > lightValues) {
            json_t* trimmed = json_array();
            for (std::size_t i = 0; i < lightValues; ++i) json_array_append(trimmed, json_array_get(curve, i));
            json_object_set_new(key, "curve", trimmed);
        }
    }
    std::vector<const char*> fields;
    if (kind == SlotColorKind::Rgba) fields = {"r", "g", "b", "a"};
    else if (kind == SlotColorKind::Rgb) fields = {"r", "g", "b"};
    else fields = {"value"};
    std::vector<float> defaults(fields.size(), 1.0f);
    return readCurveTimeline(reader, converted.value, fields, defaults, 1, timeline.curve, where);
}

// Keys naming the slot's attachment; null shows none.
bool readAttachmentTimeline(JsonReader& reader, json_t* keys, int slot, SkeletonAnimation& animation,
                            const std::string& where) {
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    AttachmentTimeline timeline;
    timeline.slot = slot;
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, timeline.times, keyWhere)) return false;
        json_t* name = json_object_get(key, "name");
        if (name && !json_is_string(name) && !json_is_null(name))
            return reader.fail(keyWhere, "\"name\" must be a string or null");
        timeline.names.push_back(json_is_string(name) ? json_string_value(name) : "");
    }
    animation.duration = std::max(animation.duration, timeline.times.back());
    animation.attachments.push_back(std::move(timeline));
    return true;
}

// Slot colour timelines by their name in the file: the channels they key and
// the key field holding the colour. Two-colour keys keep their light colour.
struct SlotColorForm {
    const char* name;
    SlotColorKind kind;
    const char* field;
    bool twoColor;
};
constexpr SlotColorForm kSlotColorForms[] = {
    {"rgba", SlotColorKind::Rgba, "color", false}, {"rgb", SlotColorKind::Rgb, "color", false},
    {"alpha", SlotColorKind::Alpha, "value", false}, {"rgba2", SlotColorKind::Rgba, "light", true},
    {"rgb2", SlotColorKind::Rgb, "light", true},
};

bool readSlotTimelines(JsonReader& reader, json_t* slots, SkeletonData& data, SkeletonAnimation& animation,
                       const std::string& where) {
    const char* slotName;
    json_t* timelines;
    json_object_foreach(slots, slotName, timelines) {
        std::string slotWhere = where + " slot \"" + slotName + "\"";
        int slot = data.findSlot(slotName);
        if (slot < 0) return reader.fail(slotWhere, "no such slot");
        if (!json_is_object(timelines)) return reader.fail(slotWhere, "must be an object");
        const char* kindName;
        json_t* keys;
        json_object_foreach(timelines, kindName, keys) {
            std::string kind = kindName;
            std::string timelineWhere = slotWhere + " " + kind;
            if (kind == "attachment") {
                if (!readAttachmentTimeline(reader, keys, slot, animation, timelineWhere)) return false;
                continue;
            }
            if (kind == "sequence") {
                reader.ignore("sequence keys");
                continue;
            }
            const SlotColorForm* form = std::find_if(std::begin(kSlotColorForms), std::end(kSlotColorForms),
                                                     [&](const SlotColorForm& f) { return kind == f.name; });
            if (form == std::end(kSlotColorForms)) return reader.fail(timelineWhere, "unknown timeline");
            if (form->twoColor) reader.ignore("two-colour tint");
            SlotColorTimeline timeline;
            timeline.slot = slot;
            timeline.kind = form->kind;
            if (!readColorTimeline(reader, keys, form->kind, form->field, timeline, timelineWhere)) return false;
            animation.duration = std::max(animation.duration, timeline.curve.times.back());
            animation.colors.push_back(std::move(timeline));
        }
    }
    return true;
}

bool readDrawOrder(JsonReader& reader, json_t* keys, const SkeletonData& data, SkeletonAnimation& animation,
                   const std::string& where) {
    if (!json_is_array(keys)) return reader.fail(where, "drawOrder must be an array");
    const int slotCount = static_cast<int>(data.slots.size());
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " drawOrder key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, animation.drawOrder.times, keyWhere)) return false;
        std::vector<int> order;
        json_t* offsets = json_object_get(key, "offsets");
        if (offsets) {
            if (!json_is_array(offsets)) return reader.fail(keyWhere, "\"offsets\" must be an array");
            order.assign(std::size_t(slotCount), -1);
            std::vector<bool> moved(std::size_t(slotCount), false);
            std::size_t k;
            json_t* offset;
            json_array_foreach(offsets, k, offset) {
                std::string slotName;
                float amount = 0;
                if (!json_is_object(offset) || !reader.string(offset, "slot", slotName, keyWhere) ||
                    !reader.number(offset, "offset", 0, amount, keyWhere))
                    return reader.fail(keyWhere, "malformed offset");
                int slot = data.findSlot(slotName);
                if (slot < 0) return reader.fail(keyWhere, "no such slot \"" + slotName + "\"");
                long long target = slot + static_cast<long long>(amount);
                if (target < 0 || target >= slotCount || order[std::size_t(target)] >= 0 || moved[std::size_t(slot)])
                    return reader.fail(keyWhere, "offset of slot \"" + slotName + "\" is out of range or collides");
                order[std::size_t(target)] = slot;
                moved[std::size_t(slot)] = true;
            }
            int next = 0;  // unlisted slots fill the free places in setup order
            for (int slot = 0; slot < slotCount; ++slot) {
                if (moved[std::size_t(slot)]) continue;
                while (order[std::size_t(next)] >= 0) ++next;
                order[std::size_t(next)] = slot;
            }
        }
        animation.drawOrder.orders.push_back(std::move(order));
    }
    if (!animation.drawOrder.times.empty())
        animation.duration = std::max(animation.duration, animation.drawOrder.times.back());
    return true;
}

bool readIkTimelines(JsonReader& reader, json_t* timelines, SkeletonData& data, SkeletonAnimation& animation,
                     const std::string& where) {
    const char* name;
    json_t* keys;
    json_object_foreach(timelines, name, keys) {
        std::string timelineWhere = where + " ik \"" + name + "\"";
        IkTimeline timeline;
        timeline.constraint = indexByName(data.ikConstraints, name);
        if (timeline.constraint < 0) return reader.fail(timelineWhere, "no such IK constraint");
        // Softness is a length; the curve reader scales both values alike, so
        // read it unscaled and scale the softness after.
        if (!readCurveTimeline(reader, keys, {"mix", "softness"}, {1, 0}, 1, timeline.curve, timelineWhere))
            return false;
        for (std::size_t k = 0; k < timeline.curve.times.size(); ++k) {
            timeline.curve.values[k * 2 + 1] *= reader.scale;
            for (int i = 0; i < kBezierSamples; ++i)
                timeline.curve.bezier[(k * 2 + 1) * kBezierSamples * 2 + std::size_t(i) * 2 + 1] *= reader.scale;
            json_t* key = json_array_get(keys, k);
            bool bendPositive = true, compress = false, stretch = false;
            if (!boolean(reader, key, "bendPositive", true, bendPositive, timelineWhere) ||
                !boolean(reader, key, "compress", false, compress, timelineWhere) ||
                !boolean(reader, key, "stretch", false, stretch, timelineWhere))
                return false;
            timeline.bendDirections.push_back(bendPositive ? 1 : -1);
            timeline.compress.push_back(compress);
            timeline.stretch.push_back(stretch);
        }
        animation.duration = std::max(animation.duration, timeline.curve.times.back());
        animation.ik.push_back(std::move(timeline));
    }
    return true;
}

bool readTransformTimelines(JsonReader& reader, json_t* timelines, SkeletonData& data, SkeletonAnimation& animation,
                            const std::string& where) {
    const char* name;
    json_t* keys;
    json_object_foreach(timelines, name, keys) {
        std::string timelineWhere = where + " transform \"" + name + "\"";
        TransformTimeline timeline;
        timeline.constraint = indexByName(data.transformConstraints, name);
        if (timeline.constraint < 0) return reader.fail(timelineWhere, "no such transform constraint");
        // mixY and mixScaleY default to the key's mixX and mixScaleX: fill them in first.
        JsonRoot filled{json_deep_copy(keys)};
        if (!filled.value) return reader.fail(timelineWhere, "out of memory");
        std::size_t index;
        json_t* key;
        json_array_foreach(filled.value, index, key) {
            if (!json_is_object(key)) continue;  // the curve reader names the fault
            for (auto [from, to] : {std::pair{"mixX", "mixY"}, std::pair{"mixScaleX", "mixScaleY"}})
                if (!json_object_get(key, to))
                    if (json_t* value = json_object_get(key, from)) json_object_set(key, to, value);
        }
        if (!readCurveTimeline(reader, filled.value, {"mixRotate", "mixX", "mixY", "mixScaleX", "mixScaleY", "mixShearY"},
                               {1, 1, 1, 1, 1, 1}, 1, timeline.curve, timelineWhere))
            return false;
        animation.duration = std::max(animation.duration, timeline.curve.times.back());
        animation.transforms.push_back(std::move(timeline));
    }
    return true;
}

bool readPathTimelines(JsonReader& reader, json_t* timelines, SkeletonData& data, SkeletonAnimation& animation,
                       const std::string& where) {
    const char* name;
    json_t* kinds;
    json_object_foreach(timelines, name, kinds) {
        std::string constraintWhere = where + " path \"" + name + "\"";
        const int constraint = indexByName(data.pathConstraints, name);
        if (constraint < 0) return reader.fail(constraintWhere, "no such path constraint");
        const PathConstraintData& found = data.pathConstraints[std::size_t(constraint)];
        if (!json_is_object(kinds)) return reader.fail(constraintWhere, "must be an object");
        const char* kindName;
        json_t* keys;
        json_object_foreach(kinds, kindName, keys) {
            std::string kind = kindName, timelineWhere = constraintWhere + " " + kind;
            PathTimeline timeline;
            timeline.constraint = constraint;
            bool ok = false;
            if (kind == "position" || kind == "spacing") {
                timeline.kind = kind == "position" ? PathTimelineKind::Position : PathTimelineKind::Spacing;
                // Lengths when the constraint's own value is one.
                bool length = kind == "position" ? found.positionMode == PathPositionMode::Fixed
                                                 : found.spacingMode == PathSpacingMode::Length ||
                                                       found.spacingMode == PathSpacingMode::Fixed;
                ok = readCurveTimeline(reader, keys, {"value"}, {0}, length ? reader.scale : 1, timeline.curve, timelineWhere);
            } else if (kind == "mix") {
                timeline.kind = PathTimelineKind::Mix;
                JsonRoot filled{json_deep_copy(keys)};  // mixY defaults to the key's mixX
                if (!filled.value) return reader.fail(timelineWhere, "out of memory");
                std::size_t index;
                json_t* key;
                json_array_foreach(filled.value, index, key) {
                    if (json_is_object(key) && !json_object_get(key, "mixY"))
                        if (json_t* mixX = json_object_get(key, "mixX")) json_object_set(key, "mixY", mixX);
                }
                ok = readCurveTimeline(reader, filled.value, {"mixRotate", "mixX", "mixY"}, {1, 1, 1}, 1, timeline.curve,
                                       timelineWhere);
            } else {
                return reader.fail(timelineWhere, "unknown timeline");
            }
            if (!ok) return false;
            animation.duration = std::max(animation.duration, timeline.curve.times.back());
            animation.paths.push_back(std::move(timeline));
        }
    }
    return true;
}

// Numbers a deform key holds for a mesh: 2 per vertex, or 2 per weight entry.
std::size_t deformLength(const Attachment& mesh) {
    if (!mesh.weighted) return mesh.vertices.size();
    std::size_t entries = 0;
    for (std::size_t position = 0; position < mesh.vertices.size();) {
        std::size_t influences = static_cast<std::size_t>(mesh.vertices[position]);
        entries += influences;
        position += 1 + influences * 4;
    }
    return entries * 2;
}

bool readDeformKeys(JsonReader& reader, json_t* keys, const Attachment& mesh, DeformTimeline& timeline,
                    const std::string& where) {
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    const std::size_t length = deformLength(mesh);
    std::vector<float> handles;  // cx1, cy1, cx2, cy2 per key
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, timeline.times, keyWhere)) return false;
        float offset = 0;
        if (!reader.number(key, "offset", 0, offset, keyWhere)) return false;
        std::vector<float> values(length, 0.0f);
        if (json_object_get(key, "vertices")) {
            std::vector<float> given;
            if (!readFloatArray(reader, key, "vertices", given, keyWhere)) return false;
            if (offset < 0 || offset != std::floor(offset) || std::size_t(offset) + given.size() > length)
                return reader.fail(keyWhere, "vertices at offset " + std::to_string(int(offset)) +
                                                 " do not fit the mesh's " + std::to_string(length) + " numbers");
            for (std::size_t i = 0; i < given.size(); ++i) values[std::size_t(offset) + i] = given[i] * reader.scale;
        }
        if (!mesh.weighted)
            for (std::size_t i = 0; i < length; ++i) values[i] += mesh.vertices[i];
        timeline.vertices.push_back(std::move(values));
        json_t* shape = json_object_get(key, "curve");
        if (!shape) {
            timeline.curves.push_back(CurveKind::Linear);
        } else if (json_is_string(shape) && std::string(json_string_value(shape)) == "stepped") {
            timeline.curves.push_back(CurveKind::Stepped);
        } else if (json_is_array(shape) && json_array_size(shape) == 4) {
            timeline.curves.push_back(CurveKind::Bezier);
            for (std::size_t i = 0; i < 4; ++i) {
                json_t* number = json_array_get(shape, i);
                double value = json_number_value(number);
                if (!json_is_number(number) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
                    return reader.fail(keyWhere, "curve holds a value that is not a number");
                handles.push_back(static_cast<float>(value));
            }
            continue;
        } else {
            return reader.fail(keyWhere, "curve must be \"stepped\" or 4 numbers");
        }
        handles.insert(handles.end(), 4, 0.0f);
    }
    // The fraction from one key to the next: 0 at the key, 1 at the next.
    timeline.bezier.assign(timeline.times.size() * kBezierSamples * 2, 0.0f);
    for (std::size_t k = 0; k + 1 < timeline.times.size(); ++k) {
        if (timeline.curves[k] != CurveKind::Bezier) continue;
        const float* h = &handles[k * 4];
        sampleBezier(timeline.times[k], 0, h[0], h[1], h[2], h[3], timeline.times[k + 1], 1,
                     &timeline.bezier[k * kBezierSamples * 2]);
    }
    return true;
}

// attachments -> skin -> slot -> attachment -> deform keys.
bool readDeformTimelines(JsonReader& reader, json_t* skins, const SkeletonData& data, SkeletonAnimation& animation,
                         const std::string& where) {
    const char* skinName;
    json_t* slots;
    json_object_foreach(skins, skinName, slots) {
        std::string skinWhere = where + " skin \"" + skinName + "\"";
        const Skin* skin = data.findSkin(skinName);
        if (!skin) return reader.fail(skinWhere, "no such skin");
        if (!json_is_object(slots)) return reader.fail(skinWhere, "must be an object");
        const char* slotName;
        json_t* attachments;
        json_object_foreach(slots, slotName, attachments) {
            std::string slotWhere = skinWhere + " slot \"" + slotName + "\"";
            int slot = data.findSlot(slotName);
            if (slot < 0) return reader.fail(slotWhere, "no such slot");
            if (!json_is_object(attachments)) return reader.fail(slotWhere, "must be an object");
            const char* attachmentName;
            json_t* timelines;
            json_object_foreach(attachments, attachmentName, timelines) {
                std::string attachmentWhere = slotWhere + " attachment \"" + attachmentName + "\"";
                if (!json_is_object(timelines)) return reader.fail(attachmentWhere, "must be an object");
                if (json_object_get(timelines, "sequence")) reader.ignore("sequence keys");
                json_t* keys = json_object_get(timelines, "deform");
                if (!keys) continue;
                const Attachment* mesh = skin->find(slot, attachmentName);
                if (!mesh) return reader.fail(attachmentWhere, "no such attachment in the skin");
                if (mesh->kind != AttachmentKind::Mesh) return reader.fail(attachmentWhere, "only meshes deform");
                DeformTimeline timeline;
                timeline.slot = slot;
                timeline.attachment = mesh;
                if (!readDeformKeys(reader, keys, *mesh, timeline, attachmentWhere + " deform")) return false;
                animation.duration = std::max(animation.duration, timeline.times.back());
                animation.deforms.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

// The values an event definition or key gives; absent ones keep `event`'s.
bool readEventValues(JsonReader& reader, json_t* object, SkeletonEvent& event, const std::string& where) {
    float intValue = static_cast<float>(event.intValue);
    if (!reader.number(object, "int", intValue, intValue, where) ||
        !reader.number(object, "float", event.floatValue, event.floatValue, where) ||
        !reader.string(object, "string", event.stringValue, where) ||
        !reader.string(object, "audio", event.audioPath, where) ||
        !reader.number(object, "volume", event.volume, event.volume, where) ||
        !reader.number(object, "balance", event.balance, event.balance, where))
        return false;
    if (intValue != std::floor(intValue)) return reader.fail(where, "\"int\" must be a whole number");
    event.intValue = static_cast<int>(intValue);
    return true;
}

bool readEventDefinitions(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* events = nullptr;
    if (!reader.objectMember(root, "events", events, "top level")) return false;
    const char* name;
    json_t* entry;
    json_object_foreach(events, name, entry) {
        std::string where = "event \"" + std::string(name) + "\"";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        SkeletonEvent event;
        event.name = name;
        if (!readEventValues(reader, entry, event, where)) return false;
        data.events.push_back(std::move(event));
    }
    return true;
}

bool readEventKeys(JsonReader& reader, json_t* keys, const SkeletonData& data, SkeletonAnimation& animation,
                   const std::string& where) {
    if (!json_is_array(keys)) return reader.fail(where, "events must be an array");
    std::vector<float> times;
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " events key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, times, keyWhere)) return false;
        std::string name;
        if (!reader.string(key, "name", name, keyWhere)) return false;
        const SkeletonEvent* definition = data.findEvent(name);
        if (!definition) return reader.fail(keyWhere, "no event \"" + name + "\" is defined");
        SkeletonEvent event = *definition;
        event.time = times.back();
        if (!readEventValues(reader, key, event, keyWhere)) return false;
        animation.events.push_back(std::move(event));
    }
    if (!times.empty()) animation.duration = std::max(animation.duration, times.back());
    return true;
}

bool readAnimations(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* animations = nullptr;
    if (!reader.objectMember(root, "animations", animations, "top level")) return false;
    const char* name;
    json_t* entry;
    json_object_foreach(animations, name, entry) {
        std::string where = "animation \"" + std::string(name) + "\"";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        SkeletonAnimation animation;
        animation.name = name;
        json_t* bones = nullptr;
        json_t* slots = nullptr;
        if (!reader.objectMember(entry, "bones", bones, where) || !reader.objectMember(entry, "slots", slots, where))
            return false;
        if (bones && !readBoneTimelines(reader, bones, data, animation, where)) return false;
        if (slots && !readSlotTimelines(reader, slots, data, animation, where)) return false;
        if (json_t* drawOrder = json_object_get(entry, "drawOrder"))
            if (!readDrawOrder(reader, drawOrder, data, animation, where)) return false;
        json_t* ik = nullptr;
        json_t* transforms = nullptr;
        if (!reader.objectMember(entry, "ik", ik, where) || !reader.objectMember(entry, "transform", transforms, where))
            return false;
        if (ik && !readIkTimelines(reader, ik, data, animation, where)) return false;
        if (transforms && !readTransformTimelines(reader, transforms, data, animation, where)) return false;
        json_t* paths = nullptr;
        if (!reader.objectMember(entry, "path", paths, where)) return false;
        if (paths && !readPathTimelines(reader, paths, data, animation, where)) return false;
        if (json_t* physics = json_object_get(entry, "physics"); physics && nonEmpty(physics)) reader.ignore("physics keys");
        json_t* deforms = nullptr;
        if (!reader.objectMember(entry, "attachments", deforms, where)) return false;
        if (deforms && !readDeformTimelines(reader, deforms, data, animation, where)) return false;
        if (json_t* events = json_object_get(entry, "events"))
            if (!readEventKeys(reader, events, data, animation, where)) return false;
        data.animations.push_back(std::move(animation));
    }
    return true;
}

// Every name the file gives, against the limit; false names the first too long.
bool checkNameLengths(JsonReader& reader, const SkeletonData& data) {
    auto check = [&](const char* what, const std::string& name) {
        if (name.size() <= kSkeletonMaxNameBytes) return true;
        return reader.fail(std::string(what) + " \"" + name.substr(0, 32) + "…\"",
                           "name is longer than " + std::to_string(kSkeletonMaxNameBytes) + " bytes");
    };
    for (const BoneData& bone : data.bones) if (!check("bone", bone.name)) return false;
    for (const SlotData& slot : data.slots) if (!check("slot", slot.name) || !check("slot", slot.attachment)) return false;
    for (const IkConstraintData& ik : data.ikConstraints) if (!check("constraint", ik.name)) return false;
    for (const TransformConstraintData& t : data.transformConstraints) if (!check("constraint", t.name)) return false;
    for (const PathConstraintData& path : data.pathConstraints) if (!check("constraint", path.name)) return false;
    for (const SkeletonEvent& event : data.events) if (!check("event", event.name)) return false;
    for (const SkeletonAnimation& animation : data.animations) if (!check("animation", animation.name)) return false;
    for (const auto& skin : data.skins) {
        if (!check("skin", skin->name)) return false;
        for (const auto& [key, attachment] : skin->attachments)
            if (!check("attachment", key.second) || !check("attachment", attachment.path)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SkeletonData> readSkeletonJson(std::string_view bytes, const std::string& assetPath,
                                               std::shared_ptr<const Atlas> atlas, float scale, std::string& error) {
    if (bytes.size() > kSkeletonMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kSkeletonMaxFileBytes >> 20) + " MiB";
        return nullptr;
    }
    json_error_t jsonError;
    JsonRoot root{json_loadb(bytes.data(), bytes.size(), JSON_REJECT_DUPLICATES, &jsonError)};
    if (!root.value) {
        error = assetPath + ": line " + std::to_string(jsonError.line) + ": " + jsonError.text;
        return nullptr;
    }
    if (!std::isfinite(scale) || scale < 0 || scale > 1000) {
        error = assetPath + ": scale " + std::to_string(scale) + " is out of range";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->path = assetPath;
    data->atlas = std::move(atlas);
    data->scale = scale == 0 ? 1 : scale;
    JsonReader reader{assetPath, data->scale, {}, {}};
    auto failed = [&]() {
        error = reader.error;
        return nullptr;
    };
    if (!json_is_object(root.value)) return reader.fail("top level", "must be an object"), failed();
    json_t* skeleton = json_object_get(root.value, "skeleton");
    if (!json_is_object(skeleton)) return reader.fail("top level", "no \"skeleton\" object"), failed();
    if (!reader.string(skeleton, "spine", data->version, "skeleton")) return failed();
    int major = 0, minor = 0;
    if (!parseVersion(data->version, major, minor))
        return reader.fail("skeleton", "no editor version (\"spine\": \"4.1.x\" expected)"), failed();
    if (major != 4 || minor > 1)
        return reader.fail("skeleton", "version " + data->version + " is not supported (4.0 and 4.1 are)"), failed();
    if (!reader.number(skeleton, "x", 0, data->x, "skeleton") || !reader.number(skeleton, "y", 0, data->y, "skeleton") ||
        !reader.number(skeleton, "width", 0, data->width, "skeleton") ||
        !reader.number(skeleton, "height", 0, data->height, "skeleton"))
        return failed();
    data->x *= data->scale;
    data->y *= data->scale;
    data->width *= data->scale;
    data->height *= data->scale;
    if (!readBones(reader, root.value, *data) || !readSlots(reader, root.value, *data)) return failed();
    if (!readIkConstraints(reader, root.value, *data) || !readTransformConstraints(reader, root.value, *data) ||
        !readPathConstraints(reader, root.value, *data))
        return failed();
    if (!readSkins(reader, root.value, *data) || !readEventDefinitions(reader, root.value, *data) ||
        !readAnimations(reader, root.value, *data) || !checkNameLengths(reader, *data))
        return failed();
    if (!reader.ignored.empty()) {
        std::string list;
        for (const std::string& feature : reader.ignored) list += (list.empty() ? "" : ", ") + feature;
        ENG_LOG_WARN("%s: ignored: %s", assetPath.c_str(), list.c_str());
    }
    return data;
}

std::unique_ptr<SkeletonData> loadSkeletonJson(const std::string& assetPath, std::shared_ptr<const Atlas> atlas,
                                               float scale, std::string& error) {
    std::string bytes;
    if (!FileSystem::instance().readAsset(assetPath, bytes, &error)) return nullptr;
    return readSkeletonJson(bytes, assetPath, std::move(atlas), scale, error);
}

}  // namespace eng
