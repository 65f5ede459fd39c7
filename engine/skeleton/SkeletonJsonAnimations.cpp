// Reading skeleton JSON: animations and every kind of timeline they key.
#include <jansson.h>

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace eng::skeleton_json {
namespace {

// Bone timelines by their name in the file: the kind, whether they key x and
// y or one value, the value a key leaves out, and whether the values are lengths.
struct BoneTimelineForm {
    const char* name;
    BoneTimelineKind kind;
    // When true, a key holds "x" and "y" and the curve stores two numbers per key; when false it
    // holds a single "value". The count sets the stride of the curve's value array, so it has to
    // agree with the kind.
    bool twoValues;
    // The value that leaves the pose alone: 0 for kinds that add to it, 1 for scales, which
    // multiply. A scale key of {"x": 2} therefore reads as (2, 1), not (2, 0).
    float missingValue;
    // Set for the translate kinds, whose values are multiplied by the reader's scale. Rotation and
    // shear are angles and scale is a ratio, so none of those may change with the size the
    // skeleton is loaded at.
    bool length;
};
// Names are matched exactly, case included. A combined kind and its single-axis kinds must agree
// on missing value and length flag, or the same motion would load differently depending on how it
// was keyed.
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

// Walks bone name, then timeline name, and appends one BoneTimeline for each pair. Bones are
// stored by index, so data.bones must be complete and in its final order before this runs. The
// first fault stops the whole read.
bool readBoneTimelines(JsonReader& reader, json_t* bones, SkeletonData& data, SkeletonAnimation& animation,
                       const std::string& where) {
    // json_object_foreach hands out borrowed pointers: the key text and the value belong to the
    // JSON object and are not released here. The object itself must not gain or lose keys while it
    // is being iterated.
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
            // Held as a std::string so that the comparison with the table's const char* names
            // compares characters; comparing two char pointers would compare addresses.
            std::string kind = kindName;
            const BoneTimelineForm* form = std::find_if(std::begin(kBoneTimelineForms), std::end(kBoneTimelineForms),
                                                        [&](const BoneTimelineForm& f) { return kind == f.name; });
            if (form == std::end(kBoneTimelineForms)) return reader.fail(boneWhere, "unknown timeline \"" + kind + "\"");
            BoneTimeline timeline;
            timeline.bone = bone;
            timeline.kind = form->kind;
            std::vector<const char*> fields = form->twoValues ? std::vector<const char*>{"x", "y"}
                                                               : std::vector<const char*>{"value"};
            // One default per field, so both axes of a two-value kind share the same missing
            // value: "translate" gets {0, 0} and "scale" gets {1, 1}.
            std::vector<float> defaults(fields.size(), form->missingValue);
            // With a reader scale of 0.5, a "translatex" key of 10 is read as 5, while a "rotate"
            // key of 10 stays 10 degrees.
            float valueScale = form->length ? reader.scale : 1;
            if (!readCurveTimeline(reader, keys, fields, defaults, valueScale, timeline.curve, boneWhere + " " + kind))
                return false;
            // The animation lasts until the latest final key of its timelines: with final keys at
            // 1.2 and 0.8 it lasts 1.2 seconds. back() relies on a successful readCurveTimeline
            // leaving at least one key time.
            animation.duration = std::max(animation.duration, timeline.curve.times.back());
            animation.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// Colour keys: "color" / "light" hex strings turned into channel values.
bool readColorTimeline(JsonReader& reader, json_t* keys, SlotColorKind kind, const char* field,
                       SlotColorTimeline& timeline, const std::string& where) {
    // The empty array is refused here because the caller takes times.back() after a successful
    // read.
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    // Rewrite each key's colour string as numbers, then read it as a curve timeline.
    JsonRoot converted{json_deep_copy(keys)};
    // jansson returns null when the deep copy cannot be allocated. The copy is what gets the extra
    // number fields below, so the tree of the file itself stays as it was parsed.
    if (!converted.value) return reader.fail(where, "out of memory");
    std::size_t index;
    json_t* key;
    json_array_foreach(converted.value, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        // An alpha key already holds a plain number in "value", which the curve reader can take as
        // it is, so there is no colour string to convert.
        if (kind == SlotColorKind::Alpha) continue;
        SkeletonColor color;
        bool alpha = kind == SlotColorKind::Rgba || kind == SlotColorKind::Rgba2;
        // Checked apart from the parsing so that a key without its colour is an error. The
        // defaults passed to the curve reader further down never stand in for a missing colour.
        if (!json_object_get(key, field)) return reader.fail(keyWhere, std::string("missing \"") + field + "\"");
        if (!reader.color(key, field, alpha, color, keyWhere)) return false;
        // json_real creates a new reference and json_object_set_new takes it over, so nothing has
        // to be released here. With plain json_object_set each number would leak.
        json_object_set_new(key, "r", json_real(color.r));
        json_object_set_new(key, "g", json_real(color.g));
        json_object_set_new(key, "b", json_real(color.b));
        // Written for every kind that gets here, but the field list below picks "a" for Rgba and
        // Rgba2 alone; for Rgb and Rgb2 it is simply left unread.
        json_object_set_new(key, "a", json_real(color.a));
        // The dark colour goes into separate r2, g2, b2 fields, so that light and dark become
        // channels of one curve timeline with shared key times. Its alpha is neither parsed nor
        // stored.
        if (kind == SlotColorKind::Rgba2 || kind == SlotColorKind::Rgb2) {
            SkeletonColor dark;
            if (!json_object_get(key, "dark")) return reader.fail(keyWhere, "missing \"dark\"");
            if (!reader.color(key, "dark", false, dark, keyWhere)) return false;
            json_object_set_new(key, "r2", json_real(dark.r));
            json_object_set_new(key, "g2", json_real(dark.g));
            json_object_set_new(key, "b2", json_real(dark.b));
        }
    }
    // The order of the names is the order of the numbers within each key of the curve. For Rgba2
    // that is seven per key, with dark red at position 4; for Rgb2 it is six, with dark red at
    // position 3. Code that reads the curve depends on this layout.
    std::vector<const char*> fields;
    if (kind == SlotColorKind::Rgba) fields = {"r", "g", "b", "a"};
    else if (kind == SlotColorKind::Rgb) fields = {"r", "g", "b"};
    else if (kind == SlotColorKind::Rgba2) fields = {"r", "g", "b", "a", "r2", "g2", "b2"};
    else if (kind == SlotColorKind::Rgb2) fields = {"r", "g", "b", "r2", "g2", "b2"};
    else fields = {"value"};
    // In effect this default serves the alpha kind, where a key without "value" counts as fully
    // opaque. For the other kinds the loop above has put every listed field into every key.
    std::vector<float> defaults(fields.size(), 1.0f);
    return readCurveTimeline(reader, converted.value, fields, defaults, 1, timeline.curve, where);
}

// Keys naming the slot's attachment; null shows none.
bool readAttachmentTimeline(JsonReader& reader, json_t* keys, int slot, SkeletonAnimation& animation,
                            const std::string& where) {
    // At least one key is required, since the duration below is taken from times.back().
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    AttachmentTimeline timeline;
    timeline.slot = slot;
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        // Adds the key's time to timeline.times. Each pass then adds one name, which keeps times
        // and names the same length, so that entry k of both describes key k.
        if (!readKeyTime(reader, key, timeline.times, keyWhere)) return false;
        json_t* name = json_object_get(key, "name");
        // json_object_get gives a null pointer for an absent member, whereas a JSON null is a real
        // value of its own type. Both are accepted; a number or an object is not.
        if (name && !json_is_string(name) && !json_is_null(name))
            return reader.fail(keyWhere, "\"name\" must be a string or null");
        // An empty string stands for "show nothing", for an explicit null as well as for a key
        // without "name". The name is stored as text and not looked up here, so a name that no
        // skin knows is not reported at this point.
        timeline.names.push_back(json_is_string(name) ? json_string_value(name) : "");
    }
    animation.duration = std::max(animation.duration, timeline.times.back());
    animation.attachments.push_back(std::move(timeline));
    return true;
}

// Slot colour timelines by their name in the file: the channels they key and
// the key field holding the (light) colour.
struct SlotColorForm {
    const char* name;
    SlotColorKind kind;
    // For "alpha" this entry is not used to fetch anything: readColorTimeline skips the conversion
    // for that kind and names "value" itself.
    const char* field;
};
// The two-colour forms keep their main colour under "light", next to "dark", while the one-colour
// forms call it "color". The field therefore depends on the timeline's name and cannot be a
// constant.
constexpr SlotColorForm kSlotColorForms[] = {
    {"rgba", SlotColorKind::Rgba, "color"}, {"rgb", SlotColorKind::Rgb, "color"},
    {"alpha", SlotColorKind::Alpha, "value"}, {"rgba2", SlotColorKind::Rgba2, "light"},
    {"rgb2", SlotColorKind::Rgb2, "light"},
};

// Sends each timeline of a slot to the reader for its kind. Attachment keys append their own
// timeline and extend the duration themselves; colour timelines are filled by readColorTimeline
// and appended here.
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
            // Sequence keys placed directly under a slot are noted through reader.ignore and
            // passed over. The ones that are read sit under an attachment and go through
            // readDeformTimelines.
            if (kind == "sequence") {
                reader.ignore("sequence keys");
                continue;
            }
            const SlotColorForm* form = std::find_if(std::begin(kSlotColorForms), std::end(kSlotColorForms),
                                                     [&](const SlotColorForm& f) { return kind == f.name; });
            if (form == std::end(kSlotColorForms)) return reader.fail(timelineWhere, "unknown timeline");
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

// Turns each key's list of moved slots into a complete draw order, where order[place] is a slot
// index. With four slots and slot 3 moved by -2, slot 3 takes place 1 and slots 0, 1, 2 fill
// places 0, 2, 3, giving {0, 3, 1, 2}.
bool readDrawOrder(JsonReader& reader, json_t* keys, const SkeletonData& data, SkeletonAnimation& animation,
                   const std::string& where) {
    // Unlike most timelines here, an empty array is accepted. It adds no keys, which is why the
    // duration update at the end first checks that there are any times.
    if (!json_is_array(keys)) return reader.fail(where, "drawOrder must be an array");
    const int slotCount = static_cast<int>(data.slots.size());
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " drawOrder key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, animation.drawOrder.times, keyWhere)) return false;
        // Stays empty when the key has no "offsets", which is different from a present but empty
        // list: that one gives the full order 0, 1, 2 and so on. Users of the orders must handle
        // an empty entry before indexing into it.
        std::vector<int> order;
        json_t* offsets = json_object_get(key, "offsets");
        if (offsets) {
            if (!json_is_array(offsets)) return reader.fail(keyWhere, "\"offsets\" must be an array");
            // -1 marks a place that no slot has taken yet. Both the collision test and the filling
            // loop below rely on taken places being 0 or more.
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
                // The offset counts from the slot's setup index, not from where earlier entries of
                // the same key have moved things. The sum is done in long long so that adding the
                // index cannot overflow an int.
                long long target = slot + static_cast<long long>(amount);
                // The range tests must come first, since order is indexed with target right after
                // them. The last two tests refuse a place that is already taken and a slot listed
                // twice; either would break the rule that each slot appears exactly once.
                if (target < 0 || target >= slotCount || order[std::size_t(target)] >= 0 || moved[std::size_t(slot)])
                    return reader.fail(keyWhere, "offset of slot \"" + slotName + "\" is out of range or collides");
                order[std::size_t(target)] = slot;
                moved[std::size_t(slot)] = true;
            }
            // Each moved slot took exactly one place, so there are as many free places as unmoved
            // slots and the search for the next free one cannot run off the end.
            int next = 0;  // unlisted slots fill the free places in setup order
            for (int slot = 0; slot < slotCount; ++slot) {
                if (moved[std::size_t(slot)]) continue;
                while (order[std::size_t(next)] >= 0) ++next;
                order[std::size_t(next)] = slot;
            }
        }
        // Pushed for every key, empty or not, so that orders and times stay parallel.
        animation.drawOrder.orders.push_back(std::move(order));
    }
    if (!animation.drawOrder.times.empty())
        animation.duration = std::max(animation.duration, animation.drawOrder.times.back());
    return true;
}

