/*
 * Samples a skeleton's animation at chosen times and prints each pose as one line of JSON.
 * printPoses loads the skeleton data once and checks the animation names. For each time it then
 * builds a new Skeleton and AnimationState, so no sample depends on the one before it. advance
 * runs the clock and poses the bones, while a listener collects the events fired on the way.
 * poseLine turns the posed skeleton and those events into the printed value.
 */
#include "InspectPose.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Value.h"
#include "engine/platform/FileSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

namespace inspect {

using namespace eng;

namespace {

// Moves `state` on by `seconds`, in `step`-sized updates when step > 0,
// posing the skeleton after each.
void advance(AnimationState& state, Skeleton& skeleton, double seconds, float step) {
    if (step > 0) {
        // The strict comparison leaves a remainder of at most one step for the update after the
        // loop, so the clock ends on the requested time. With seconds 1 and step 0.25 the loop
        // runs three times and the last 0.25 is left over.
        for (; seconds > step; seconds -= step) {
            state.update(step);
            state.apply(skeleton);
        }
    }
    // Runs even when `seconds` is 0, so the skeleton is still posed by the animation for a sample
    // at time 0.
    state.update(static_cast<float>(seconds));
    state.apply(skeleton);
}

const char* kindName(AttachmentKind kind) {
    switch (kind) {
        case AttachmentKind::Region: return "region";
        case AttachmentKind::Mesh: return "mesh";
        case AttachmentKind::Clipping: return "clipping";
        case AttachmentKind::Path: return "path";
        case AttachmentKind::BoundingBox: return "boundingbox";
    }
    return "?";
}

// Reads the pose already applied to `skeleton`, so the state must have been advanced first. World
// transforms are refreshed before anything is read from them. Bones are listed in data order and
// attachments in draw order.
Value poseLine(const SkeletonData& data, Skeleton& skeleton, const PoseOptions& options, float time, Value::List events) {
    skeleton.updateWorldTransform();
    Value::List bones;
    for (std::size_t i = 0; i < skeleton.bones().size(); ++i) {
        const Bone& bone = skeleton.bones()[i];
        bones.push_back(Value::Map{{"name", data.bones[i].name}, {"worldX", bone.worldX}, {"worldY", bone.worldY},
                                   {"a", bone.a}, {"b", bone.b}, {"c", bone.c}, {"d", bone.d}});
    }
    Value::List attachments;
    std::vector<float> vertices;
    for (int slot : skeleton.drawOrder()) {
        const Slot& state = skeleton.slots()[std::size_t(slot)];
        const Attachment* attachment = state.attachment;
        // Slots showing nothing, and attachments that yield no world vertices, are left out of the
        // line.
        if (!attachment || skeleton.computeWorldVertices(slot, vertices) == 0) continue;
        Value::List numbers(vertices.begin(), vertices.end());
        Value::Map line{{"slot", data.slots[std::size_t(slot)].name},
                        {"attachment", attachment->name},
                        {"type", kindName(attachment->kind)},
                        {"color", Value::List{state.color.r, state.color.g, state.color.b, state.color.a}},
                        {"vertices", std::move(numbers)}};
        // A sequence's frame: the atlas region shown.
        if (const AtlasRegion* region = skeleton.slotRegion(slot); region && attachment->sequence)
            line["region"] = region->name;
        if (data.slots[std::size_t(slot)].hasDark) line["dark"] = Value::List{state.dark.r, state.dark.g, state.dark.b};
        attachments.push_back(std::move(line));
    }
    return Value::Map{{"animation", options.animation}, {"time", time}, {"bones", std::move(bones)},
                      {"attachments", std::move(attachments)}, {"events", std::move(events)}};
}

}  // namespace

bool printPoses(const std::string& skeletonAssetPath, const PoseOptions& options, std::string& error) {
    std::shared_ptr<Atlas> atlas;
    // Swaps the extension for .atlas: "hero.json" gives "hero.atlas".
    std::string atlasPath = skeletonAssetPath.substr(0, skeletonAssetPath.rfind('.')) + ".atlas";
    // An atlas is optional: without one the loader gets a null pointer. One that exists but does
    // not load ends the run.
    if (FileSystem::instance().resolveAsset(atlasPath)) {
        atlas = std::make_shared<Atlas>();
        if (!loadAtlas(atlasPath, *atlas, error)) return false;
    }
    std::shared_ptr<const SkeletonData> data = loadSkeletonJson(skeletonAssetPath, atlas, 1, error);
    if (!data) return false;
    // `then` may be empty, meaning no crossfade, so empty names skip the lookup. Checking here
    // stops a misspelt name before any line is printed.
    for (const std::string* name : {&options.animation, &options.then}) {
        if (!name->empty() && !data->findAnimation(*name)) {
            error = skeletonAssetPath + ": no animation \"" + *name + "\"";
            return false;
        }
    }
    for (float time : options.times) {
        Skeleton skeleton(data);
        // The skin is the same for all times, so an unknown one fails on the first pass, before
        // any output.
        if (!skeleton.setSkin(options.skin)) {
            error = skeletonAssetPath + ": no skin \"" + options.skin + "\"";
            return false;
        }
        skeleton.setSlotsToSetupPose();
        AnimationState state(data);
        Value::List events;
        // The listener holds a reference to `events`, so the list is moved out only after the last
        // advance of this pass.
        state.setEventListener([&](const SkeletonAnimation& animation, const SkeletonEvent& event) {
            events.push_back(Value::Map{{"animation", animation.name}, {"name", event.name}, {"time", event.time},
                                        {"int", event.intValue}, {"float", event.floatValue},
                                        {"string", event.stringValue}});
        });
        state.setAnimation(options.animation, options.loop);
        // A sample exactly at the switch still shows the first animation alone. With switchAt 1,
        // time 1 takes this branch, while time 1.5 plays 1 s of the first animation and then 0.5 s
        // after the switch.
        if (options.then.empty() || time <= options.switchAt) {
            advance(state, skeleton, time, options.step);
        } else {
            // The mix time for this pair is set before the setAnimation call that switches between
            // them.
            state.setMix(options.animation, options.then, options.mix);
            advance(state, skeleton, options.switchAt, options.step);
            state.setAnimation(options.then, options.loop);
            advance(state, skeleton, double(time) - options.switchAt, options.step);
        }
        std::printf("%s\n", poseLine(*data, skeleton, options, time, std::move(events)).toJson().c_str());
    }
    return true;
}

}  // namespace inspect
