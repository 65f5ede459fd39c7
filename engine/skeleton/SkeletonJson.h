// Reading skeleton JSON files (editor format 4.0 / 4.1) against an atlas.
//
// IK, transform and path constraints with their keys, paths, mesh deform
// keys, clipping polygons, events and skin-required bones and constraints
// are read. Bounding boxes, points and sequence keys are read past and
// ignored, with one warning per file. Files of other major versions are refused.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

// --- limits ------------------------------------------------------------------------
constexpr int kSkeletonMaxBones = 4096;
constexpr int kSkeletonMaxSlots = 4096;
constexpr int kSkeletonMaxMeshVertices = 65535;
constexpr int kSkeletonMaxSequenceFrames = 4096;
constexpr std::size_t kSkeletonMaxFileBytes = 64u << 20;
constexpr std::size_t kSkeletonMaxNameBytes = 1024;  // bones, slots, skins, attachments, animations, events

// Reads `bytes`; `assetPath` names the file in errors. Every length is
// multiplied by `scale` (0 counts as 1). Regions resolve in `atlas`; a missing
// region is an error. Errors read "FILE: where: what is wrong".
std::unique_ptr<SkeletonData> readSkeletonJson(std::string_view bytes, const std::string& assetPath,
                                               std::shared_ptr<const Atlas> atlas, float scale, std::string& error);
// Through FileSystem.
std::unique_ptr<SkeletonData> loadSkeletonJson(const std::string& assetPath, std::shared_ptr<const Atlas> atlas,
                                               float scale, std::string& error);

}  // namespace eng