// Mix and softness are interpolated and go into the curve, two numbers per key. Bend direction,
// compress and stretch cannot be blended, so they are kept in separate lists with one entry per
// key.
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
        // The curve holds one time per key in file order, so k also selects the matching JSON key
        // for the flags further down.
        for (std::size_t k = 0; k < timeline.curve.times.size(); ++k) {
            // Values are laid out mix, softness, mix, softness, so the softness of key k sits at k
            // * 2 + 1: index 1 for key 0, index 3 for key 1.
            timeline.curve.values[k * 2 + 1] *= reader.scale;
            // The sampled curves must be scaled along with the key values, or a Bezier segment
            // would not meet its own end keys. Each value of each key owns kBezierSamples (time,
            // value) pairs; the + 1 picks the value, and the times are left alone.
            for (int i = 0; i < kBezierSamples; ++i)
                timeline.curve.bezier[(k * 2 + 1) * kBezierSamples * 2 + std::size_t(i) * 2 + 1] *= reader.scale;
            json_t* key = json_array_get(keys, k);
            bool bendPositive = true, compress = false, stretch = false;
            if (!boolean(reader, key, "bendPositive", true, bendPositive, timelineWhere) ||
                !boolean(reader, key, "compress", false, compress, timelineWhere) ||
                !boolean(reader, key, "stretch", false, stretch, timelineWhere))
                return false;
            // The flag becomes the sign used by IkConstraint::bendDirection. A key without
            // "bendPositive" gives +1.
            timeline.bendDirections.push_back(bendPositive ? 1 : -1);
            timeline.compress.push_back(compress);
            timeline.stretch.push_back(stretch);
        }
        animation.duration = std::max(animation.duration, timeline.curve.times.back());
        animation.ik.push_back(std::move(timeline));
    }
    return true;
}

