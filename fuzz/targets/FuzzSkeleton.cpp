// Fuzzes the skeleton JSON reader against a fixed atlas, then poses whatever
// loaded: every animation at a few times, crossfaded, with world vertices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonClipper.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// Two pages, parted by the blank line. The gem is both trimmed (8 by 6 out of 10 by 10) and
// rotated, so attachments that use it take those paths as well.
constexpr const char* kAtlas =
    "hero.png\nsize: 64, 64\nbody\nbounds: 0, 0, 20, 40\ngem\nbounds: 30, 0, 8, 6\noffsets: 1, 2, 10, 10\n"
    "rotate: 90\ngem_gold\nbounds: 40, 0, 8, 6\ncape\nbounds: 0, 40, 16, 16\ncape_gold\nbounds: 20, 40, 16, 16\n\n"
    "flags.png\nsize: 32, 32\nflag\nbounds: 0, 0, 10, 10\n";

// The atlas is parsed on the first call and shared by later inputs; it is handed out as const so
// that one input cannot change what the next one sees.
std::shared_ptr<const eng::Atlas> fixedAtlas() {
    static std::shared_ptr<const eng::Atlas> atlas = [] {
        auto loaded = std::make_shared<eng::Atlas>();
        std::string error;
        eng::readAtlas(kAtlas, "spine/hero.atlas", *loaded, error);
        return loaded;
    }();
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::setLogLevel(eng::LogLevel::Silent);
    std::string error;
    std::shared_ptr<const eng::SkeletonData> skeletonData = eng::readSkeletonJson(
        std::string_view(reinterpret_cast<const char*>(data), size), "spine/fuzz.json", fixedAtlas(), 1, error);
    if (!skeletonData) return 0;
    eng::Skeleton skeleton(skeletonData);
    eng::AnimationState state(skeletonData);
    state.setDefaultMix(0.1f);
    std::vector<float> vertices, uvs;
    for (const eng::SkeletonAnimation& animation : skeletonData->animations) {
        state.setAnimation(animation.name, true);
        // The steps add up to 0, 0.05, 0.35 and 2.05 seconds after the animation is set, so the
        // first two poses fall within the 0.1 second mix and the last two beyond it.
        for (float step : {0.0f, 0.05f, 0.3f, 1.7f}) {
            state.update(step);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
        state.addAnimation(animation.name, false, 0);
    }
    // The skin set last stays on for the slots walked below.
    for (const auto& skin : skeletonData->skins) skeleton.setSkin(skin->name);
    // Each clipping polygon cuts a fixed square, as drawing would.
    const eng::Vertex square[4] = {{{-50, -50}, {}, {0, 1}}, {{50, -50}, {}, {1, 1}}, {{50, 50}, {}, {1, 0}},
                                   {{-50, 50}, {}, {0, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    eng::SkeletonClipper clipper;
    std::vector<eng::Vertex> clipped;
    for (std::size_t slot = 0; slot < skeleton.slots().size(); ++slot) {
        // This runs before the attachment test, so slots without an attachment are covered too.
        skeleton.computeWorldVertices(int(slot), vertices);
        const eng::Attachment* attachment = skeleton.slots()[slot].attachment;
        if (!attachment) continue;
        eng::Skeleton::computeUvs(*attachment, uvs);
        if (attachment->kind == eng::AttachmentKind::Clipping) {
            // The vertices still hold this slot's world polygon from the call above; begin needs
            // it before clip cuts the square.
            clipper.begin(vertices);
            clipper.clip(square, quad, 6, clipped);
        }
    }
    return 0;
}
