// Writes a compiled level as a TMX map the Tiled editor opens: orthogonal,
// CSV layers, tile sets embedded with their images beside the map.
#pragma once

#include "LevelCompiler.h"

#include <string>

namespace levels {

// The whole file; the same level always gives the same bytes.
std::string writeTmx(const CompiledLevel& level);

}  // namespace levels