// Each constraint has a single timeline of six mixes per key, in the order of the field list
// passed to readCurveTimeline. All six are plain ratios, so they are read with a scale of 1.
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
        // The defaults are filled into a deep copy, which keeps the loaded document unchanged. A
        // null here means jansson could not allocate it.
        if (!filled.value) return reader.fail(timelineWhere, "out of memory");
        std::size_t index;
        json_t* key;
        // A key of {"mixX": 0.5} gets mixY 0.5 here, where the curve reader alone would give it 1.
        // A key with neither field is left as it is, and both then read as 1. json_object_set adds
        // its own reference, as the value from json_object_get is only borrowed.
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

// A path constraint has up to three separate timelines, for position, spacing and mix, each with
// its own key times. They become separate PathTimeline entries that share the constraint index.
bool readPathTimelines(JsonReader& reader, json_t* timelines, SkeletonData& data, SkeletonAnimation& animation,
                       const std::string& where) {
    const char* name;
    json_t* kinds;
    json_object_foreach(timelines, name, kinds) {
        std::string constraintWhere = where + " path \"" + name + "\"";
        const int constraint = indexByName(data.pathConstraints, name);
        if (constraint < 0) return reader.fail(constraintWhere, "no such path constraint");
        // The constraint's setup data is needed because its modes decide whether the position and
        // spacing keys are lengths.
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
                // With a reader scale of 0.5, a position key of 100 becomes 50 in Fixed mode,
                // while a Percent position of 0.25 stays 0.25. Spacing is scaled in Length and
                // Fixed mode and left alone in Percent and Proportional mode.
                ok = readCurveTimeline(reader, keys, {"value"}, {0}, length ? reader.scale : 1, timeline.curve, timelineWhere);
            } else if (kind == "mix") {
                timeline.kind = PathTimelineKind::Mix;
                // The copy must stay alive until readCurveTimeline has returned, because the keys
                // handed to it belong to this copy.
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
            // Tested once for both branches; the reader that failed has already reported where and
            // why.
            if (!ok) return false;
            animation.duration = std::max(animation.duration, timeline.curve.times.back());
            animation.paths.push_back(std::move(timeline));
        }
    }
    return true;
}

