/*
 * Builds the exception's text as "file:12:5: error: message", leaving out a line or column of 0,
 * and keeps the parts for the accessors.
 */
#include "LevelError.h"

namespace levels {

namespace {

std::string place(const std::string& file, int line, int column) {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    if (line > 0 && column > 0) text += ":" + std::to_string(column);
    return text;
}

}  // namespace

// The base class is built first, so place() reads `file` before it is moved from.
LevelError::LevelError(std::string file, int line, int column, const std::string& message)
    : std::runtime_error(place(file, line, column) + ": error: " + message),
      file_(std::move(file)), line_(line), column_(column), message_(message) {}

}  // namespace levels
