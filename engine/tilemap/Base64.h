// Base64 decoding (RFC 4648 alphabet) as TMX layer data uses it.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Decodes `text`, skipping whitespace anywhere. False on any other character,
// misplaced padding or a dangling final character.
bool decodeBase64(std::string_view text, std::string& bytes);

}  // namespace eng
