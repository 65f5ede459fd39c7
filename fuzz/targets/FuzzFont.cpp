// Fuzzes the bitmap-font reader and lays out a text with what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::BitmapFont font;
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (eng::readBitmapFont(bytes, "fonts/fuzz.fnt", font, error)) {
        eng::layoutText(font, "AV A\n?\xff\xc3\xa9", eng::TextAlignment::Center);
        eng::layoutText(font, bytes.substr(0, 64), eng::TextAlignment::Right);
    }
    return 0;
}
