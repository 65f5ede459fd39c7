// Reading one value out of a line of flagrun's --trace output.
#pragma once

#include <string>

// The raw text of `key`'s value in a trace line (up to the next comma or
// closing brace); empty when the line has no such key.
inline std::string traceField(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const auto at = line.find(tag);
    if (at == std::string::npos) return {};
    const auto start = at + tag.size();
    return line.substr(start, line.find_first_of(",}", start) - start);
}