// Numbers a deform key holds for a vertex attachment: 2 per vertex, or 2 per weight entry.
std::size_t deformLength(const Attachment& mesh) {
    // An unweighted mesh stores just x and y per vertex, so its array length is already the count
    // wanted.
    if (!mesh.weighted) return mesh.vertices.size();
    std::size_t entries = 0;
    // The step depends on the data: a count n is followed by n groups of four numbers. With two
    // vertices of 2 and 1 influences the records start at 0 and 9 and end at 14, giving 3 entries
    // and a result of 6.
    for (std::size_t position = 0; position < mesh.vertices.size();) {
        std::size_t influences = static_cast<std::size_t>(mesh.vertices[position]);
        entries += influences;
        position += 1 + influences * 4;
    }
    return entries * 2;
}

// Expands each key to a full-length list of numbers, so that keys can be blended element by
// element, and turns its curve into samples of the fraction from this key to the next. One curve
// is shared by all the vertices of a key.
bool readDeformKeys(JsonReader& reader, json_t* keys, const Attachment& mesh, DeformTimeline& timeline,
                    const std::string& where) {
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    const std::size_t length = deformLength(mesh);
    // Holds four numbers for every key, zeros for keys without a Bezier curve, so that the handles
    // of key k always start at k * 4.
    std::vector<float> handles;  // cx1, cy1, cx2, cy2 per key
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, timeline.times, keyWhere)) return false;
        // Counts single numbers, not vertices: an offset of 2 starts at the x of the second vertex
        // of an unweighted mesh.
        float offset = 0;
        if (!reader.number(key, "offset", 0, offset, keyWhere)) return false;
        // Numbers the key does not list stay 0, meaning no movement. A key without "vertices" is
        // therefore valid and puts the mesh back in its setup shape.
        std::vector<float> values(length, 0.0f);
        if (json_object_get(key, "vertices")) {
            std::vector<float> given;
            if (!readFloatArray(reader, key, "vertices", given, keyWhere)) return false;
            // The sign is tested before the conversion to size_t, which has no negative values.
            // With a length of 8, offset 4 may bring at most 4 numbers.
            if (offset < 0 || offset != std::floor(offset) || std::size_t(offset) + given.size() > length)
                return reader.fail(keyWhere, "vertices at offset " + std::to_string(int(offset)) +
                                                 " do not fit the mesh's " + std::to_string(length) + " numbers");
            // The file gives offsets from the setup position, and these are lengths, so the
            // reader's scale applies to them.
            for (std::size_t i = 0; i < given.size(); ++i) values[std::size_t(offset) + i] = given[i] * reader.scale;
        }
        // Unweighted keys end up as complete vertex positions: a setup x of 10 with an offset of 2
        // is stored as 12. Weighted keys stay offsets, one x, y pair per influence, because such a
        // vertex has a separate position for each of its bones.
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
            // json_number_value returns 0 for anything that is not a number, so the type is
            // checked as well; otherwise a string in the list would pass as 0.
            for (std::size_t i = 0; i < 4; ++i) {
                json_t* number = json_array_get(shape, i);
                double value = json_number_value(number);
                if (!json_is_number(number) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
                    return reader.fail(keyWhere, "curve holds a value that is not a number");
                handles.push_back(static_cast<float>(value));
            }
            // Skips the zero filling at the end of the loop, as this key has just added its own
            // four handles.
            continue;
        } else {
            return reader.fail(keyWhere, "curve must be \"stepped\" or 4 numbers");
        }
        handles.insert(handles.end(), 4, 0.0f);
    }
    // The fraction from one key to the next: 0 at the key, 1 at the next.
    timeline.bezier.assign(timeline.times.size() * kBezierSamples * 2, 0.0f);
    // The last key has no following key to lead to, so its samples stay zero even if it carries a
    // curve. Writing k + 1 < size also avoids subtracting from an unsigned size.
    for (std::size_t k = 0; k + 1 < timeline.times.size(); ++k) {
        if (timeline.curves[k] != CurveKind::Bezier) continue;
        const float* h = &handles[k * 4];
        // The curve runs from (this key's time, 0) to (the next key's time, 1), with handles in
        // those same units: seconds and a fraction from 0 to 1. That makes the reader's length
        // scale irrelevant to it.
        sampleBezier(timeline.times[k], 0, h[0], h[1], h[2], h[3], timeline.times[k + 1], 1,
                     &timeline.bezier[k * kBezierSamples * 2]);
    }
    return true;
}

