// An SVG file loaded with librsvg, rendered whole or one element at a time.
#pragma once

#include "Canvas.h"

#include <memory>
#include <optional>
#include <string>

namespace art {

// A rectangle in the document's pixels, y down.
struct PixelRect {
    double x = 0, y = 0, width = 0, height = 0;
};

class SvgDocument {
public:
    // Loads `path`; on failure error() names the file and the reason.
    explicit SvgDocument(const std::string& path);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    bool ok() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The document's own size in pixels (its width and height attributes).
    int width() const { return width_; }
    int height() const { return height_; }

    // The whole document at its own size.
    std::optional<Canvas> render();

    // Where the element with this id ("#" not included) draws ink; none if absent.
    std::optional<PixelRect> elementBounds(const std::string& id);

    // The element alone, drawn in document coordinates shifted by (-left, -top),
    // on a canvas of the given size in pixels.
    std::optional<Canvas> renderElement(const std::string& id, int left, int top, int width, int height);

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace art
