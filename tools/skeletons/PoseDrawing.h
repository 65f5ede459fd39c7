// Poses a skeleton description at a moment of its animations and draws it with
// cairo: the one drawing both the contact-sheet preview and the frame strips use.
#pragma once

#include "PartAtlas.h"
#include "SkeletonSource.h"

#include <cairo.h>

#include <vector>

namespace skel {

// Applies `animations` in order at `time` (seconds) over the setup pose and
// draws the parts with the skeleton origin at (originX, originY) in `cr`'s
// space (pixels, y down).
void drawPose(cairo_t* cr, const SkeletonSource& source, const PartAtlas& atlas,
              const std::vector<const Animation*>& animations, double time, double originX, double originY);

}  // namespace skel
