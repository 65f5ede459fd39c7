// Draws a picture strip of poses: the frames the game cuts from strip pictures.
#pragma once

#include "Canvas.h"
#include "PartAtlas.h"
#include "SkeletonSource.h"

#include <vector>

namespace skel {

// One strip file from its segments, left to right: a cell per time, poses
// standing on the bottom edge.
art::Canvas poseStrip(const SkeletonSource& source, const PartAtlas& atlas, const std::vector<const Strip*>& segments);

}  // namespace skel
