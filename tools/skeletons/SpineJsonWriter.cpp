/*
 * Turns one parsed skeleton and its packed parts into the JSON text that Spine 4.1 reads.
 * spineJson writes the sections from top to bottom, taking positions from the placement functions
 * and part sizes from the atlas, while animationJson sorts an animation's timelines by bone or
 * slot and leaves their keys to keyList. The source has to be complete before the call: each slot
 * that shows parts names an existing bone, and the atlas is already built with those parts.
 */
#include "SpineJsonWriter.h"

#include "Placement.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace skel {

namespace {

// Changes together with the curve layout: smoothCurve writes the absolute times and values that
// Spine 4 expects.
constexpr const char* kSpineVersion = "4.1.24";

// Shortest decimal with at most three places, so output is stable and small.
std::string number(double value) {
    // A tiny negative such as -0.0002 would otherwise print as "-0.000".
    if (std::fabs(value) < 0.0005) value = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    // The zero-stripping loop stops at the point, so 100 goes "100.000", "100.", "100" and keeps
    // its own zeros; 1.5 stays "1.5".
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The smooth curve: control points a third of the span in, at the end values
// (flat tangents), which eases in and out.
std::string smoothCurve(double t0, double t1, const std::vector<double>& from, const std::vector<double>& to) {
    // Each component adds four numbers: time and value of the first control point, then of the
    // second. From 10 at 0 s to 40 at 0.6 s gives [0.2,10,0.4,40]; a translate or scale key has
    // x's four numbers followed by y's four.
    const double third = (t1 - t0) / 3.0;
    std::string out = "[";
    for (size_t i = 0; i < from.size(); ++i) {
        if (i) out += ",";
        out += number(t0 + third) + "," + number(from[i]) + "," + number(t1 - third) + "," + number(to[i]);
    }
    return out + "]";
}

// The components to be curved, in the order keyList writes them: x and y for translate and scale,
// the single value for the rest.
std::vector<double> values(const Timeline& timeline, const Key& key) {
    if (timeline.kind == "translate" || timeline.kind == "scale") return {key.x, key.y};
    return {key.x};
}

std::string keyList(const Timeline& timeline) {
    std::string out = "[";
    for (size_t i = 0; i < timeline.keys.size(); ++i) {
        const Key& key = timeline.keys[i];
        if (i) out += ",";
        out += "{\"time\":" + number(key.time);
        if (timeline.kind == "attach") {
            // A null name makes the slot show nothing from this key on; leaving the name out would
            // not say so explicitly.
            out += ",\"name\":" + (key.part.empty() ? std::string("null") : quoted(key.part));
        } else if (timeline.kind == "translate" || timeline.kind == "scale") {
            out += ",\"x\":" + number(key.x) + ",\"y\":" + number(key.y);
        } else {
            out += ",\"value\":" + number(key.x);
        }
        // A curve describes the span from its key to the next one, so the last key has none.
        // Attachment keys switch at once and have nothing to ease. Linear is Spine's default and
        // is left unwritten.
        const bool last = i + 1 == timeline.keys.size();
        if (!last && timeline.kind != "attach") {
            if (timeline.curve == Curve::Stepped) out += ",\"curve\":\"stepped\"";
            if (timeline.curve == Curve::Smooth)
                out += ",\"curve\":" + smoothCurve(key.time, timeline.keys[i + 1].time, values(timeline, key),
                                                   values(timeline, timeline.keys[i + 1]));
        }
        out += "}";
    }
    return out + "]";
}

std::string jsonKind(const std::string& kind) { return kind == "attach" ? "attachment" : kind; }

std::string animationJson(const Animation& animation) {
    // Group timelines by target, keeping first-seen order; a later timeline of the
    // same kind and target replaces an earlier one (a group can be overridden).
    struct Target {
        std::string name;
        // Borrowed from the animation being written, which outlives this list.
        std::vector<const Timeline*> timelines;
    };
    std::vector<Target> bones, slots;
    for (const auto& timeline : animation.timelines) {
        // Bones and slots have separate lists, so a bone and a slot with the same name don't
        // merge.
        const bool slot = timeline.kind == "attach" || timeline.kind == "alpha";
        auto& list = slot ? slots : bones;
        Target* target = nullptr;
        for (auto& t : list)
            if (t.name == timeline.target) target = &t;
        if (!target) {
            list.push_back({timeline.target, {}});
            // Points into the vector, so it holds only until the next push_back; it is looked up
            // afresh for each timeline.
            target = &list.back();
        }
        bool replaced = false;
        for (auto& existing : target->timelines)
            if (existing->kind == timeline.kind) {
                // The replacement takes the old one's place. Had both been kept, the JSON object
                // would hold the same key twice.
                existing = &timeline;
                replaced = true;
            }
        if (!replaced) target->timelines.push_back(&timeline);
    }
    auto section = [](const std::vector<Target>& list) {
        std::string out = "{";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ",";
            out += quoted(list[i].name) + ":{";
            for (size_t k = 0; k < list[i].timelines.size(); ++k) {
                if (k) out += ",";
                out += quoted(jsonKind(list[i].timelines[k]->kind)) + ":" + keyList(*list[i].timelines[k]);
            }
            out += "}";
        }
        return out + "}";
    };
    std::string out = "{";
    if (!bones.empty()) out += "\"bones\":" + section(bones);
    // The comma depends on whether a bones section came first; an animation without timelines
    // becomes {}.
    if (!slots.empty()) out += std::string(bones.empty() ? "" : ",") + "\"slots\":" + section(slots);
    return out + "}";
}

}  // namespace

