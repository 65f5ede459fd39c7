// --pose: world transforms of a skeleton's bones and attachments at chosen times.
#pragma once

#include <string>
#include <vector>

namespace inspect {

struct PoseOptions {
    std::string animation;
    std::vector<float> times;  // seconds since the animation was set
    bool loop = true;
    std::string skin;          // empty: the default skin
    // Optional crossfade: at `switchAt` seconds `then` replaces the
    // animation, mixing over `mix` seconds.
    std::string then;
    float switchAt = 0, mix = 0;
    // > 0: advance in steps of this many seconds (applying each) instead of
    // one jump to each time.
    float step = 0;
};

// For each time: poses a fresh skeleton as `options` say and prints one JSON
// line with every bone's world transform, every visible region or mesh
// attachment's world vertices and the events fired on the way.
bool printPoses(const std::string& skeletonAssetPath, const PoseOptions& options, std::string& error);

}  // namespace inspect
