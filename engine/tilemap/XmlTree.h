// XmlTree: a whole XML document read into a small element tree (expat), with
// limits that keep hostile files from exhausting memory or the stack.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // character data directly inside this element
    std::vector<std::unique_ptr<XmlElement>> children;
    unsigned long line = 0;  // 1-based line of the start tag

    // The attribute's value, or nullptr when absent.
    const std::string* attribute(std::string_view key) const;
    // The first child with that name, or nullptr.
    const XmlElement* child(std::string_view childName) const;
};

// --- limits --------------------------------------------------------------------
constexpr std::size_t kXmlMaxDepth = 64;
constexpr std::size_t kXmlMaxElements = 2'000'000;

// Parses `bytes`. Refuses DTD entity declarations (no entity expansion, no
// external fetches). On failure returns nullptr and sets `error` to
// "line N: what".
std::unique_ptr<XmlElement> parseXml(std::string_view bytes, std::string& error);

}  // namespace eng
