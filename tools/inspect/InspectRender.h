// --render: the whole map drawn at 1:1 with the engine's renderer into a PNG.
#pragma once

#include <string>

namespace inspect {

// Draws every tile layer of the map in file order into `outputPng`, sized to
// the map's pixel size and transparent where no tile is.
bool renderMap(const std::string& mapAssetPath, const std::string& outputPng, std::string& error);

}  // namespace inspect
