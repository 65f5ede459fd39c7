// Fuzzes the TMX and TSX readers: a map whose external tile sets are all the
// same fuzzed bytes, and the bytes read as a tile set. The tile rectangles of
// every cell are worked out too, so their sums run under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/tilemap/TmxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto source = [&](const std::string&, std::string& out, std::string&) {
        out = bytes;
        return true;
    };
    eng::TmxMap map;
    std::string error;
    if (eng::readTmx(bytes, "levels/fuzz.tmx", source, map, error)) {
        for (const eng::TmxLayer& layer : map.layers) {
            for (std::uint32_t gid : layer.gids) {
                (void)map.tileProperties(gid);
                if (const eng::TmxTileset* tileset = map.tilesetForGid(gid))
                    (void)tileset->tileRect(eng::gidWithoutFlags(gid) - tileset->firstGid);
            }
        }
    }
    eng::TmxTileset tileset;
    eng::readTsx(bytes, "tiles/fuzz.tsx", tileset, error);
    return 0;
}
