/*
 * Draws poses side by side into one picture, one cell per listed time, with the cell counter
 * running on across segments. Each segment brings its own animations, times and facing, and its
 * animations are applied together in every one of its cells.
 */
#include "PoseStrip.h"

#include "PoseDrawing.h"

#include <cmath>

namespace skel {

art::Canvas poseStrip(const SkeletonSource& source, const PartAtlas& atlas, const std::vector<const Strip*>& segments) {
    // A cell size that is not above 0 falls back to the body size.
    const int cellWidth = static_cast<int>(std::lround(source.cellWidth > 0 ? source.cellWidth : source.width));
    const int cellHeight = static_cast<int>(std::lround(source.cellHeight > 0 ? source.cellHeight : source.height));
    size_t cells = 0;
    for (const Strip* strip : segments) cells += strip->times.size();
    art::Canvas canvas(cellWidth * static_cast<int>(cells), cellHeight);
    cairo_t* cr = canvas.newContext();
    size_t cell = 0;
    for (const Strip* strip : segments) {
        std::vector<const Animation*> animations;
        for (const auto& name : strip->animations)
            for (const auto& animation : source.animations)
                if (animation.name == name) animations.push_back(&animation);
        for (const double time : strip->times) {
            cairo_save(cr);
            // Keeps a wide pose out of its neighbours. With cells 64 wide, the third is clipped to
            // x 128 to 192 and its origin lies at 160.
            cairo_rectangle(cr, cellWidth * static_cast<double>(cell), 0, cellWidth, cellHeight);
            cairo_clip(cr);
            // feet on the cell's bottom edge, centred; mirrored about the cell's middle
            cairo_translate(cr, cellWidth * (cell + 0.5), cellHeight);
            // Scaling comes after the move to the feet, so zoom and mirroring leave that point in
            // place.
            cairo_scale(cr, strip->mirrored ? -source.zoomX : source.zoomX, source.zoomY);
            drawPose(cr, source, atlas, animations, time, 0, 0);
            cairo_restore(cr);
            ++cell;
        }
    }
    cairo_destroy(cr);
    return canvas;
}

}  // namespace skel
