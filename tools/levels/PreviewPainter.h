// Draws a compiled level whole into a PNG: sky, the map's tile layers as the
// engine's own renderer drew them, and a mark for every object, so a designer
// sees the level at a glance.
#pragma once

#include "LevelCompiler.h"

#include <string>

namespace levels {

// Scale of the picture against the map's pixels.
constexpr double kPreviewScale = 0.5;

// `renderedTiles` is the map drawn at 1:1 (flagrun-inspect --render). Writes
// `outputPath`; returns an error text, empty on success.
std::string paintPreview(const CompiledLevel& level, const std::string& renderedTiles,
                         const std::string& outputPath);

}  // namespace levels
