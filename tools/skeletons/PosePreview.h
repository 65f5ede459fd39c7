// Draws every animation of a skeleton as a row of poses, for the contact sheet.
#pragma once

#include "PartAtlas.h"
#include "SkeletonSource.h"

#include "Canvas.h"

#include <vector>

namespace skel {

art::Canvas posePreview(const SkeletonSource& source, const PartAtlas& atlas);

// One strip file from its segments, left to right: a cell per time, poses
// standing on the bottom edge.
art::Canvas poseStrip(const SkeletonSource& source, const PartAtlas& atlas, const std::vector<const Strip*>& segments);

}  // namespace skel
