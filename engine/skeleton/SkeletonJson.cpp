// The entry point: the top level and editor version, then each section in turn, then the name limits.
#include "engine/skeleton/SkeletonJson.h"

#include <jansson.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng {
namespace {

using namespace skeleton_json;

// "4.1.24" -> 4 and 1.
bool parseVersion(const std::string& text, int& major, int& minor) {
    // Takes the first two numbers and leaves the rest unread, so "4.1.24" and "4.1" both give 4
    // and 1. A lone "4" fills one value and fails.
    return std::sscanf(text.c_str(), "%d.%d", &major, &minor) == 2;
}

// Every name the file gives, against the limit; false names the first too long.
bool checkNameLengths(JsonReader& reader, const SkeletonData& data) {
    // The limit counts bytes, not characters, so a name in a multi-byte script reaches it sooner.
    auto check = [&](const char* what, const std::string& name) {
        if (name.size() <= kSkeletonMaxNameBytes) return true;
        // Quotes the first 32 bytes only, which keeps the message short however long the name is.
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
    // An attachment brings two strings, the map key that slots and timelines look up and the atlas
    // path. They can differ, so both are measured.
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
    // Measured before parsing, so an oversized file never costs a JSON tree. The shift turns bytes
    // into MiB: 64u << 20 prints as 64.
    if (bytes.size() > kSkeletonMaxFileBytes) {
        error = assetPath + ": file is larger than " + std::to_string(kSkeletonMaxFileBytes >> 20) + " MiB";
        return nullptr;
    }
    json_error_t jsonError;
    // A key repeated within one object is a parse error here; without the flag jansson would
    // silently keep the last value.
    JsonRoot root{json_loadb(bytes.data(), bytes.size(), JSON_REJECT_DUPLICATES, &jsonError)};
    if (!root.value) {
        error = assetPath + ": line " + std::to_string(jsonError.line) + ": " + jsonError.text;
        return nullptr;
    }
    // NaN and infinity fail isfinite(). Zero passes this test and becomes 1 below.
    if (!std::isfinite(scale) || scale < 0 || scale > 1000) {
        error = assetPath + ": scale " + std::to_string(scale) + " is out of range";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->path = assetPath;
    data->atlas = std::move(atlas);
    data->scale = scale == 0 ? 1 : scale;
    JsonReader reader{assetPath, data->scale, {}, {}};
    // Copies the reader's message out and yields the null result. In the returns below the comma
    // operator runs reader.fail() first, so the message is there when this reads it.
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
    // The bounds are lengths, read above as the file gives them: width 200 at scale 0.5 becomes
    // 100.
    data->x *= data->scale;
    data->y *= data->scale;
    data->width *= data->scale;
    data->height *= data->scale;
    if (!readBones(reader, root.value, *data) || !readSlots(reader, root.value, *data)) return failed();
    if (!readIkConstraints(reader, root.value, *data) || !readTransformConstraints(reader, root.value, *data) ||
        !readPathConstraints(reader, root.value, *data))
        return failed();
    // Animations come after everything they name: their reader looks up bones, slots, constraints,
    // skins and events in data and fails on a name that isn't there yet. The length check runs
    // last, once the lists are filled.
    if (!readSkins(reader, root.value, *data) || !readEventDefinitions(reader, root.value, *data) ||
        !readAnimations(reader, root.value, *data) || !checkNameLengths(reader, *data))
        return failed();
    // Reached only when every section was read, so a refused file reports its error without this
    // warning.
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
    // readAsset() gets the caller's error string, so a failed read returns without adding to it.
    if (!FileSystem::instance().readAsset(assetPath, bytes, &error)) return nullptr;
    return readSkeletonJson(bytes, assetPath, std::move(atlas), scale, error);
}

}  // namespace eng