// Sequence keys: time, mode, index (0-based frame), delay (seconds a frame,
// the previous key's when absent).
bool readSequenceKeys(JsonReader& reader, json_t* keys, SequenceTimeline& timeline, const std::string& where) {
    static constexpr std::pair<const char*, SequenceMode> kModes[] = {
        {"hold", SequenceMode::Hold}, {"once", SequenceMode::Once}, {"loop", SequenceMode::Loop},
        {"pingpong", SequenceMode::Pingpong}, {"onceReverse", SequenceMode::OnceReverse},
        {"loopReverse", SequenceMode::LoopReverse}, {"pingpongReverse", SequenceMode::PingpongReverse}};
    if (!json_is_array(keys) || json_array_size(keys) == 0) return reader.fail(where, "must be a non-empty array");
    // Lives outside the loop and is passed below as its own default, so a delay carries over to
    // later keys. Keys with delays 0.1, none and 0.2 read as 0.1, 0.1 and 0.2; until a key gives
    // one it is 0.
    float delay = 0;
    std::size_t index;
    json_t* key;
    json_array_foreach(keys, index, key) {
        std::string keyWhere = where + " key " + std::to_string(index);
        if (!json_is_object(key)) return reader.fail(keyWhere, "must be an object");
        if (!readKeyTime(reader, key, timeline.times, keyWhere)) return false;
        std::string modeName = "hold";
        float frame = 0;
        if (!reader.string(key, "mode", modeName, keyWhere) || !reader.number(key, "index", 0, frame, keyWhere) ||
            !reader.number(key, "delay", delay, delay, keyWhere))
            return false;
        const auto* mode = std::find_if(std::begin(kModes), std::end(kModes),
                                        [&](const auto& entry) { return modeName == entry.first; });
        if (mode == std::end(kModes)) return reader.fail(keyWhere, "unknown sequence mode \"" + modeName + "\"");
        // The bound is the general frame limit, not this attachment's own frame count;
        // Attachment::regionFor clamps a slot's index that lies past the last frame. Fractions are
        // refused, so the later cast to int loses nothing.
        if (frame < 0 || frame >= float(kSkeletonMaxSequenceFrames) || frame != std::floor(frame))
            return reader.fail(keyWhere, "sequence index out of range");
        SequenceMode shown = mode->second;
        // Stepping needs a time per frame above zero. Such a key is turned into a held frame with
        // a warning instead of failing the file. Written as a negation so that a NaN delay would
        // also count as none.
        if (shown != SequenceMode::Hold && !(delay > 0)) {
            reader.ignore("sequence keys that step with no delay (held)");
            shown = SequenceMode::Hold;
        }
        timeline.modes.push_back(shown);
        timeline.indices.push_back(int(frame));
        timeline.delays.push_back(delay);
    }
    return true;
}

