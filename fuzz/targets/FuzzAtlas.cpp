// Fuzzes the skeleton atlas reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/Atlas.h"

// Once the text is accepted, each page gets the size 17 by 9 and a region is looked up, so the
// steps after reading run on fuzzed data too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Atlas atlas;
    std::string error;
    if (eng::readAtlas(std::string_view(reinterpret_cast<const char*>(data), size), "spine/fuzz.atlas", atlas, error)) {
        for (std::size_t page = 0; page < atlas.pages.size(); ++page) atlas.setPageSize(int(page), 17, 9);
        (void)atlas.findRegion("gem");
    }
    return 0;
}
