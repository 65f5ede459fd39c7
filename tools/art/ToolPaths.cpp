/*
 * Answers come from the characters of a path alone; the file system is not consulted.
 */
#include "ToolPaths.h"

#include <sstream>

namespace tools {

bool staysInside(const std::string& relativePath) {
    if (relativePath.empty() || relativePath[0] == '/') return false;
    std::istringstream parts(relativePath);
    // Compares whole components, so "a/../b" is refused while "a..b/c" passes.
    for (std::string part; std::getline(parts, part, '/');)
        if (part == "..") return false;
    return true;
}

bool hasExtension(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() &&
           path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Cuts before the last slash: "fonts/big/a.font" gives "fonts/big".
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace tools
