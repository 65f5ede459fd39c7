// NameMap: a hash map from names (asset paths, frame and animation names) that
// can be searched with a string_view without making a string first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace eng {

struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};

template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

}  // namespace eng
