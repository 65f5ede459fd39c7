// A cairo image surface owned by value: the pixel buffer every art tool draws into.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Premultiplied ARGB32 pixels, width and height in pixels.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }

    // A fresh drawing context on the surface; the caller destroys it.
    cairo_t* newContext() const;

    // Copies `source` with its top-left corner at (x, y), in pixels.
    void paste(const Canvas& source, int x, int y);

    // The bounds of the non-transparent pixels; false when all are transparent.
    bool opaqueBounds(int& left, int& top, int& right, int& bottom) const;

    // Writes PNG (lossless) or JPEG (quality 92) by the file's extension,
    // through a temporary file. Returns an error text, empty on success.
    std::string save(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace art
