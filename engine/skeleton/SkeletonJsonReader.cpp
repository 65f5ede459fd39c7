// Reading skeleton JSON: the shared helpers and the curve and event readers.
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace eng::skeleton_json {

// False for null and for scalars, since jansson's type checks reject a null pointer. A missing key
// and an empty container therefore look the same to the caller.
bool nonEmpty(json_t* value) {
    return json_is_array(value) ? json_array_size(value) > 0 : json_is_object(value) && json_object_size(value) > 0;
}

// Only an absent key yields the fallback. An explicit null, 0 or 1 counts as present and fails,
// and value is then left untouched.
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

bool readFloatArray(JsonReader& reader, json_t* object, const char* key, std::vector<float>& values,
                    const std::string& where) {
    json_t* array = nullptr;
    // An absent key passes this call with array still null, so the required-key check has to
    // follow it. An empty array is accepted and adds nothing.
    if (!reader.array(object, key, array, where)) return false;
    if (!array) return reader.fail(where, std::string("missing \"") + key + "\"");
    values.reserve(json_array_size(array));
    std::size_t index;
    json_t* entry;
    json_array_foreach(array, index, entry) {
        double value = json_number_value(entry);
        // json_number_value gives 0 for anything that is not a number, so the type must be tested
        // as well or a string would slip in as 0. The range is checked on the double, before
        // narrowing to float.
        if (!json_is_number(entry) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
            return reader.fail(where, std::string("\"") + key + "\" holds a value that is not a number");
        values.push_back(static_cast<float>(value));
    }
    return true;
}

// Appends one key's time and keeps times non-negative and non-decreasing. A missing "time" reads
// as 0, which passes for the first key but fails once an earlier key is above 0.
bool readKeyTime(JsonReader& reader, json_t* key, std::vector<float>& times, const std::string& where) {
    float time = 0;
    if (!reader.number(key, "time", 0, time, where)) return false;
    if (time < 0) return reader.fail(where, "negative key time");
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails.
    if (!times.empty() && time < times.back()) return reader.fail(where, "key times are not in order");
    times.push_back(time);
    return true;
}

// Fills the parallel arrays of the curve: one time and one kind per key, n values per key, and a
// block of Bezier samples per key. The keys are read first and sampled afterwards, because a span
// needs the time and values of the key after it. The function appends to times, values and curves,
// so it expects them to be empty; after a failure they are left partly filled.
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
            // Value i of key k lands at k * n + i. Defaults go through valueScale too, so they are
            // given in the file's units.
            curve.values.push_back(value * valueScale);
        }
        json_t* shape = json_object_get(key, "curve");
        if (!shape) {
            curve.curves.push_back(CurveKind::Linear);
        } else if (json_is_string(shape) && std::string(json_string_value(shape)) == "stepped") {
            curve.curves.push_back(CurveKind::Stepped);
        } else if (json_is_array(shape) && json_array_size(shape) == std::size_t(n) * 4) {
            // One curve array serves all the values of the key, four numbers each, so a key with
            // two values needs exactly 8.
            curve.curves.push_back(CurveKind::Bezier);
            for (std::size_t i = 0; i < std::size_t(n) * 4; ++i) {
                json_t* number = json_array_get(shape, i);
                double value = json_number_value(number);
                if (!json_is_number(number) || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude)
                    return reader.fail(keyWhere, "curve holds a value that is not a number");
                // Odd positions are cy1 and cy2, which are in value units and must scale with the
                // values. Even positions are cx1 and cx2, which are times and stay as they are.
                handles.push_back(static_cast<float>(value) * (i % 2 ? valueScale : 1.0f));
            }
            continue;
        } else {
            return reader.fail(keyWhere, "curve must be \"stepped\" or " + std::to_string(n * 4) + " numbers");
        }
        // Linear and stepped keys get zero handles so that every key takes n * 4 slots and the
        // lookup by key index below stays aligned. Bezier keys have pushed their own and skip
        // this.
        handles.insert(handles.end(), std::size_t(n) * 4, 0.0f);
    }
    // Sample each Bezier span (the last key's curve shapes nothing).
    const std::size_t perKey = std::size_t(n) * kBezierSamples * 2;
    // Every key gets a block, including the last one and those that are not Bezier, so a block is
    // found by key index alone. Unsampled blocks stay zero.
    curve.bezier.assign(curve.times.size() * perKey, 0.0f);
    for (std::size_t k = 0; k + 1 < curve.times.size(); ++k) {
        if (curve.curves[k] != CurveKind::Bezier) continue;
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            // With n = 2, key 1 and value 1 start at (1 * 2 + 1) * 4 = 12: eight handles of key 0,
            // then four of value 0.
            const float* h = &handles[(k * std::size_t(n) + i) * 4];
            float v0 = curve.values[k * std::size_t(n) + i], v1 = curve.values[(k + 1) * std::size_t(n) + i];
            sampleBezier(curve.times[k], v0, h[0], h[1], h[2], h[3], curve.times[k + 1], v1,
                         &curve.bezier[k * perKey + i * kBezierSamples * 2]);
        }
    }
    return true;
}

// Each field is passed as its own fallback, so an absent key leaves the event's current value
// alone. Fields are written as they are read, so a failure can leave the event partly updated.
bool readEventValues(JsonReader& reader, json_t* object, SkeletonEvent& event, const std::string& where) {
    // The integer travels through float to reuse number(). Whole numbers up to kMaxMagnitude lie
    // below 2^24, so float holds them exactly.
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

}  // namespace eng::skeleton_json
