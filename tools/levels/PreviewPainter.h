// Draws a compiled level whole into a PNG: sky, every tile layer, and a mark
// for every object, so a designer sees the level at a glance.
#pragma once

#include "LevelCompiler.h"

#include <string>

namespace levels {

// Scale of the picture against the map's pixels.
constexpr double kPreviewScale = 0.5;

// Reads the tile set images from `imageDir` and writes `outputPath`.
// Returns an error text, empty on success.
std::string paintPreview(const CompiledLevel& level, const std::string& imageDir, const std::string& outputPath);

}  // namespace levels
