// flagrun-skeleton: turns a rig description into a Spine skeleton and/or frame
// strips of its poses.
//   flagrun-skeleton <name.skel|name.strips> <asset dir> [preview.png]
// A .skel writes spine/<name>.json, .atlas and .png under the asset dir; both
// kinds write the strips they name at the asset dir's root.
#include "AtomicFile.h"
#include "PartAtlas.h"
#include "PosePreview.h"
#include "PoseStrip.h"
#include "SkeletonSource.h"
#include "SpineJsonWriter.h"
#include "ToolPaths.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-skeleton: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: flagrun-skeleton <name.skel|name.strips> <asset dir> [preview.png]\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string assetDir = argv[2];
    skel::SkeletonSource source;
    std::string error;
    if (!skel::readSkeletonSource(sourcePath, source, error)) return fail(error);

    art::SvgDocument svg(source.artPath);
    if (!svg.ok()) return fail(svg.error());
    std::vector<std::string> parts;
    std::set<std::string> seen;
    for (const auto& slot : source.slots)
        for (const auto& part : slot.parts)
            if (seen.insert(part).second) parts.push_back(part);
    skel::PartAtlas atlas;
    if (!atlas.build(svg, parts, error)) return fail(sourcePath + ": " + error);

    if (tools::hasExtension(sourcePath, ".skel")) {
        const std::string base = assetDir + "/spine/" + source.name;
        std::string saveError = tools::saveTextAtomically(base + ".json", skel::spineJson(source, atlas));
        if (saveError.empty())
            saveError = tools::saveTextAtomically(base + ".atlas", atlas.atlasText(source.name + ".png"));
        if (saveError.empty()) saveError = atlas.page().save(base + ".png");
        if (!saveError.empty()) return fail(saveError);
    }

    // Strip lines naming the same file are segments of it, in order.
    std::vector<std::string> files;
    for (const auto& strip : source.strips)
        if (std::find(files.begin(), files.end(), strip.file) == files.end()) files.push_back(strip.file);
    for (const auto& file : files) {
        std::vector<const skel::Strip*> segments;
        for (const auto& strip : source.strips)
            if (strip.file == file) segments.push_back(&strip);
        if (const auto saveError = skel::poseStrip(source, atlas, segments).save(assetDir + "/" + file);
            !saveError.empty())
            return fail(saveError);
    }

    if (argc == 4)
        if (const auto saveError = skel::posePreview(source, atlas).save(argv[3]); !saveError.empty())
            return fail(saveError);
    return 0;
}
