#include "InspectPose.h"

#include <cstdio>
#include <memory>

#include "engine/core/Value.h"
#include "engine/platform/FileSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonJson.h"

namespace inspect {

using namespace eng;

bool printPoses(const std::string& skeletonAssetPath, const std::string& animation, const std::vector<float>& times,
                std::string& error) {
    std::shared_ptr<Atlas> atlas;
    std::string atlasPath = skeletonAssetPath.substr(0, skeletonAssetPath.rfind('.')) + ".atlas";
    if (FileSystem::instance().resolveAsset(atlasPath)) {
        atlas = std::make_shared<Atlas>();
        if (!loadAtlas(atlasPath, *atlas, error)) return false;
    }
    std::shared_ptr<const SkeletonData> data = loadSkeletonJson(skeletonAssetPath, atlas, 1, error);
    if (!data) return false;
    if (!data->findAnimation(animation)) {
        error = skeletonAssetPath + ": no animation \"" + animation + "\"";
        return false;
    }
    for (float time : times) {
        Skeleton skeleton(data);
        AnimationState state(data);
        state.setAnimation(animation, true);
        state.update(time);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        Value::List bones;
        for (std::size_t i = 0; i < skeleton.bones().size(); ++i) {
            const Bone& bone = skeleton.bones()[i];
            bones.push_back(Value::Map{{"name", data->bones[i].name}, {"worldX", bone.worldX}, {"worldY", bone.worldY},
                                       {"a", bone.a}, {"b", bone.b}, {"c", bone.c}, {"d", bone.d}});
        }
        Value::List attachments;
        std::vector<float> vertices;
        for (int slot : skeleton.drawOrder()) {
            const Attachment* attachment = skeleton.slots()[std::size_t(slot)].attachment;
            if (!attachment || skeleton.computeWorldVertices(slot, vertices) == 0) continue;
            Value::List numbers(vertices.begin(), vertices.end());
            attachments.push_back(Value::Map{{"slot", data->slots[std::size_t(slot)].name},
                                             {"attachment", attachment->name},
                                             {"type", attachment->kind == AttachmentKind::Mesh ? "mesh" : "region"},
                                             {"vertices", std::move(numbers)}});
        }
        Value line = Value::Map{{"animation", animation}, {"time", time}, {"bones", std::move(bones)},
                                {"attachments", std::move(attachments)}};
        std::printf("%s\n", line.toJson().c_str());
    }
    return true;
}

}  // namespace inspect
