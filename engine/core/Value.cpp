/*
 * Implements the typed reads, edits and JSON conversion of a variant-backed value. Getters probe
 * the variant with get_if and fall back instead of throwing. Lookups build on asList() and
 * asMap(), which yield shared empty containers for other types, so a chain of reads through
 * missing members ends in null. JSON passes through a temporary jansson tree in both directions:
 * toJansson() and fromJansson() recurse over it, while toJson() and fromJson() own its root and
 * release it.
 */
#include "engine/core/Value.h"

#include <jansson.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

// Static, so that asList() and asMap() have something to return a reference to when the value
// holds no container.
const Value::List kEmptyList;
const Value::Map kEmptyMap;

template <class Int>
Int clampToInt(double d) {
    if (std::isnan(d)) return 0;
    // The bounds are tested before the cast, because casting an out-of-range double to an integer
    // is undefined. INT64_MAX rounds up to 2^63 as a double, which >= also catches. For int, 3e9
    // gives 2147483647 and -2.9 gives -2.
    if (d <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (d >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return Int(d);
}

// Returns a reference the caller owns. For nested items the *_new calls take that reference over,
// so only the root needs a json_decref().
json_t* toJansson(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return json_null();
    case Value::Type::Bool: return json_boolean(v.asBool());
    case Value::Type::Int: return json_integer(v.asInt64());
    case Value::Type::Double:
        // JSON has no NaN or infinity, and json_real() refuses them.
        return std::isfinite(v.asDouble()) ? json_real(v.asDouble()) : json_null();
    case Value::Type::String: {
        const std::string s = v.asString();
        return json_stringn(s.data(), s.size());
    }
    case Value::Type::List: {
        json_t* array = json_array();
        for (const Value& item : v.asList()) json_array_append_new(array, toJansson(item));
        return array;
    }
    case Value::Type::Map: {
        json_t* object = json_object();
        for (const auto& [key, item] : v.asMap()) json_object_setn_new(object, key.data(), key.size(), toJansson(item));
        return object;
    }
    }
    return json_null();
}

Value fromJansson(const json_t* j) {
    switch (json_typeof(j)) {
    case JSON_NULL: return Value();
    case JSON_TRUE: return Value(true);
    case JSON_FALSE: return Value(false);
    case JSON_INTEGER: return Value((long long)json_integer_value(j));
    case JSON_REAL: return Value(json_real_value(j));
    // Built with the explicit length, since the text may contain NUL characters.
    case JSON_STRING: return Value(std::string(json_string_value(j), json_string_length(j)));
    case JSON_ARRAY: {
        Value::List list;
        list.reserve(json_array_size(j));
        for (std::size_t i = 0; i < json_array_size(j); ++i) list.push_back(fromJansson(json_array_get(j, i)));
        return Value(std::move(list));
    }
    case JSON_OBJECT: {
        Value::Map map;
        const char* key;
        std::size_t keyLength;
        json_t* item;
        json_object_keylen_foreach(const_cast<json_t*>(j), key, keyLength, item) {
            map.insert_or_assign(std::string(key, keyLength), fromJansson(item));
        }
        return Value(std::move(map));
    }
    }
    return Value();
}

}  // namespace

const Value& Value::null() {
    static const Value value;
    return value;
}

bool Value::asBool(bool fallback) const {
    const bool* b = std::get_if<bool>(&data_);
    return b ? *b : fallback;
}

int Value::asInt(int fallback) const {
    // Wide integers clamp as doubles do: 5000000000 gives 2147483647 rather than its low 32 bits.
    if (const auto* i = std::get_if<std::int64_t>(&data_))
        return int(std::clamp<std::int64_t>(*i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (const auto* d = std::get_if<double>(&data_)) return clampToInt<int>(*d);
    return fallback;
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (const auto* d = std::get_if<double>(&data_)) return clampToInt<std::int64_t>(*d);
    return fallback;
}

double Value::asDouble(double fallback) const {
    if (const auto* d = std::get_if<double>(&data_)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&data_)) return double(*i);
    return fallback;
}

std::string Value::asString(std::string_view fallback) const {
    const auto* s = std::get_if<std::string>(&data_);
    return s ? *s : std::string(fallback);
}

const Value::List& Value::asList() const {
    const auto* list = std::get_if<List>(&data_);
    return list ? *list : kEmptyList;
}

const Value::Map& Value::asMap() const {
    const auto* map = std::get_if<Map>(&data_);
    return map ? *map : kEmptyMap;
}

const Value& Value::operator[](std::string_view key) const {
    const Map& map = asMap();
    auto it = map.find(key);
    return it == map.end() ? null() : it->second;
}

const Value& Value::operator[](std::size_t index) const {
    const List& list = asList();
    return index < list.size() ? list[index] : null();
}

bool Value::contains(std::string_view key) const {
    return asMap().find(key) != asMap().end();
}

std::size_t Value::size() const {
    if (isList()) return asList().size();
    if (isMap()) return asMap().size();
    return 0;
}

Value& Value::set(std::string key, Value value) {
    // Only null turns into a map. With asserts off, a value of another type stays as it is and the
    // new member is dropped; push() treats lists the same way.
    if (isNull()) data_ = Map();
    assert(isMap() && "set() on a value that is not a map");
    if (auto* map = std::get_if<Map>(&data_)) map->insert_or_assign(std::move(key), std::move(value));
    return *this;
}

Value& Value::push(Value value) {
    if (isNull()) data_ = List();
    assert(isList() && "push() on a value that is not a list");
    if (auto* list = std::get_if<List>(&data_)) list->push_back(std::move(value));
    return *this;
}

std::string Value::toJson() const {
    json_t* j = toJansson(*this);
    // JSON_ENCODE_ANY allows a lone number or text as the root. The result is NULL on failure,
    // which the next line turns into "null"; otherwise it is a buffer to be freed separately from
    // the tree.
    char* text = json_dumps(j, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "null";
    free(text);
    json_decref(j);
    return result;
}

std::optional<Value> Value::fromJson(std::string_view text, std::string* error) {
    json_error_t jsonError;
    json_t* j = json_loadb(text.data(), text.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &jsonError);
    if (!j) {
        if (error) *error = "line " + std::to_string(jsonError.line) + ": " + jsonError.text;
        return std::nullopt;
    }
    // Everything is copied out of the tree, so it can be released before the value is returned.
    Value value = fromJansson(j);
    json_decref(j);
    return value;
}

}  // namespace eng
