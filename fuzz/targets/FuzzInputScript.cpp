// Fuzzes the input-script reader. Whatever it accepts must come back the same
// through formatInputEvent and a second parse; whatever it refuses must say
// so in one printable line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = parseInputScript(text, "fuzz.txt", error);
    if (!events) {
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();  // raw control byte in a message
        return 0;
    }
    std::string formatted;
    for (const InputEvent& e : *events) formatted += formatInputEvent(e) + "\n";
    auto back = parseInputScript(formatted, "formatted.txt", error);
    if (!back || *back != *events) std::abort();
    return 0;
}
