// Fuzzes the command-line parser: the input is split at NUL bytes into
// arguments. A refusal must say why in one printable line of bounded length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/CommandLine.h"

namespace {

// The longest message: an option's text, a quoted value and its reason.
constexpr std::size_t kMaxMessageBytes = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"flagrun"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(char(data[i]));
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string error;
    auto options = parseCommandLine(int(argv.size()), argv.data(), error);
    if (options) return 0;
    if (error.empty() || error.size() > kMaxMessageBytes) std::abort();
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20) std::abort();
    return 0;
}
