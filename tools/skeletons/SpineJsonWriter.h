// Writes a skeleton description as Spine 4.1 JSON with region attachments.
#pragma once

#include "PartAtlas.h"
#include "SkeletonSource.h"

#include <string>

namespace skel {

std::string spineJson(const SkeletonSource& source, const PartAtlas& atlas);

}  // namespace skel
