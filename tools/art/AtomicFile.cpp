/*
 * Puts an output in place in two steps: a callback fills a temporary file beside the target, and a
 * rename then swaps it in. The text variant only supplies such a callback, so both share the
 * clean-up and error texts.
 */
#include "AtomicFile.h"

#include <cstdio>
#include <fstream>

namespace tools {

std::string saveAtomically(const std::string& path, const std::function<bool(const std::string& temporary)>& write) {
    // A suffix no tool reads, so a left-over temporary never passes for an output.
    const std::string temporary = path + ".part";
    if (!write(temporary)) {
        std::remove(temporary.c_str());
        return "cannot write " + path;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "cannot replace " + path;
    }
    return {};
}

std::string saveTextAtomically(const std::string& path, std::string_view bytes) {
    return saveAtomically(path, [&](const std::string& temporary) {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may reach the disk only now and a
        // failure would show no earlier.
        file.close();
        return !file.fail();
    });
}

}  // namespace tools
