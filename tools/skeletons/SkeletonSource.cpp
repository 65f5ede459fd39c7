/*
 * Reads a line-based skeleton description, with its includes, into one skeleton structure and
 * checks it. Each line is dispatched on its first word, and timeline lines go into whichever group
 * or animation was opened last. Rules that need only earlier lines, such as parents coming first,
 * are tested while reading. References from animations and strips wait for a final pass, so those
 * may name things defined further down. The first failure sets the error text and ends the reading
 * through a chain of false results.
 */
#include "SkeletonSource.h"

#include "SourceLines.h"
#include "ToolPaths.h"

#include <algorithm>
#include <cmath>

namespace skel {

// The latest key time over all timelines, or 0 when there are no keys.
double Animation::duration() const {
    double end = 0;
    for (const auto& timeline : timelines)
        for (const auto& key : timeline.keys) end = std::max(end, key.time);
    return end;
}

// Returns null for an unknown name. The pointer leads into the bone list, so adding a bone can
// invalidate it.
const Bone* SkeletonSource::findBone(const std::string& name) const {
    for (const auto& bone : bones)
        if (bone.name == name) return &bone;
    return nullptr;
}

const Slot* SkeletonSource::findSlot(const std::string& name) const {
    for (const auto& slot : slots)
        if (slot.name == name) return &slot;
    return nullptr;
}

namespace {

// The top file is level 0, so a chain of eight includes is accepted and a ninth is refused.
constexpr int kDeepestInclude = 8;       // include levels, so a file including itself stops
constexpr double kLargestBody = 2048;     // pixels, for size and cell: pictures stay drawable
constexpr double kLargestZoom = 16;

// Zero and negative values fail, and the upper limit itself passes.
bool within(double value, double largest) { return value > 0 && value <= largest; }

// A whole token as a finite number: JSON has no NaN or infinity.
bool parseNumber(const std::string& text, double& value) {
    // The conversion throws when the text has no number or one out of range, which counts as a
    // failed parse. It also stops quietly at the first foreign character, so the used length is
    // compared to reject a token like 12px.
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (...) {
        return false;
    }
}

// The next words as finite numbers, and nothing after them.
template <typename... Numbers>
bool readNumbers(std::istringstream& words, Numbers&... values) {
    std::string token;
    // Reads from left to right and stops at the first word that is missing or not a number, so
    // values before it may already have been overwritten on failure.
    const bool all = ((words >> token && parseNumber(token, values)) && ...);
    return all && tools::nothingLeft(words);
}

// Holds the state shared by the top file and its includes, so groups and the open timeline list
// carry over from one file to the next.
struct Reader {
    SkeletonSource& out;
    std::string error;
    std::map<std::string, std::vector<Timeline>> groups;
    // Null until the first group or anim line. Map entries stay put when others are added, but the
    // animation list can move its items as it grows, so the pointer is set anew whenever an
    // animation is added.
    std::vector<Timeline>* current = nullptr;  // the group or animation being filled

    // Returns false so that a caller can record the error and give up in one statement.
    bool fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    // A key is written as time:value. For translate, 0.5:10,-4 gives time 0.5, x 10 and y -4;
    // rotate and alpha take one number, which goes into x.
    bool parseKey(const std::string& kind, const std::string& token, Key& key) {
        const auto colon = token.find(':');
        if (colon == std::string::npos || !parseNumber(token.substr(0, colon), key.time) || key.time < 0) return false;
        const std::string value = token.substr(colon + 1);
        if (kind == "attach") {
            // A dash stands for no part and hides the slot from that time on; leaving the value
            // out altogether is an error.
            key.part = value == "-" ? "" : value;
            return !value.empty();
        }
        if (kind == "translate" || kind == "scale") {
            const auto comma = value.find(',');
            return comma != std::string::npos && parseNumber(value.substr(0, comma), key.x) &&
                   parseNumber(value.substr(comma + 1), key.y);
        }
        return parseNumber(value, key.x);
    }

    bool timelineLine(const std::string& where, const std::string& kind, std::istringstream& words) {
        if (!current) return fail(where, "timeline outside a group or anim");
        Timeline timeline;
        timeline.kind = kind;
        timeline.where = where;
        if (!(words >> timeline.target)) return fail(where, "timeline without a target");
        std::string token;
        while (words >> token) {
            // A curve word may stand anywhere among the keys and holds for the whole timeline; if
            // several are given, the last one counts.
            if (token == "smooth") { timeline.curve = Curve::Smooth; continue; }
            if (token == "stepped") { timeline.curve = Curve::Stepped; continue; }
            Key key;
            if (!parseKey(kind, token, key)) return fail(where, "bad key \"" + token + "\"");
            // Equal times are refused too, because sampling divides by the gap between
            // neighbouring keys.
            if (!timeline.keys.empty() && key.time <= timeline.keys.back().time)
                return fail(where, "key times must increase");
            timeline.keys.push_back(key);
        }
        // Sampling reads the first key without looking, so an empty timeline must not get through.
        if (timeline.keys.empty()) return fail(where, "timeline without keys");
        current->push_back(timeline);
        return true;
    }

