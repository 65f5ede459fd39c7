// --pose: world transforms of a skeleton's bones and attachments at chosen times.
#pragma once

#include <string>
#include <vector>

namespace inspect {

// For each time: sets `animation` on track 0 (looping), advances from 0 to
// that time and prints one JSON line with every bone's world transform and
// every visible region or mesh attachment's world vertices.
bool printPoses(const std::string& skeletonAssetPath, const std::string& animation, const std::vector<float>& times,
                std::string& error);

}  // namespace inspect
