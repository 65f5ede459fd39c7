// A fault in a level source, with the place it was found.
#pragma once

#include <stdexcept>
#include <string>

namespace levels {

// Thrown by the parser and the compiler; line and column count from 1
// (column 0 means "the whole line", line 0 "the whole file").
class LevelError : public std::runtime_error {
public:
    LevelError(std::string file, int line, int column, const std::string& message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string message_;
};

}  // namespace levels
