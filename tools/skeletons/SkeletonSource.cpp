#include "SkeletonSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace skel {

double Animation::duration() const {
    double end = 0;
    for (const auto& timeline : timelines)
        for (const auto& key : timeline.keys) end = std::max(end, key.time);
    return end;
}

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

std::string directoryOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

struct Reader {
    SkeletonSource& out;
    std::string error;
    std::map<std::string, std::vector<Timeline>> groups;
    std::vector<Timeline>* current = nullptr;  // the group or animation being filled

    bool fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    bool parseNumber(const std::string& text, double& value) {
        try {
            size_t used = 0;
            value = std::stod(text, &used);
            return used == text.size();
        } catch (...) {
            return false;
        }
    }

    bool parseKey(const std::string& kind, const std::string& token, Key& key) {
        const auto colon = token.find(':');
        if (colon == std::string::npos || !parseNumber(token.substr(0, colon), key.time) || key.time < 0) return false;
        const std::string value = token.substr(colon + 1);
        if (kind == "attach") {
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
        if (!(words >> timeline.target)) return fail(where, "timeline without a target");
        std::string token;
        while (words >> token) {
            if (token == "smooth") { timeline.curve = Curve::Smooth; continue; }
            if (token == "stepped") { timeline.curve = Curve::Stepped; continue; }
            Key key;
            if (!parseKey(kind, token, key)) return fail(where, "bad key \"" + token + "\"");
            if (!timeline.keys.empty() && key.time <= timeline.keys.back().time)
                return fail(where, "key times must increase");
            timeline.keys.push_back(key);
        }
        if (timeline.keys.empty()) return fail(where, "timeline without keys");
        current->push_back(timeline);
        return true;
    }

    bool readFile(const std::string& path, int depth) {
        if (depth > 8) return fail(path, "includes nested too deeply");
        std::ifstream file(path);
        if (!file) return fail(path, "cannot open");
        std::string line;
        int number = 0;
        while (std::getline(file, line)) {
            ++number;
            const std::string where = path + ":" + std::to_string(number);
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string word;
            if (!(words >> word)) continue;
            if (word == "include") {
                std::string name;
                if (!(words >> name)) return fail(where, "include needs a file");
                if (!readFile(directoryOf(path) + "/" + name, depth + 1)) return false;
            } else if (word == "skeleton") {
                words >> out.name;
            } else if (word == "art") {
                std::string name;
                if (!(words >> name)) return fail(where, "art needs a file");
                out.artPath = directoryOf(path) + "/" + name;
            } else if (word == "origin") {
                if (!(words >> out.originX >> out.originY)) return fail(where, "origin needs x y");
            } else if (word == "cell") {
                if (!(words >> out.cellWidth >> out.cellHeight)) return fail(where, "cell needs w h");
            } else if (word == "zoom") {
                if (!(words >> out.zoomX >> out.zoomY)) return fail(where, "zoom needs x y");
            } else if (word == "size") {
                if (!(words >> out.width >> out.height)) return fail(where, "size needs w h");
            } else if (word == "bone") {
                Bone bone;
                if (!(words >> bone.name >> bone.parent >> bone.svgX >> bone.svgY))
                    return fail(where, "bone needs name parent x y");
                if (bone.parent == "-") bone.parent.clear();
                if (out.findBone(bone.name)) return fail(where, "bone " + bone.name + " defined twice");
                if (!bone.parent.empty() && !out.findBone(bone.parent))
                    return fail(where, "parent " + bone.parent + " must come first");
                if (bone.parent.empty() && !out.bones.empty()) return fail(where, "only the first bone is the root");
                out.bones.push_back(bone);
            } else if (word == "slot") {
                Slot slot;
                if (!(words >> slot.name >> slot.bone >> slot.setupPart)) return fail(where, "slot needs name bone part");
                if (!out.findBone(slot.bone)) return fail(where, "unknown bone " + slot.bone);
                if (out.findSlot(slot.name)) return fail(where, "slot " + slot.name + " defined twice");
                if (slot.setupPart == "-") slot.setupPart.clear();
                if (!slot.setupPart.empty()) slot.parts.push_back(slot.setupPart);
                out.slots.push_back(slot);
            } else if (word == "part") {
                std::string slotName, part;
                if (!(words >> slotName >> part)) return fail(where, "part needs slot part");
                auto found = std::find_if(out.slots.begin(), out.slots.end(),
                                          [&](const Slot& s) { return s.name == slotName; });
                if (found == out.slots.end()) return fail(where, "unknown slot " + slotName);
                if (std::find(found->parts.begin(), found->parts.end(), part) == found->parts.end())
                    found->parts.push_back(part);
            } else if (word == "strip") {
                Strip strip;
                std::string names, facing;
                if (!(words >> strip.file >> names >> facing) || (facing != "left" && facing != "right"))
                    return fail(where, "strip needs file anims left|right times");
                strip.mirrored = facing == "left";
                for (size_t start = 0; start <= names.size();) {
                    const auto plus = std::min(names.find('+', start), names.size());
                    strip.animations.push_back(names.substr(start, plus - start));
                    start = plus + 1;
                }
                double time = 0;
                while (words >> time) strip.times.push_back(time);
                if (strip.times.empty()) return fail(where, "strip needs at least one time");
                out.strips.push_back(strip);
            } else if (word == "group") {
                std::string name;
                if (!(words >> name)) return fail(where, "group needs a name");
                current = &groups[name];
            } else if (word == "anim") {
                Animation animation;
                if (!(words >> animation.name)) return fail(where, "anim needs a name");
                out.animations.push_back(animation);
                current = &out.animations.back().timelines;
            } else if (word == "use") {
                std::string name;
                if (!current || !(words >> name) || !groups.count(name)) return fail(where, "use needs a known group");
                const auto& group = groups[name];
                current->insert(current->end(), group.begin(), group.end());
            } else if (word == "rotate" || word == "translate" || word == "scale" || word == "attach" ||
                       word == "alpha") {
                if (!timelineLine(where, word, words)) return false;
            } else {
                return fail(where, "unknown word \"" + word + "\"");
            }
        }
        return true;
    }

    // Every timeline target exists and every attach key names a part of its slot.
    bool check(const std::string& path) {
        if (out.name.empty()) {  // defaults to the file's base name
            const auto slash = path.find_last_of('/');
            const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
            out.name = file.substr(0, file.find('.'));
        }
        if (out.artPath.empty()) return fail(path, "no art file");
        if (out.bones.empty()) return fail(path, "no bones");
        for (const auto& strip : out.strips)
            for (const auto& name : strip.animations)
                if (std::none_of(out.animations.begin(), out.animations.end(),
                                 [&](const Animation& a) { return a.name == name; }))
                    return fail(path, "strip " + strip.file + " names unknown anim " + name);
        for (const auto& animation : out.animations) {
            for (const auto& timeline : animation.timelines) {
                const std::string where = path + ": anim " + animation.name;
                if (timeline.kind == "attach" || timeline.kind == "alpha") {
                    const Slot* slot = out.findSlot(timeline.target);
                    if (!slot) return fail(where, "unknown slot " + timeline.target);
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

bool readSkeletonSource(const std::string& path, SkeletonSource& out, std::string& error) {
    Reader reader{out, {}, {}, nullptr};
    const bool ok = reader.readFile(path, 0) && reader.check(path);
    error = reader.error;
    return ok;
}

}  // namespace skel
