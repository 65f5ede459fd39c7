/*
 * Copies the start of the text byte by byte between double quotes, escaping as it goes, and puts
 * the dots of a cut after the closing quote.
 */
#include "game/app/QuotedText.h"

#include <algorithm>
#include <cstdio>

std::string quotedInput(std::string_view text) {
    std::string out = "\"";
    // The limit counts input bytes before escaping, so 80 NUL bytes give 160 characters between
    // the quotes.
    std::size_t shown = std::min(text.size(), kMaxQuotedChars);
    // Never cut a UTF-8 character in two.
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xc0) == 0x80) --shown;
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", c);
                out += escape;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}
