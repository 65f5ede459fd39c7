// flagrun-inspect FILE...                      summaries, exit 1 on any error
// flagrun-inspect --pose ANIM@T1,T2,... [--no-loop] [--skin NAME]
//                 [--then B --at S [--mix S]] [--step S] FILE.json
//                                              one JSON line per time
// flagrun-inspect --render OUT.png [--hidden] [--objects] MAP.tmx
//                                              the whole map drawn at 1:1
// --assets DIR sets the asset root (default: the current folder when the
// file lies inside it, else the file's own folder).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "InspectPose.h"
#include "InspectRender.h"
#include "InspectSummary.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// Returns the exit status 2 for a bad command line, apart from the 1 for a file that failed, so
// callers can write `return usage()`.
int usage() {
    std::fprintf(stderr,
                 "usage: flagrun-inspect [--assets DIR] FILE...\n"
                 "       flagrun-inspect [--assets DIR] --pose ANIMATION@T1,T2,... [--no-loop] [--skin NAME]\n"
                 "                       [--then ANIMATION --at SECONDS [--mix SECONDS]] [--step SECONDS] SKELETON.json\n"
                 "       flagrun-inspect [--assets DIR] --render OUT.png [--hidden] [--objects] MAP.tmx\n");
    return 2;
}

// Sets the asset root for `file` and returns its asset path, or "" when it
// lies outside the root.
std::string assetPathOf(const std::string& file, const std::string& rootOption) {
    std::error_code ignored;
    // weakly_canonical resolves links and ".." in the part of the path that exists and accepts a
    // rest that does not, so a missing file gets past here and is reported by its loader.
    fs::path absolute = fs::weakly_canonical(fs::absolute(file, ignored), ignored);
    fs::path root = rootOption.empty() ? fs::current_path(ignored) : fs::weakly_canonical(fs::absolute(rootOption), ignored);
    fs::path relative = absolute.lexically_relative(root);
    // Only the default root may give way. From /work, /tmp/a.tmx comes out as ../tmp/a.tmx, so the
    // root becomes /tmp and the asset path a.tmx. An empty result means no relative path exists,
    // as between two drives.
    if (rootOption.empty() && (relative.empty() || *relative.begin() == "..")) {
        root = absolute.parent_path();
        relative = absolute.filename();
    }
    // Reached with such a path when --assets was given: the user's root stands and the file is
    // refused.
    if (relative.empty() || *relative.begin() == "..") return {};
    // The root is shared state of the FileSystem, so this must run for each file before anything
    // loads it.
    eng::FileSystem::instance().setAssetRoot(root.string());
    // Asset paths use forward slashes on every platform.
    return relative.generic_string();
}

// Reads a comma-separated list such as "0,0.5,1" and appends to `times` without clearing it. After
// a failure the values read so far remain there.
bool parseTimes(const std::string& text, std::vector<float>& times) {
    std::size_t start = 0;
    // `<=` gives a trailing comma one more round with an empty part, so "1," is refused.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        float value = std::strtof(part.c_str(), &end);
        // An empty part needs its own test, since strtof then stops at the terminator as if all
        // had been read. `*end` refuses leftovers as in "1s", and the negated comparison also
        // refuses NaN, which `value < 0` would let through.
        if (part.empty() || *end || !(value >= 0) || value > 1e6f) return false;
        times.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !times.empty();
}

// Uses parseTimes so a single value obeys the same range; "1,2" is refused, and `seconds` keeps
// its default on failure.
bool parseSeconds(const char* text, float& seconds) {
    std::vector<float> one;
    if (!parseTimes(text, one) || one.size() != 1) return false;
    seconds = one[0];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, pose, renderOutput;
    inspect::PoseOptions poseOptions;
    inspect::RenderOptions renderOptions;
    bool poseOnly = false, renderOnly = false;  // an option only --pose or --render takes was given
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that lacks its value matches no branch of its own and falls to the '-' test
        // below, which prints the usage.
        bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) root = argv[++i];
        else if (arg == "--pose" && hasValue) pose = argv[++i];
        else if (arg == "--hidden") renderOptions.hiddenLayers = true, renderOnly = true;
        else if (arg == "--objects") renderOptions.objects = true, renderOnly = true;
        else if (arg == "--no-loop") poseOptions.loop = false, poseOnly = true;
        else if (arg == "--skin" && hasValue) poseOptions.skin = argv[++i], poseOnly = true;
        else if (arg == "--then" && hasValue) poseOptions.then = argv[++i], poseOnly = true;
        else if (arg == "--at" && hasValue) { if (!parseSeconds(argv[++i], poseOptions.switchAt)) return usage(); poseOnly = true; }
        else if (arg == "--mix" && hasValue) { if (!parseSeconds(argv[++i], poseOptions.mix)) return usage(); poseOnly = true; }
        else if (arg == "--step" && hasValue) {
            // parseSeconds accepts 0, but a step must be positive.
            if (!parseSeconds(argv[++i], poseOptions.step) || poseOptions.step <= 0) return usage();
            poseOnly = true;
        }
        else if (arg == "--render" && i + 1 < argc) renderOutput = argv[++i];
        else if (arg == "--help" || arg == "-h") return usage(), 0;
        else if (!arg.empty() && arg[0] == '-') return usage();
        else files.push_back(arg);
    }
    // The two modes exclude each other, and each takes exactly one file; only summaries accept a
    // list.
    if (files.empty() || (!pose.empty() && !renderOutput.empty())) return usage();
    if ((!pose.empty() || !renderOutput.empty()) && files.size() != 1) return usage();
    // An option of one mode given without that mode is refused rather than silently ignored.
    if ((poseOnly && pose.empty()) || (renderOnly && renderOutput.empty())) return usage();

    int status = 0;
    for (const std::string& file : files) {
        // `error` starts empty for each file, as the summaries require. A failed file sets the
        // status and the loop goes on to the next.
        std::string assetPath = assetPathOf(file, root), error;
        bool ok = false;
        if (assetPath.empty()) {
            error = file + ": lies outside the asset root " + root;
        } else if (!pose.empty()) {
            // The last '@' splits the text, so an animation name may contain one: "a@b@0,1" is
            // animation "a@b" at times 0 and 1. As --pose takes one file, the times are appended
            // only once.
            std::size_t at = pose.rfind('@');
            if (at == std::string::npos || at == 0 || !parseTimes(pose.substr(at + 1), poseOptions.times)) return usage();
            poseOptions.animation = pose.substr(0, at);
            ok = inspect::printPoses(assetPath, poseOptions, error);
        } else if (!renderOutput.empty()) {
            ok = inspect::renderMap(assetPath, renderOutput, renderOptions, error);
        } else {
            ok = inspect::printSummary(assetPath, error);
        }
        // What the file made is freed here, as the director does at the end of a frame.
        eng::ReleasePool::current().drain();
        if (!ok) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            status = 1;
        }
    }
    return status;
}