    bool boneLine(const std::string& where, std::istringstream& words) {
        Bone bone;
        if (!(words >> bone.name >> bone.parent) || !readNumbers(words, bone.svgX, bone.svgY))
            return fail(where, "bone needs name parent x y");
        if (bone.parent == "-") bone.parent.clear();
        if (out.findBone(bone.name)) return fail(where, "bone " + bone.name + " defined twice");
        // This order lets the bones be posed in a single pass, with each parent's position ready
        // before its children need it. It also rules out cycles.
        if (!bone.parent.empty() && !out.findBone(bone.parent))
            return fail(where, "parent " + bone.parent + " must come first");
        // The parent check above already fails a first bone that names a parent, so together the
        // two tests leave exactly one root, at the front of the list.
        if (bone.parent.empty() && !out.bones.empty()) return fail(where, "only the first bone is the root");
        out.bones.push_back(bone);
        return true;
    }

    bool slotLine(const std::string& where, std::istringstream& words) {
        Slot slot;
        if (!(words >> slot.name >> slot.bone >> slot.setupPart)) return fail(where, "slot needs name bone part");
        if (!out.findBone(slot.bone)) return fail(where, "unknown bone " + slot.bone);
        if (out.findSlot(slot.name)) return fail(where, "slot " + slot.name + " defined twice");
        // A dash leaves the slot empty in the setup pose. Otherwise the setup part also becomes
        // the first part the slot may show, with no part line needed for it.
        if (slot.setupPart == "-") slot.setupPart.clear();
        if (!slot.setupPart.empty()) slot.parts.push_back(slot.setupPart);
        out.slots.push_back(slot);
        return true;
    }

    bool partLine(const std::string& where, std::istringstream& words) {
        std::string slotName, part;
        if (!(words >> slotName >> part)) return fail(where, "part needs slot part");
        auto found =
            std::find_if(out.slots.begin(), out.slots.end(), [&](const Slot& s) { return s.name == slotName; });
        if (found == out.slots.end()) return fail(where, "unknown slot " + slotName);
        // Naming a part again for the same slot is accepted and changes nothing.
        if (std::find(found->parts.begin(), found->parts.end(), part) == found->parts.end())
            found->parts.push_back(part);
        return true;
    }

    bool stripLine(const std::string& where, std::istringstream& words) {
        Strip strip;
        strip.where = where;
        std::string names, facing;
        if (!(words >> strip.file >> names >> facing) || (facing != "left" && facing != "right"))
            return fail(where, "strip needs file anims left|right times");
        if (!tools::staysInside(strip.file))
            return fail(where, "strip " + strip.file + " must lie inside the asset dir");
        // Artwork counts as facing right, so left is the case that needs mirroring.
        strip.mirrored = facing == "left";
        // Splits at plus signs: run+aim gives run, then aim, and ends when start reaches 8, past
        // the length of 7. A stray plus yields an empty name, which the final check refuses as
        // unknown.
        for (size_t start = 0; start <= names.size();) {
            const auto plus = std::min(names.find('+', start), names.size());
            strip.animations.push_back(names.substr(start, plus - start));
            start = plus + 1;
        }
        // Unlike key times, these may repeat or go backwards, since each one simply fills the next
        // cell.
        for (std::string token; words >> token;) {
            double time = 0;
            if (!parseNumber(token, time) || time < 0) return fail(where, "bad strip time \"" + token + "\"");
            strip.times.push_back(time);
        }
        if (strip.times.empty()) return fail(where, "strip needs at least one time");
        out.strips.push_back(strip);
        return true;
    }

    bool animLine(const std::string& where, std::istringstream& words) {
        Animation animation;
        if (!(words >> animation.name)) return fail(where, "anim needs a name");
        if (std::any_of(out.animations.begin(), out.animations.end(),
                        [&](const Animation& a) { return a.name == animation.name; }))
            return fail(where, "anim " + animation.name + " defined twice");
        out.animations.push_back(animation);
        // Taken after the insertion, since that can move the whole list. Timeline lines that
        // follow now land in this animation.
        current = &out.animations.back().timelines;
        return true;
    }

    // Inserts the group's timelines as they stand at this line; anything added to the group later
    // does not reach the animation.
    bool useLine(const std::string& where, std::istringstream& words) {
        std::string name;
        if (!current || !(words >> name) || !groups.count(name)) return fail(where, "use needs a known group");
        const std::vector<Timeline> group = groups[name];  // a copy: a group may use itself
        current->insert(current->end(), group.begin(), group.end());
        return true;
    }

