// Draws every animation of a skeleton as a row of poses, for the contact sheet.
#pragma once

#include "Canvas.h"
#include "PartAtlas.h"
#include "SkeletonSource.h"

namespace skel {

art::Canvas posePreview(const SkeletonSource& source, const PartAtlas& atlas);

}  // namespace skel
