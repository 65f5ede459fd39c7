/*
 * Loads an SVG through librsvg and draws it, or one element of it, onto canvases at one pixel per
 * document pixel. The constructor settles the size and keeps the handle only when everything
 * succeeded, so the other methods start by testing it. Failures come back as an empty optional,
 * with the reason kept in the object. Measuring an element relies on drawing it: the box from
 * librsvg only limits the area that is rendered and scanned.
 */
#include "SvgDocument.h"

#include <librsvg/rsvg.h>

#include <cmath>

namespace art {

namespace {

RsvgHandle* asHandle(void* handle) { return static_cast<RsvgHandle*>(handle); }

// Takes over the GError: the message is copied before the error is freed, so the caller must not
// use it again.
std::string takeError(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

}  // namespace

SvgDocument::SvgDocument(const std::string& path) : path_(path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        error_ = path + ": " + takeError(error);
        return;
    }
    double width = 0, height = 0;
    // Sizes below 1 are refused as well, so the rounded width and height are at least 1.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 || height < 1) {
        error_ = path + ": the svg element needs width and height in pixels";
        g_object_unref(handle);
        return;
    }
    width_ = static_cast<int>(std::lround(width));
    height_ = static_cast<int>(std::lround(height));
    // Set last, so a non-null handle also means that the size is valid.
    handle_ = handle;
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(asHandle(handle_));
}

std::optional<Canvas> SvgDocument::render() {
    if (!handle_) return std::nullopt;
    Canvas canvas(width_, height_);
    cairo_t* cr = canvas.newContext();
    // The viewport equals the document's own size, which keeps the scale at 1.
    RsvgRectangle viewport{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(asHandle(handle_), cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        error_ = path_ + ": " + takeError(error);
        return std::nullopt;
    }
    return canvas;
}

std::optional<PixelRect> SvgDocument::elementBounds(const std::string& id) {
    if (!handle_) return std::nullopt;
    // librsvg names elements by "#" and the id.
    const std::string ref = "#" + id;
    if (!rsvg_handle_has_sub(asHandle(handle_), ref.c_str())) {
        error_ = path_ + ": no element with id \"" + id + "\"";
        return std::nullopt;
    }
    RsvgRectangle viewport{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(asHandle(handle_), ref.c_str(), &viewport, &ink, &logical, &error)) {
        error_ = path_ + ": " + takeError(error);
        return std::nullopt;
    }
    // librsvg's ink box is generous for open strokes, <use> and clipped shapes
    // (it can stretch to the document's corner): draw the element inside it
    // and keep only the pixels that really hold ink.
    const int left = static_cast<int>(std::floor(ink.x)), top = static_cast<int>(std::floor(ink.y));
    // Rounded outwards so that partly covered pixels are kept: x = 3.4 and width 5.2 give left 3
    // and right edge ceil(8.6) = 9, so 6 pixels.
    const int width = static_cast<int>(std::ceil(ink.x + ink.width)) - left;
    const int height = static_cast<int>(std::ceil(ink.y + ink.height)) - top;
    // Nothing to draw is not an error: the result is an empty rectangle at the ink's position.
    if (width <= 0 || height <= 0) return PixelRect{ink.x, ink.y, 0, 0};
    std::optional<Canvas> drawn = renderElement(id, left, top, width, height);
    if (!drawn) return std::nullopt;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    if (!drawn->opaqueBounds(inkLeft, inkTop, inkRight, inkBottom)) return PixelRect{ink.x, ink.y, 0, 0};
    // The scan counts from the cropped canvas, so left and top lead back to document pixels. Its
    // bounds are inclusive, hence the + 1: columns 2 to 5 are 4 pixels wide.
    return PixelRect{double(left + inkLeft), double(top + inkTop), double(inkRight - inkLeft + 1),
                     double(inkBottom - inkTop + 1)};
}

std::optional<Canvas> SvgDocument::renderElement(const std::string& id, int left, int top, int width, int height) {
    if (!handle_) return std::nullopt;
    const std::string ref = "#" + id;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.newContext();
    // Moves the document rather than the element: with left = 40 and top = 10, document point (40,
    // 10) lands on the canvas corner. The viewport keeps the full document size so the scale does
    // not change, and whatever falls outside the canvas is cut off.
    RsvgRectangle viewport{static_cast<double>(-left), static_cast<double>(-top),
                           static_cast<double>(width_), static_cast<double>(height_)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_layer(asHandle(handle_), cr, ref.c_str(), &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        error_ = path_ + ": " + takeError(error);
        return std::nullopt;
    }
    return canvas;
}

}  // namespace art
