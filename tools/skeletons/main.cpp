// flagrun-skeleton: turns a skeleton description into Spine JSON, atlas and page.
//   flagrun-skeleton <name.skel> <output dir> [preview.png]
// Writes <dir>/<name>.json, <dir>/<name>.atlas and <dir>/<name>.png.
#include "PartAtlas.h"
#include "PosePreview.h"
#include "SkeletonSource.h"
#include "SpineJsonWriter.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace {

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "flagrun-skeleton: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: flagrun-skeleton <name.skel> <output dir> [preview.png]\n");
        return 2;
    }
    skel::SkeletonSource source;
    std::string error;
    if (!skel::readSkeletonSource(argv[1], source, error)) return fail(error);

    art::SvgDocument svg(source.artPath);
    if (!svg.ok()) return fail(svg.error());
    std::vector<std::string> parts;
    std::set<std::string> seen;
    for (const auto& slot : source.slots)
        for (const auto& part : slot.parts)
            if (seen.insert(part).second) parts.push_back(part);
    skel::PartAtlas atlas;
    if (!atlas.build(svg, parts, error)) return fail(std::string(argv[1]) + ": " + error);

    const std::string base = std::string(argv[2]) + "/" + source.name;
    if (!writeText(base + ".json", skel::spineJson(source, atlas))) return fail("cannot write " + base + ".json");
    if (!writeText(base + ".atlas", atlas.atlasText(source.name + ".png")))
        return fail("cannot write " + base + ".atlas");
    if (const auto saveError = atlas.page().save(base + ".png"); !saveError.empty()) return fail(saveError);
    if (argc == 4)
        if (const auto saveError = skel::posePreview(source, atlas).save(argv[3]); !saveError.empty())
            return fail(saveError);
    return 0;
}
