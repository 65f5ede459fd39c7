// Reading Apple XML property lists into a Value tree (dict -> Map,
// array -> List, string/date/data -> String, integer -> Int, real -> Double,
// true/false -> Bool). Binary property lists are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace eng {

constexpr std::size_t kPlistMaxDepth = 64;

// On failure returns false with "line N: what" in `error`.
bool parsePlist(std::string_view bytes, Value& root, std::string& error);

}  // namespace eng
