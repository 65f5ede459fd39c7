// Reading the line-based text descriptions in assets-src/ (sheets, fonts, rigs):
// one statement per line, led by a word, with "file:line" to report a fault at.
#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace tools {

// Where comments start: at any '#', or only at a '#' leading the line (for
// descriptions whose values hold '#', such as colours).
enum class Comments { AnyHash, WholeLine };

// The handler of one statement: `where` is "file:line", `word` the leading
// word, `rest` the words after it. Returns false after setting the error.
using Statement = std::function<bool(const std::string& where, const std::string& word, std::istringstream& rest)>;

// Calls `statement` for every line holding a word, in order, and stops at the
// first that returns false. False also when the file cannot be opened, with
// `error` saying so.
bool readSourceLines(const std::string& path, Comments comments, std::string& error, const Statement& statement);

// True when no word is left: a statement takes no more than it reads.
bool nothingLeft(std::istringstream& rest);

}  // namespace tools