// attachments -> skin -> slot -> attachment -> deform and sequence keys.
bool readDeformTimelines(JsonReader& reader, json_t* skins, const SkeletonData& data, SkeletonAnimation& animation,
                         const std::string& where) {
    const char* skinName;
    json_t* slots;
    json_object_foreach(skins, skinName, slots) {
        std::string skinWhere = where + " skin \"" + skinName + "\"";
        // Attachments are found through the skins already read into data, so those must be in
        // place before any animation is read.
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
                json_t* keys = json_object_get(timelines, "deform");
                json_t* sequenceKeys = json_object_get(timelines, "sequence");
                // Checked before the lookup, so an entry with neither kind of keys is passed over
                // without its attachment having to exist.
                if (!keys && !sequenceKeys) continue;
                // Searches the named skin alone, with no fallback to "default" as
                // Skeleton::findAttachment has: the file names the skin that owns the attachment.
                const Attachment* mesh = skin->find(slot, attachmentName);
                if (!mesh) return reader.fail(attachmentWhere, "no such attachment in the skin");
                if (sequenceKeys) {
                    SequenceTimeline timeline;
                    timeline.slot = slot;
                    // Points into the skin's std::map, whose elements do not move when others are
                    // added, and the skin itself is held by unique_ptr. The pointer stays good
                    // while that skin and entry exist, so the animation must not be used after its
                    // SkeletonData is gone.
                    timeline.attachment = mesh;
                    if (!readSequenceKeys(reader, sequenceKeys, timeline, attachmentWhere + " sequence")) return false;
                    animation.duration = std::max(animation.duration, timeline.times.back());
                    animation.sequences.push_back(std::move(timeline));
                }
                if (!keys) continue;
                // Tested after the sequence keys are handled, since a region may well have those.
                // Its corners come from its box, not from a vertex list, so deform keys have
                // nothing to act on.
                if (!mesh->hasVertices())
                    return reader.fail(attachmentWhere, "a region has no vertices to deform (only meshes, paths, "
                                                        "clipping polygons and bounding boxes do)");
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

bool readEventKeys(JsonReader& reader, json_t* keys, const SkeletonData& data, SkeletonAnimation& animation,
                   const std::string& where) {
    if (!json_is_array(keys)) return reader.fail(where, "events must be an array");
    // Events carry their own time, so this list is local; it serves readKeyTime and gives the
    // final time for the duration.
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
        // Each key starts as a copy of the definition, and readEventValues then applies the key's
        // own fields to it. The definition in data.events stays unchanged for the next key that
        // names it.
        SkeletonEvent event = *definition;
        event.time = times.back();
        if (!readEventValues(reader, key, event, keyWhere)) return false;
        animation.events.push_back(std::move(event));
    }
    // An empty events array is allowed and leaves the duration alone, so back() must not be
    // reached without keys. An event later than every other key makes the animation longer.
    if (!times.empty()) animation.duration = std::max(animation.duration, times.back());
    return true;
}

}  // namespace