// Commas and line breaks are placed by hand, so a new field or section must keep the separators
// right. Bones and slots go out in source order, and for slots that is the draw order.
std::string spineJson(const SkeletonSource& source, const PartAtlas& atlas) {
    std::ostringstream out;
    // The box is centred on the origin and stands on it: a width of 64 gives x -32 and y 0.
    out << "{\n\"skeleton\":{\"hash\":" << quoted(source.name) << ",\"spine\":" << quoted(kSpineVersion)
        << ",\"x\":" << number(-source.width / 2) << ",\"y\":0,\"width\":" << number(source.width)
        << ",\"height\":" << number(source.height) << ",\"fps\":30,\"images\":\"\",\"audio\":\"\"},\n";

    out << "\"bones\":[\n";
    for (size_t i = 0; i < source.bones.size(); ++i) {
        const Bone& bone = source.bones[i];
        const Point local = boneLocal(source, bone);
        out << "{\"name\":" << quoted(bone.name);
        if (!bone.parent.empty()) out << ",\"parent\":" << quoted(bone.parent);
        // Zero is Spine's default for a missing coordinate, so it can be omitted.
        if (local.x != 0) out << ",\"x\":" << number(local.x);
        if (local.y != 0) out << ",\"y\":" << number(local.y);
        out << "}" << (i + 1 < source.bones.size() ? ",\n" : "\n");
    }
    out << "],\n\"slots\":[\n";
    for (size_t i = 0; i < source.slots.size(); ++i) {
        const Slot& slot = source.slots[i];
        out << "{\"name\":" << quoted(slot.name) << ",\"bone\":" << quoted(slot.bone);
        if (!slot.setupPart.empty()) out << ",\"attachment\":" << quoted(slot.setupPart);
        out << "}" << (i + 1 < source.slots.size() ? ",\n" : "\n");
    }
    out << "],\n\"skins\":[{\"name\":\"default\",\"attachments\":{\n";
    // A flag instead of the index, because slots without parts are skipped and the first one
    // written need not be slot 0.
    bool firstSlot = true;
    for (const Slot& slot : source.slots) {
        if (slot.parts.empty()) continue;
        const Bone& bone = *source.findBone(slot.bone);
        out << (firstSlot ? "" : ",\n") << quoted(slot.name) << ":{";
        firstSlot = false;
        for (size_t k = 0; k < slot.parts.size(); ++k) {
            // main builds the atlas from the parts of all slots, which is what lets the result be
            // dereferenced here.
            const PackedPart& part = *atlas.find(slot.parts[k]);
            const Point centre = attachmentCentre(source, bone, part);
            // The attachment's key is also the name under which Spine looks up its region in the
            // atlas, as no separate path is written.
            out << (k ? "," : "") << quoted(part.name) << ":{\"x\":" << number(centre.x) << ",\"y\":"
                << number(centre.y) << ",\"width\":" << part.width << ",\"height\":" << part.height << "}";
        }
        out << "}";
    }
    out << "\n}}],\n\"animations\":{\n";
    for (size_t i = 0; i < source.animations.size(); ++i) {
        out << quoted(source.animations[i].name) << ":" << animationJson(source.animations[i])
            << (i + 1 < source.animations.size() ? ",\n" : "\n");
    }
    out << "}\n}\n";
    return out.str();
}

}  // namespace skel
