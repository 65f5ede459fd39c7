/*
 * Turns base64 text into bytes in one pass, collecting six bits per character and emitting a byte
 * whenever eight are waiting.
 */
#include "engine/tilemap/Base64.h"

namespace eng {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// On failure `bytes` keeps what was decoded before the bad character, so callers must check the
// result.
bool decodeBase64(std::string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    unsigned accumulator = 0;
    int bits = 0;
    int quantum = 0;  // characters of the current 4-character group, padding included
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            if (quantum < 2) return false;
            ++padding;
            if (++quantum == 4) quantum = 0;
            continue;
        }
        if (padding) return false;  // data after padding
        int value = sextet(c);
        if (value < 0) return false;
        // In "QQ==" both letters are 16: the accumulator becomes 16 * 64 + 16 = 1040 with 12 bits
        // held, and 1040 >> 4 gives byte 65.
        accumulator = (accumulator << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
        }
        quantum = (quantum + 1) % 4;
    }
    if (padding) return quantum == 0;
    // Padding may be left out, but one leftover character carries six bits, too few for a byte.
    return quantum != 1;
}

}  // namespace eng