// Reads all animations into data.animations. Every name in them is resolved against data, so
// bones, slots, skins, constraints and event definitions must have been read before. On failure,
// animations completed earlier stay in data, and the caller has to treat the whole skeleton as
// unusable.
bool readAnimations(JsonReader& reader, json_t* root, SkeletonData& data) {
    json_t* animations = nullptr;
    if (!reader.objectMember(root, "animations", animations, "top level")) return false;
    const char* name;
    json_t* entry;
    // A file without "animations" leaves the pointer null; jansson's iteration over null runs zero
    // times, so the result is success with nothing added.
    json_object_foreach(animations, name, entry) {
        std::string where = "animation \"" + std::string(name) + "\"";
        if (!json_is_object(entry)) return reader.fail(where, "must be an object");
        SkeletonAnimation animation;
        animation.name = name;
        // Each section is optional: the pointer stays null when it is absent and its reader is
        // skipped. A section of the wrong type is a fault, not an absence.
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
        // Physics keys do not stop the load; a section that has content is noted as ignored, and
        // an empty one passes silently.
        if (json_t* physics = json_object_get(entry, "physics"); physics && nonEmpty(physics)) reader.ignore("physics keys");
        json_t* deforms = nullptr;
        if (!reader.objectMember(entry, "attachments", deforms, where)) return false;
        if (deforms && !readDeformTimelines(reader, deforms, data, animation, where)) return false;
        if (json_t* events = json_object_get(entry, "events"))
            if (!readEventKeys(reader, events, data, animation, where)) return false;
        // Added after every section has been read, so a half-read animation never appears in the
        // list. The move leaves the local object spent; the next pass makes a new one.
        data.animations.push_back(std::move(animation));
    }
    return true;
}

}  // namespace eng::skeleton_json
