// Fuzzes the property-list sprite-sheet reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/SpriteSheet.h"

// When a sheet is accepted, the trimmed origin of each frame is worked out and dropped, so that
// arithmetic also runs on fuzzed numbers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::SpriteSheet sheet;
    std::string error;
    if (eng::readSpriteSheet(std::string_view(reinterpret_cast<const char*>(data), size), "sheets/fuzz.plist", sheet,
                             error)) {
        for (const eng::SpriteSheetFrame& frame : sheet.frames) (void)frame.trimmedOrigin();
    }
    return 0;
}
