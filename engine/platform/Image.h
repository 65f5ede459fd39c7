// Image: a picture decoded into memory as 8-bit RGBA, rows from the top.
//
// Loads PNG and JPEG (SDL_image) from a file or from bytes already read, and
// saves PNG. Units: pixels; (0, 0) is the top-left pixel, as in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class Image {
public:
    Image() = default;
    // A width x height picture filled with `fill`.
    Image(int width, int height, Color4 fill = {0, 0, 0, 0});

    // --- loading and saving ------------------------------------------------
    // On failure the image is left empty, false is returned and `error`
    // names the file and says what is wrong.
    bool loadFile(const std::string& path, std::string* error = nullptr);
    // `name` is only used in error messages (usually the asset path).
    bool loadMemory(std::string_view bytes, const std::string& name, std::string* error = nullptr);
    // Frees what decoding leaves with the calling thread (the decoder's last
    // error text): a thread that decoded pictures calls it before it ends.
    static void endDecodingThread();
    bool savePng(const std::string& path, std::string* error = nullptr) const;

    // --- pixels --------------------------------------------------------------
    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Row `y` counts from the top. Asserts the pixel is inside.
    Color4 pixel(int x, int y) const;
    void setPixel(int x, int y, Color4 color);
    // width * height * 4 bytes, R G B A, rows from the top.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace eng
