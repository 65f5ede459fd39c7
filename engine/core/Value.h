// Value: a small dynamic value (null, bool, int, double, text, list, map),
// used for host messages and loosely typed data.
//
//   Value msg = Value::Map{{"name", "box"}, {"count", 12}, {"tags", Value::List{"a", "b"}}};
//   int count = msg["count"].asInt();          // 12
//   std::string s = msg["missing"].asString(); // "" (the default)
//
// Getters never throw: a value of another type yields the default. Numbers
// convert between int and double; nothing else converts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Value {
public:
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value, std::less<>>;
    enum class Type { Null, Bool, Int, Double, String, List, Map };

    // --- construction from literals ------------------------------------------
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(std::int64_t(i)) {}
    Value(long i) : data_(std::int64_t(i)) {}
    Value(long long i) : data_(std::int64_t(i)) {}
    Value(unsigned i) : data_(std::int64_t(i)) {}
    // Counts above the largest int64 clamp to it.
    Value(unsigned long i) : Value((unsigned long long)i) {}
    Value(unsigned long long i) : data_(std::int64_t(std::min<unsigned long long>(i, INT64_MAX))) {}
    Value(double d) : data_(d) {}
    Value(float d) : data_(double(d)) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(List list) : data_(std::move(list)) {}
    Value(Map map) : data_(std::move(map)) {}

    // --- type ------------------------------------------------------------------
    Type type() const { return Type(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }

    // --- typed getters (the default when the type does not fit) ------------------
    bool asBool(bool fallback = false) const;
    // A double is truncated toward zero; out-of-range values clamp.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;
    // An empty list / map when this is not one.
    const List& asList() const;
    const Map& asMap() const;

    // --- lookup ------------------------------------------------------------------
    // Map member, or a null value when absent or this is not a map.
    const Value& operator[](std::string_view key) const;
    // List element, or a null value when out of range or this is not a list.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return index < 0 ? null() : (*this)[std::size_t(index)]; }
    bool contains(std::string_view key) const;
    // Element count of a list or map, 0 otherwise.
    std::size_t size() const;

    // --- editing -----------------------------------------------------------------
    // Sets a map member; a null value becomes an empty map first.
    Value& set(std::string key, Value value);
    // Appends to a list; a null value becomes an empty list first.
    Value& push(Value value);

    bool operator==(const Value& other) const { return data_ == other.data_; }

    // --- JSON ----------------------------------------------------------------------
    // Compact JSON text with map keys in sorted order. Non-finite doubles become null.
    std::string toJson() const;
    // Parses JSON text; nullopt with a reason in `error` on bad input.
    static std::optional<Value> fromJson(std::string_view text, std::string* error = nullptr);

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> data_;
};

}  // namespace eng
