/*
 * Builds a printable, quoted copy of input for messages. quotedInput first fixes how many bytes to
 * show, then walks them: ASCII is copied or escaped byte by byte, while a byte of 0x80 or more
 * goes to utf8Character. The length returned there decides how far the walk moves on; a length of
 * 0 escapes that single byte, and decoding starts again at the next one.
 */
#include "game/app/QuotedText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 character at the start of `text` and
// its code point; 0 when the bytes there are not one.
std::size_t utf8Character(std::string_view text, std::uint32_t& codePoint) {
    // The caller passes at least one byte, since the lead is read before the size check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t least = 0;
    // c0 and c1 could only begin overlong forms and f5 upwards would pass 0x10ffff, so neither is
    // a lead.
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, least = 0x80, codePoint = lead & 0x1f;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, least = 0x800, codePoint = lead & 0x0f;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, least = 0x10000, codePoint = lead & 0x07;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    // The smallest value per length rejects overlong forms: e0 80 af decodes to 0x2f, below 0x800.
    // Surrogates are not characters either.
    if (codePoint < least || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string quotedInput(std::string_view text) {
    std::string out = "\"";
    // The limit counts bytes. With a three-byte character at offsets 79 to 81, shown starts at 80,
    // lands on a continuation byte and steps back to 79, leaving the whole character out.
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
                appendEscape(out, "\\x%02x", c);
            } else if (c < 0x80) {
                out += char(c);
            } else if (std::uint32_t codePoint = 0; std::size_t length = utf8Character(text.substr(i, shown - i), codePoint)) {
                // Invisible ones (a byte-order mark, C1 controls) are shown by number.
                if (codePoint == 0xfeff || codePoint < 0xa0) appendEscape(out, "\\u%04x", codePoint);
                else out.append(text.substr(i, length));
                // The loop's own ++i makes the last step.
                i += length - 1;
            } else {
                appendEscape(out, "\\x%02x", c);   // not UTF-8
            }
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}
