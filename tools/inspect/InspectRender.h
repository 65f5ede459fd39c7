// --render: the whole map drawn at 1:1 with the engine's renderer into a PNG.
#pragma once

#include <string>

namespace inspect {

struct RenderOptions {
    bool hiddenLayers = false;  // draw layers the file hides too
    bool objects = false;       // draw object layers over the tile layers
};

// Draws the map's tile layers in file order into `outputPng`, sized to the
// map's pixel size, transparent where no tile is, in straight alpha as the
// map editor saves its renders.
bool renderMap(const std::string& mapAssetPath, const std::string& outputPng, const RenderOptions& options,
               std::string& error);

}  // namespace inspect
