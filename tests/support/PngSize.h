// The size of a built picture, read from its PNG header.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// Width and height from a PNG's header; false when it is not a PNG.
inline bool pngSize(const std::filesystem::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string data(24, '\0');
    if (!in.read(data.data(), std::streamsize(data.size())) || data.compare(1, 3, "PNG") != 0) return false;
    auto word = [&](size_t at) {
        return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
               (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
    };
    width = static_cast<int>(word(16));
    height = static_cast<int>(word(20));
    return true;
}
