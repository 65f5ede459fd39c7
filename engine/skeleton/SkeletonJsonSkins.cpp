// Reading skeleton JSON: skins and their attachments, linked meshes last.
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng::skeleton_json {
namespace {

// Checks and scales mesh geometry; works out whether it is weighted.
bool readMeshGeometry(JsonReader& reader, const SkeletonData& data, Attachment& mesh, std::vector<float>& raw,
                      const std::string& where) {
    // A uv is a pair of floats, so the vertex count is half the array: 8 floats mean 4 vertices.
    // Everything below, including the choice between plain and weighted data, rests on this count.
    if (mesh.uvs.size() % 2) return reader.fail(where, "odd number of uvs");
    std::size_t vertexCount = mesh.uvs.size() / 2;
    if (vertexCount < 3 || vertexCount > std::size_t(kSkeletonMaxMeshVertices))
        return reader.fail(where, "mesh needs 3 to " + std::to_string(kSkeletonMaxMeshVertices) + " vertices");
    // The two layouts are told apart by length alone. Plain data holds x and y per vertex, exactly
    // as many floats as the uvs. Weighted data holds at least five per vertex, a bone count and
    // one group of four, so well-formed data of one kind cannot match the length of the other: 4
    // vertices give 8 floats plain, but 20 or more weighted.
    if (raw.size() == mesh.uvs.size()) {
        mesh.weighted = false;
        for (float& v : raw) v *= reader.scale;
        mesh.vertices = std::move(raw);
        return true;
    }
    mesh.weighted = true;
    // The cursor steps through records of varying length: a bone count, then four floats per bone,
    // namely index, x, y and weight. A vertex bound to two bones takes 1 + 2 * 4 = 9 floats.
    std::size_t position = 0;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        if (position >= raw.size()) return reader.fail(where, "weighted vertices end early");
        float count = raw[position++];
        // Counts share the float array with coordinates, so a value that is fractional, below 1 or
        // above the number of bones is refused before it sets the length of the inner loop.
        if (count < 1 || count > static_cast<float>(data.bones.size()) || count != std::floor(count))
            return reader.fail(where, "vertex " + std::to_string(v) + " has a bad bone count");
        for (int k = 0; k < static_cast<int>(count); ++k) {
            // The whole group of four must fit before its parts are touched; ending exactly at the
            // end of the array is allowed.
            if (position + 4 > raw.size()) return reader.fail(where, "weighted vertices end early");
            float bone = raw[position];
            if (bone < 0 || bone >= static_cast<float>(data.bones.size()) || bone != std::floor(bone))
                return reader.fail(where, "vertex " + std::to_string(v) + " names bone index out of range");
            // The offsets from the bone are lengths and take the scale. The index before them and
            // the weight after them must stay as they are.
            raw[position + 1] *= reader.scale;
            raw[position + 2] *= reader.scale;
            position += 4;
        }
    }
    // Floats left over after the last vertex mean that the uvs and the vertices disagree on how
    // many vertices there are, so the mesh is refused.
    if (position != raw.size()) return reader.fail(where, "more weighted vertex data than uvs");
    mesh.vertices = std::move(raw);
    return true;
}

// A linked mesh set aside until all skins are read, because its parent may stand later in the file
// or in another skin. The skin pointer is not owning; it stays valid while the list of skins grows
// or is reordered, since each Skin has its own heap allocation and only the owning pointers move.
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

// The optional "sequence" of a region or mesh: count (required), start,
// digits, setup.
bool readSequence(JsonReader& reader, json_t* entry, Attachment& attachment, const std::string& where) {
    json_t* sequence = json_object_get(entry, "sequence");
    if (!sequence) return true;
    float count = 0, start = 1, digits = 0, setup = 0;
    if (!json_is_object(sequence) || !json_object_get(sequence, "count") ||
        !reader.number(sequence, "count", 0, count, where) || !reader.number(sequence, "start", 1, start, where) ||
        !reader.number(sequence, "digits", 0, digits, where) || !reader.number(sequence, "setup", 0, setup, where))
        return reader.fail(where, "malformed sequence (it needs a count)");
    auto whole = [](float value, float low, float high) { return value >= low && value <= high && value == std::floor(value); };
    // The setup value is an index into the frames, so its limit depends on the count: with 4
    // frames it may be 0 to 3. The count is tested first, and the range tests also come before the
    // casts to int below.
    if (!whole(count, 1, kSkeletonMaxSequenceFrames) || !whole(start, 0, 1e6f) || !whole(digits, 0, 9) ||
        !whole(setup, 0, count - 1))
        return reader.fail(where, "sequence count, start, digits or setup out of range");
    // The list of regions starts out empty; resolveRegion fills it once the image path is final.
    attachment.sequence = AttachmentSequence{int(count), int(start), int(digits), int(setup), {}};
    return true;
}

// Turns the image path into atlas regions, for attachments read directly and for linked meshes
// completed at the end of readSkins. The atlas hands out pointers that are stored here without
// ownership, so it has to outlive the attachments.
bool resolveRegion(JsonReader& reader, const SkeletonData& data, Attachment& attachment, const std::string& where) {
    if (!data.atlas) return true;  // geometry only (inspection of a file without its atlas)
    if (AttachmentSequence* sequence = attachment.sequence ? &*attachment.sequence : nullptr) {
        // Every frame: the path with the frame's number, zero-padded.
        sequence->regions.clear();
        for (int frame = 0; frame < sequence->count; ++frame) {
            char number[32];
            // The star takes the minimum width from digits. With path "run_", start 1 and digits
            // 2, the third frame looks for "run_03"; with digits 0 it looks for "run_3".
            std::snprintf(number, sizeof number, "%0*d", sequence->digits, sequence->start + frame);
            const AtlasRegion* region = data.atlas->findRegion(attachment.path + number);
            if (!region)
                return reader.fail(where, "region \"" + attachment.path + number + "\" (sequence frame " +
                                              std::to_string(frame) + ") is not in the atlas " + data.atlas->path);
            sequence->regions.push_back(region);
        }
        // The attachment's own region is that of the setup frame. The index is within the list
        // because readSequence limited it to count - 1 and the loop added one region per frame.
        attachment.region = sequence->regions[std::size_t(sequence->setup)];
        return true;
    }
    attachment.region = data.atlas->findRegion(attachment.path);
    if (!attachment.region)
        return reader.fail(where, "region \"" + attachment.path + "\" is not in the atlas " + data.atlas->path);
    return true;
}

// Reads one attachment and files it in the skin under its slot index and key. Regions and plain
// meshes run to the bottom, where the image is looked up. Clipping shapes, bounding boxes and
// paths have no image, so they store themselves and return early. Linked meshes go to the pending
// list instead of the skin, and an unknown type is reported as ignored without failing the load.
bool readAttachment(JsonReader& reader, SkeletonData& data, Skin& skin, int slot, const char* key, json_t* entry,
                    std::vector<PendingLink>& links, const std::string& slotWhere) {
    std::string where = slotWhere + " attachment \"" + std::string(key) + "\"";
    if (!json_is_object(entry)) return reader.fail(where, "must be an object");
    Attachment attachment;
    std::string type = "region";
    attachment.name = key;
    attachment.path = key;  // the image: "path", else "name", else the key
    // Both "name" and "path" write to the same string, so their order gives "path" the last word.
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
        // Position and size are lengths and follow the reader's scale; rotation and the two scale
        // factors do not depend on units.
        attachment.x *= reader.scale;
        attachment.y *= reader.scale;
        attachment.width *= reader.scale;
        attachment.height *= reader.scale;
        if (!readSequence(reader, entry, attachment, where)) return false;
    } else if (type == "mesh" || type == "linkedmesh") {
        attachment.kind = AttachmentKind::Mesh;
        if (!readSequence(reader, entry, attachment, where)) return false;
        if (type == "linkedmesh") {
            // The attachment is copied at this point, when its path, colour and sequence are
            // already set. Those stay the link's own, while readSkins fills in the geometry later.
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
            // Indices arrive as floats. Each must be whole and below the vertex count before it is
            // narrowed to 16 bits, which is why the geometry is read first.
            for (float index : triangles) {
                if (index < 0 || index >= static_cast<float>(attachment.vertexCount()) || index != std::floor(index))
                    return reader.fail(where, "triangle index out of range");
                attachment.triangles.push_back(static_cast<std::uint16_t>(index));
            }
            attachment.hull = static_cast<int>(hull);
        }
    } else if (type == "clipping" || type == "boundingbox") {
        attachment.kind = type == "clipping" ? AttachmentKind::Clipping : AttachmentKind::BoundingBox;
        std::string end;
        float count = 0;
        std::vector<float> raw;
        if (!reader.string(entry, "end", end, where) || !reader.number(entry, "vertexCount", 0, count, where) ||
            !readFloatArray(reader, entry, "vertices", raw, where))
            return false;
        // Only a clipping shape uses the end slot; for a bounding box the name is read but has no
        // effect. A clipping shape without one keeps the default clipEnd.
        if (!end.empty() && attachment.kind == AttachmentKind::Clipping) {
            attachment.clipEnd = data.findSlot(end);
            if (attachment.clipEnd < 0) return reader.fail(where, "end slot \"" + end + "\" does not exist");
        }
        // The count is checked before it is cast and used to size an array.
        if (count < 3 || count > float(kSkeletonMaxMeshVertices) || count != std::floor(count))
            return reader.fail(where, "a " + type + " polygon needs 3 to " + std::to_string(kSkeletonMaxMeshVertices) + " vertices");
        attachment.polygonVertexCount = static_cast<int>(count);
        // The mesh geometry reader works from uvs: give it the vertex count that way.
        attachment.uvs.assign(std::size_t(count) * 2, 0.0f);
        if (!readMeshGeometry(reader, data, attachment, raw, where)) return false;
        // The zeros only carried the vertex count into readMeshGeometry; polygonVertexCount keeps
        // it from here on.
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
        // A knot is three vertices, so 12 vertices make 4 knots, and the lengths array must then
        // hold 4 entries.
        if (count < 3 || count > float(kSkeletonMaxMeshVertices) || count != std::floor(count) ||
            static_cast<int>(count) % 3 != 0)
            return reader.fail(where, "a path needs a whole number of knots (3 vertices each)");
        if (attachment.curveLengths.size() != std::size_t(count) / 3)
            return reader.fail(where, "a path needs one length per knot");
        // Curve lengths are distances along the path, so they must be scaled together with its
        // vertices.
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

}  // namespace

// Works in two passes: the first reads every skin and collects the linked meshes, the second gives
// these their parent's geometry. It stops at the first error, leaving the skins finished so far in
// data. The skeleton's bones, slots and constraints must already be loaded, since skins refer to
// them by name and store indices.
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
        // The skin being read joins the list only at the end of its turn, so a match here is an
        // earlier skin with the same name.
        if (data.findSkin(skin->name)) return reader.fail(where, "name used twice");
        // The skin-required bones and constraints this skin turns on.
        auto names = [&](const char* key, std::vector<int>& out, auto find) {
            json_t* list = nullptr;
            if (!reader.array(entry, key, list, where)) return false;
            std::size_t i;
            json_t* item;
            json_array_foreach(list, i, item) {
                // An entry that is not a string becomes -1 and so takes the same error path as an
                // unknown name.
                int found = json_is_string(item) ? find(json_string_value(item)) : -1;
                if (found < 0) return reader.fail(where, std::string(key) + "[" + std::to_string(i) + "] names nothing in the skeleton");
                out.push_back(found);
            }
            return true;
        };
        // Builds a lookup bound to one constraint list, so that a single helper can serve all
        // three kinds. It holds the list by reference and is used up within the call below.
        auto indexIn = [](const auto& list) {
            return [&list](const std::string& name) { return indexByName(list, name); };
        };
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
            // Attachments are keyed by slot index, not name, so the name is resolved once here for
            // all the entries under it.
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
    // Each link is stored in its skin as soon as it is complete, so a linked mesh can serve as the
    // parent of one that comes later in this list.
    for (PendingLink& link : links) {
        // Without a "skin" entry the parent is sought in the default skin. In either case it is
        // looked up under the link's own slot.
        const Skin* parentSkin = link.parentSkin.empty() ? data.defaultSkin() : data.findSkin(link.parentSkin);
        const Attachment* parent = parentSkin ? parentSkin->find(link.slot, link.parent) : nullptr;
        if (!parent || parent->kind != AttachmentKind::Mesh)
            return reader.fail(link.where, "parent mesh \"" + link.parent + "\" not found");
        Attachment& linked = link.attachment;
        // The geometry is copied, not shared, so the linked mesh has its own arrays.
        linked.uvs = parent->uvs;
        linked.triangles = parent->triangles;
        linked.weighted = parent->weighted;
        linked.vertices = parent->vertices;
        linked.hull = parent->hull;
        // This keeps the address of the parent's entry inside its skin, so that entry must stay in
        // place for as long as the linked mesh is used.
        if (link.followsParentKeys) linked.deformParent = parent;
        // The lookup uses the link's own path, which lets it show another picture on the parent's
        // shape.
        if (!resolveRegion(reader, data, linked, link.where)) return false;
        link.skin->attachments[{link.slot, link.key}] = std::move(linked);
    }
    return true;
}

}  // namespace eng::skeleton_json
