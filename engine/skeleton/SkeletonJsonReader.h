// Reading skeleton JSON: what the section readers share (not part of the engine's interface).
#pragma once

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng::skeleton_json {

// The limit itself is accepted, and it applies to both signs. It is compared with the raw JSON
// number, before any scale factor.
constexpr float kMaxMagnitude = 1e7f;  // px, degrees, seconds or factors; larger is hostile

// Releases a jansson root on scope exit.
struct JsonRoot {
    // Owns one reference to the root. Pointers obtained from json_object_get or json_array_get are
    // borrowed from this tree, so they must not be used after this object is gone. A null value is
    // fine, as json_decref ignores it.
    json_t* value = nullptr;
    ~JsonRoot() { json_decref(value); }
};

// State carried through one read, plus typed access to object members. The accessors share a
// contract: true means the member was valid or absent, false means fail() has recorded a message.
// What absence does to the output differs: number() writes the fallback, string() and color()
// leave the value alone, array() and objectMember() set null.
struct JsonReader {
    // Prefixes the error message.
    std::string path;
    // The accessors below do not apply this; they deliver numbers as the JSON states them.
    float scale = 1;
    // Empty means nothing has failed so far; fail() relies on that to tell the first error from
    // later ones.
    std::string error;
    std::vector<std::string> ignored;  // features read past, for the one warning

    // Keeps only the first message, so a later failure cannot hide the original cause. It returns
    // false so that a reader can report and leave in a single return statement.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = path + ": " + where + ": " + what;
        return false;
    }
    void ignore(const std::string& feature) {
        // Each feature is listed once, in order of first appearance, however often it occurs.
        if (std::find(ignored.begin(), ignored.end(), feature) == ignored.end()) ignored.push_back(feature);
    }

    bool number(json_t* object, const char* key, float fallback, float& value, const std::string& where) {
        json_t* entry = json_object_get(object, key);
        if (!entry) {
            value = fallback;
            return true;
        }
        // A key that is present but null ends up here as an error; it does not take the fallback.
        if (!json_is_number(entry)) return fail(where, std::string("\"") + key + "\" must be a number");
        double wide = json_number_value(entry);
        // Checked as a double so that a large number is rejected before it is narrowed to float.
        if (!std::isfinite(wide) || std::fabs(wide) > kMaxMagnitude)
            return fail(where, std::string("\"") + key + "\" is out of range");
        value = static_cast<float>(wide);
        return true;
    }
    bool string(json_t* object, const char* key, std::string& value, const std::string& where) {
        json_t* entry = json_object_get(object, key);
        if (!entry) return true;
        if (!json_is_string(entry)) return fail(where, std::string("\"") + key + "\" must be a string");
        // The explicit length keeps any zero characters inside the string, which a plain C string
        // copy would cut off.
        value.assign(json_string_value(entry), json_string_length(entry));
        return true;
    }
    // Parses exactly 6 or 8 hex digits, in either case and without a prefix. For example, "ff8000"
    // gives 1, 128 / 255 (about 0.502) and 0. The output is assigned only after all digits have
    // parsed, so a bad string leaves it unchanged.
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
                // The first digit is the high one: "80" becomes 8 * 16 + 0 = 128.
                byte = byte * 16 + unsigned(nibble);
            }
            channels[i] = static_cast<float>(byte) / 255.0f;
        }
        // Without alpha digits the caller's existing alpha is kept, so it should be set
        // beforehand.
        value = {channels[0], channels[1], channels[2], alpha ? channels[3] : value.a};
        return true;
    }
    // Absence is not an error here: the result is true with a null value, so callers must test the
    // pointer before use. The array is borrowed from the object and must not be released.
    bool array(json_t* object, const char* key, json_t*& value, const std::string& where) {
        value = json_object_get(object, key);
        if (value && !json_is_array(value)) return fail(where, std::string("\"") + key + "\" must be an array");
        return true;
    }
    bool objectMember(json_t* object, const char* key, json_t*& value, const std::string& where) {
        value = json_object_get(object, key);
        // On a type mismatch the value still points at the wrong kind of node, so it is meaningful
        // only when the result is true.
        if (value && !json_is_object(value)) return fail(where, std::string("\"") + key + "\" must be an object");
        return true;
    }
};

bool nonEmpty(json_t* value);
bool boolean(JsonReader& reader, json_t* object, const char* key, bool fallback, bool& value, const std::string& where);
bool readFloatArray(JsonReader& reader, json_t* object, const char* key, std::vector<float>& values,
                    const std::string& where);
bool readKeyTime(JsonReader& reader, json_t* key, std::vector<float>& times, const std::string& where);
// Keys of a curve timeline; `fields` name the values (empty name = "value").
bool readCurveTimeline(JsonReader& reader, json_t* keys, const std::vector<const char*>& fields,
                       const std::vector<float>& defaults, float valueScale, CurveTimeline& curve,
                       const std::string& where);
// The values an event definition or key gives; absent ones keep `event`'s.
bool readEventValues(JsonReader& reader, json_t* object, SkeletonEvent& event, const std::string& where);

// The index of the entry of `list` called `name`, or -1.
template <class List>
int indexByName(const List& list, const std::string& name) {
    // A linear search in which the first match wins, so a later entry with a duplicate name is
    // never found by name.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    // Also the result for an empty list. Callers must check for it before using the result as an
    // index.
    return -1;
}

// The sections of a file, in the order they are read.
bool readBones(JsonReader& reader, json_t* root, SkeletonData& data);
bool readSlots(JsonReader& reader, json_t* root, SkeletonData& data);
bool readIkConstraints(JsonReader& reader, json_t* root, SkeletonData& data);
bool readTransformConstraints(JsonReader& reader, json_t* root, SkeletonData& data);
bool readPathConstraints(JsonReader& reader, json_t* root, SkeletonData& data);
bool readSkins(JsonReader& reader, json_t* root, SkeletonData& data);
bool readEventDefinitions(JsonReader& reader, json_t* root, SkeletonData& data);
bool readAnimations(JsonReader& reader, json_t* root, SkeletonData& data);

}  // namespace eng::skeleton_json
