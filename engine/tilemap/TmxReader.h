// Reading TMX maps and TSX tile sets (orthogonal, finite maps; every layer
// encoding: XML, CSV, base64, base64 + zlib, base64 + gzip; external tile
// sets and object templates).
//
// Errors read "FILE: line N: what is wrong". Paths named inside a file
// resolve relative to it and may not leave the asset root.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tilemap/TmxMap.h"

namespace eng {

// --- limits ----------------------------------------------------------------------
constexpr int kTmxMaxSide = 1 << 16;            // tiles per map side
constexpr long long kTmxMaxCells = 1 << 22;     // tiles per layer
constexpr long long kTmxMaxTotalCells = 1 << 24; // tiles over all layers
constexpr int kTmxMaxTileSize = 4096;           // px
constexpr int kTmxMaxTileCount = 1 << 20;       // tiles per tile set
constexpr std::size_t kTmxMaxFileBytes = 64u << 20;
constexpr std::size_t kTmxMaxNameBytes = 1024;     // names of layers, objects, tile sets, properties

// Supplies the bytes of another asset the map names (a tile set, a template).
using TmxFileSource =
    std::function<bool(const std::string& assetPath, std::string& bytes, std::string& error)>;

// Reads a map from `bytes`; `assetPath` names it in errors and anchors
// relative paths. External tile sets and templates come from `source`.
bool readTmx(std::string_view bytes, const std::string& assetPath, const TmxFileSource& source,
             TmxMap& map, std::string& error);
// Reads a .tsx tile set (firstGid stays 1; the map sets it).
bool readTsx(std::string_view bytes, const std::string& assetPath, TmxTileset& tileset, std::string& error);

// Both through FileSystem: loads the asset and everything it names.
bool loadTmx(const std::string& assetPath, TmxMap& map, std::string& error);
bool loadTsx(const std::string& assetPath, TmxTileset& tileset, std::string& error);

}  // namespace eng
