// Small checks on the file paths the tools are given and the ones a source names.
#pragma once

#include <string>

namespace tools {

// True for a relative path without "..": joined to the asset dir, it stays
// inside it, so a source cannot make a tool write elsewhere.
bool staysInside(const std::string& relativePath);

// True when `path` ends with `extension` (".png", including the dot).
bool hasExtension(const std::string& path, const std::string& extension);

// The folder of a file ("." for a bare name), for files a source names beside it.
std::string directoryOf(const std::string& path);

}  // namespace tools
