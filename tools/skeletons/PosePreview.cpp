/*
 * Builds a contact sheet with one labelled row per animation and eight poses across its length.
 * The canvas is sized from the body size and the number of animations, then each row gets its
 * background, its name and its poses from left to right. One cairo context serves for everything,
 * so colours are set again before each use.
 */
#include "PosePreview.h"

#include "PoseDrawing.h"

#include <algorithm>
#include <cmath>

namespace skel {

namespace {

constexpr int kPosesPerRow = 8;
constexpr int kLabelWidth = 130;   // pixels left of the poses for the animation name
constexpr double kMargin = 0.25;   // free space around the body, as a fraction of its size
constexpr int kTitleHeight = 24;   // pixels above the rows, for the skeleton's name

}  // namespace

art::Canvas posePreview(const SkeletonSource& source, const PartAtlas& atlas) {
    // A margin on both sides makes a cell 1.5 times the body: a width of 40 gives 60 pixels.
    const int cellWidth = static_cast<int>(std::ceil(source.width * (1 + 2 * kMargin)));
    const int cellHeight = static_cast<int>(std::ceil(source.height * (1 + 2 * kMargin)));
    const int rows = static_cast<int>(source.animations.size());
    // Keeps room for one row even when the skeleton has no animations.
    art::Canvas canvas(kLabelWidth + cellWidth * kPosesPerRow, cellHeight * std::max(rows, 1) + kTitleHeight);
    cairo_t* cr = canvas.newContext();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, 6, 17);
    cairo_show_text(cr, ("spine/" + source.name).c_str());
    for (int row = 0; row < rows; ++row) {
        const Animation& animation = source.animations[row];
        const double top = kTitleHeight + row * cellHeight;
        cairo_set_source_rgb(cr, row % 2 ? 0.86 : 0.9, row % 2 ? 0.88 : 0.92, 0.86);
        cairo_rectangle(cr, 0, top, canvas.width(), cellHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
        cairo_move_to(cr, 6, top + cellHeight / 2.0);
        cairo_show_text(cr, animation.name.c_str());
        const double duration = animation.duration();
        for (int pose = 0; pose < kPosesPerRow; ++pose) {
            // Divides by one less than the pose count so that the last pose falls on the
            // animation's end: 1.4 seconds gives a pose every 0.2 seconds.
            const double time = duration * pose / (kPosesPerRow - 1);
            const double originX = kLabelWidth + cellWidth * (pose + 0.5);
            // Leaves the lower margin under the feet; a body 80 high stands 20 pixels above the
            // cell's bottom.
            const double originY = top + cellHeight - source.height * kMargin;
            // the body box the game collides with
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 0.35);
            cairo_set_line_width(cr, 1);
            // The half-pixel inset keeps the one-pixel outline within the body's size. It is drawn
            // before the pose, which may cover it.
            cairo_rectangle(cr, originX - source.width / 2 + 0.5, originY - source.height + 0.5, source.width - 1,
                            source.height - 1);
            cairo_stroke(cr);
            drawPose(cr, source, atlas, {&animation}, time, originX, originY);
        }
    }
    cairo_destroy(cr);
    return canvas;
}

}  // namespace skel
