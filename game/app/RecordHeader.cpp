/*
 * Writes and reads the header line of a recorded run. Both directions share the start marker;
 * after it come the version and then key and value pairs split at whitespace, in any order when
 * read. Window and level values go through the command line's own parsers, so both places accept
 * the same spellings, and their messages are reworded for the header.
 */
#include "game/app/RecordHeader.h"

#include <charconv>
#include <sstream>

namespace {

constexpr std::string_view kHeaderStart = "# flagrun ";

}  // namespace

std::string formatRecordHeader(const RecordHeader& header) {
    // The version has to be one non-empty word without spaces, or the reader would take its parts
    // for keys and values.
    std::string line = std::string(kHeaderStart) + header.version + " window " + std::to_string(header.windowWidth) +
                       "x" + std::to_string(header.windowHeight) + " seed " + std::to_string(header.seed);
    if (header.level) line += " level " + levelName(*header.level);
    return line;
}

std::optional<RecordHeader> parseRecordHeader(std::string_view scriptText, std::string& error) {
    // An empty error with nullopt means "no header here", so a message left by the caller must not
    // survive.
    error.clear();
    const std::string_view line = scriptText.substr(0, scriptText.find('\n'));
    if (!line.starts_with(kHeaderStart)) return std::nullopt;
    std::istringstream words{std::string(line.substr(kHeaderStart.size()))};
    RecordHeader header;
    words >> header.version;
    bool sized = false;
    for (std::string key, value; words >> key;) {
        // The value is read before the key is looked at, so an unknown key also needs one and the
        // pairs stay in step.
        if (!(words >> value)) {
            error = "the record header's " + key + " has no value";
            return std::nullopt;
        }
        if (key == "window") {
            CommandLineOptions size;
            if (!parseWindow(value, size, error)) {
                error = "the record header's " + error.substr(2);  // "--window wants ..." -> "window wants ..."
                return std::nullopt;
            }
            header.windowWidth = size.windowWidth;
            header.windowHeight = size.windowHeight;
            sized = true;
        } else if (key == "seed") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), header.seed);
            // from_chars stops at the first character it can't use: "12x" converts without an
            // error code, and only the end check rejects it.
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "the record header's seed wants a whole number, got " + value;
                return std::nullopt;
            }
        } else if (key == "level") {
            LevelChoice level;
            if (!parseLevel(value, level, error)) {
                error = "the record header's " + error.substr(2);
                return std::nullopt;
            }
            header.level = level;
        }
        // Other words are for later versions: a reader skips them.
    }
    // Only the window is required; a missing seed stays 0.
    if (!sized) {
        error = "the record header names no window size";
        return std::nullopt;
    }
    return header;
}
