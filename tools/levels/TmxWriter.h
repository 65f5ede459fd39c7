// Writes a compiled level as a TMX map the Tiled editor opens: orthogonal,
// CSV layers, tile sets embedded with their images beside the map.
#pragma once

#include "LevelCompiler.h"

#include <string>

namespace levels {

// The whole file; the same level always gives the same bytes.
std::string writeTmx(const CompiledLevel& level);

// Writes `text` to `path` through a temporary file, so a reader never sees a
// half-written map. Returns an error text, empty on success.
std::string saveText(const std::string& path, const std::string& text);

}  // namespace levels