    // One description line, its first word already read.
    bool statement(const std::string& path, int depth, const std::string& where, const std::string& word,
                   std::istringstream& words) {
        if (word == "include") {
            std::string name;
            if (!(words >> name)) return fail(where, "include needs a file");
            // The name is resolved against the directory of the including file, not the working
            // directory. After the include, the open group or animation is the one the included
            // file left open.
            return readFile(tools::directoryOf(path) + "/" + name, depth + 1);
        }
        if (word == "skeleton") {
            if (!(words >> out.name) || out.name.find('/') != std::string::npos)
                return fail(where, "skeleton needs a plain name");
            return true;
        }
        if (word == "art") {
            std::string name;
            if (!(words >> name)) return fail(where, "art needs a file");
            out.artPath = tools::directoryOf(path) + "/" + name;
            return true;
        }
        // The failure call yields false, so this either succeeds or returns false with the error
        // set; the lines for size, cell and zoom follow the same pattern.
        if (word == "origin") return readNumbers(words, out.originX, out.originY) || fail(where, "origin needs x y");
        if (word == "size")
            return (readNumbers(words, out.width, out.height) && within(out.width, kLargestBody) &&
                    within(out.height, kLargestBody)) ||
                   fail(where, "size needs w h above 0, in pixels");
        if (word == "cell")
            return (readNumbers(words, out.cellWidth, out.cellHeight) && within(out.cellWidth, kLargestBody) &&
                    within(out.cellHeight, kLargestBody)) ||
                   fail(where, "cell needs w h above 0, in pixels");
        if (word == "zoom")
            return (readNumbers(words, out.zoomX, out.zoomY) && within(out.zoomX, kLargestZoom) &&
                    within(out.zoomY, kLargestZoom)) ||
                   fail(where, "zoom needs x y above 0");
        if (word == "bone") return boneLine(where, words);
        if (word == "slot") return slotLine(where, words);
        if (word == "part") return partLine(where, words);
        if (word == "strip") return stripLine(where, words);
        if (word == "group") {
            std::string name;
            if (!(words >> name)) return fail(where, "group needs a name");
            // Creates the group on first use. Opening a known name again adds to what it already
            // holds.
            current = &groups[name];
            return true;
        }
        if (word == "anim") return animLine(where, words);
        if (word == "use") return useLine(where, words);
        if (word == "rotate" || word == "translate" || word == "scale" || word == "attach" || word == "alpha")
            return timelineLine(where, word, words);
        return fail(where, "unknown word \"" + word + "\"");
    }

    bool readFile(const std::string& path, int depth) {
        if (depth > kDeepestInclude) return fail(path, "includes nested too deeply");
        return tools::readSourceLines(
            path, tools::Comments::AnyHash, error,
            [&](const std::string& where, const std::string& word, std::istringstream& words) {
                // Passes on this file's own path and depth, so nested includes resolve and count
                // from here.
                return statement(path, depth, where, word, words);
            });
    }

    // Every timeline target exists and every attach key names a part of its slot.
    bool check(const std::string& path) {
        // Cuts at the first dot, so rigs/hero.skel.txt gives hero.
        if (out.name.empty()) {  // defaults to the file's base name
            const auto slash = path.find_last_of('/');
            const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
            out.name = file.substr(0, file.find('.'));
        }
        if (out.artPath.empty()) return fail(path, "no art file");
        if (out.bones.empty()) return fail(path, "no bones");
        // A size line sets both sides and refuses values that are not above 0, so testing the
        // width is enough to tell whether one was read.
        if (out.width <= 0) return fail(path, "no size");
        for (const auto& strip : out.strips)
            for (const auto& name : strip.animations)
                if (std::none_of(out.animations.begin(), out.animations.end(),
                                 [&](const Animation& a) { return a.name == name; }))
                    return fail(strip.where, "strip " + strip.file + " names unknown anim " + name);
        // Works on the animations and not on the groups, so a group that no animation uses may
        // name unknown targets.
        for (const auto& animation : out.animations) {
            for (const auto& timeline : animation.timelines) {
                // Names the line that wrote the timeline as well as the animation, because one
                // group line can end up in several animations.
                const std::string where = timeline.where + ": anim " + animation.name;
                if (timeline.kind == "attach" || timeline.kind == "alpha") {
                    const Slot* slot = out.findSlot(timeline.target);
                    if (!slot) return fail(where, "unknown slot " + timeline.target);
                    // Alpha keys carry no part name and pass straight through, as do attach keys
                    // that hide the slot.
                    for (const auto& key : timeline.keys)
                        if (!key.part.empty() &&
                            std::find(slot->parts.begin(), slot->parts.end(), key.part) == slot->parts.end())
                            return fail(where, "slot " + slot->name + " has no part " + key.part);
                } else if (!out.findBone(timeline.target)) {
                    return fail(where, "unknown bone " + timeline.target);
                }
            }
        }
        return true;
    }
};

}  // namespace

// The final check runs only if reading succeeded. The result is filled as lines are read, so after
// a false return it may hold part of a skeleton and should not be used.
bool readSkeletonSource(const std::string& path, SkeletonSource& out, std::string& error) {
    Reader reader{out, {}, {}, nullptr};
    const bool ok = reader.readFile(path, 0) && reader.check(path);
    error = reader.error;
    return ok;
}

}  // namespace skel
