/*
 * Wraps a cairo image surface so that drawing, pixel scans and saving share one premultiplied
 * ARGB32 buffer. Drawing goes through short-lived cairo contexts, while the bounds scan and the
 * JPEG writer read the memory directly and so flush the surface first. Saving picks PNG or JPEG by
 * extension and hands the writer to the atomic save, which decides whether the result replaces the
 * old file. A surface that cairo could not create is carried along and reported when saved.
 */
#include "Canvas.h"

#include "AtomicFile.h"
#include "ToolPaths.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdint>
#include <utility>
#include <vector>

namespace art {

namespace {

constexpr int kJpegQuality = 92;

// JPEG has no alpha: pixels are composed over white so stray transparency shows.
bool writeJpeg(cairo_surface_t* surface, int width, int height, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Cairo may still hold drawing back; the pixel memory is only up to date after a flush.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[x];
            const unsigned a = p >> 24;
            // A premultiplied channel never exceeds its alpha, so the sums below stay within 255.
            // Half-transparent red has a = 128 and red = 128: white is 127, giving 255, 127, 127.
            const unsigned white = 255 - a;  // premultiplied colour + white * (1 - alpha)
            row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xff) + white);
            row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xff) + white);
            row[x * 3 + 2] = static_cast<unsigned char>((p & 0xff) + white);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what the encoder still buffers, so it has to come before the destroy and the
    // close.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The last bytes leave stdio's buffer here, so a full disk may show only in this result.
    return std::fclose(file) == 0;
}

}  // namespace

// On failure cairo returns a surface in an error state rather than null, so nothing is thrown here
// and save() checks the status.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Canvas::~Canvas() {
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::exchange(other.surface_, nullptr)) {}

// Frees its own surface before taking the other's and leaves that one null, so each surface is
// destroyed once. Without the self check, the surface would be destroyed and then kept.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

cairo_t* Canvas::newContext() const { return cairo_create(surface_); }

// Paints with cairo's default OVER operator, so transparent parts of the source leave what is
// already on this canvas.
void Canvas::paste(const Canvas& source, int x, int y) {
    cairo_t* cr = newContext();
    cairo_set_source_surface(cr, source.surface(), x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// The bounds start inside out, so the first visible pixel sets all four. They are inclusive: a
// lone pixel at (3, 5) gives left = right = 3 and top = bottom = 5. Any alpha above 0 counts as
// visible.
bool Canvas::opaqueBounds(int& left, int& top, int& right, int& bottom) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    left = width_;
    top = height_;
    right = -1;
    bottom = -1;
    if (!data) return false;  // a surface cairo could not make (too large) holds no pixels
    for (int y = 0; y < height_; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            if ((pixels[x] >> 24) == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    return right >= 0;
}

std::string Canvas::save(const std::string& path) const {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return "cannot make a " + std::to_string(width_) + " x " + std::to_string(height_) + " picture for " + path +
               ": " + cairo_status_to_string(cairo_surface_status(surface_));
    cairo_surface_flush(surface_);
    // Decided from the final path, since the temporary name ends in ".part" and would hide the
    // extension.
    const bool jpeg = tools::hasExtension(path, ".jpg") || tools::hasExtension(path, ".jpeg");
    return tools::saveAtomically(path, [&](const std::string& temporary) {
        if (jpeg) return writeJpeg(surface_, width_, height_, temporary);
        return cairo_surface_write_to_png(surface_, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    });
}

}  // namespace art
