// Writing a build output so that an interrupted build never leaves a half file
// under the output's name: every tool writes through these.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tools {

// Calls `write` with a temporary path beside `path` (same folder, so the
// rename cannot cross file systems); when it returns true the temporary file
// replaces `path` in one rename, otherwise it is removed. Returns an error
// text naming the file, empty on success.
std::string saveAtomically(const std::string& path, const std::function<bool(const std::string& temporary)>& write);

// `bytes` as the whole content of `path`, through saveAtomically.
std::string saveTextAtomically(const std::string& path, std::string_view bytes);

}  // namespace tools
