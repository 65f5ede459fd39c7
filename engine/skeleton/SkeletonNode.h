// SkeletonNode: a skeleton from a JSON file and its atlas, animated on
// track 0 and drawn (regions and meshes, with slot colours, cut by clipping
// attachments) through DrawContext.
//
// The skeleton's origin is the node's origin; node space is the file's
// pixels times the load scale, y up. Mirror it with a negative scale x. The
// content size stays zero, so the anchor never moves the skeleton; ask
// skeletonBounds() for the pose's extent.
// The node advances its animation in update(dt), scheduled on creation.
#pragma once

#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonClipper.h"

namespace eng {

class SkeletonNode : public Node {
public:
    // --- creation ---------------------------------------------------------------------
    // `scale` multiplies every length of the file; 0 or 1 = the file's own.
    // Files already loaded at the same scale are shared. nullptr when the
    // skeleton or atlas does not load (logged, and put in `error`).
    static SkeletonNode* create(const std::string& jsonAssetPath, const std::string& atlasAssetPath, float scale = 1,
                                std::string* error = nullptr);
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);

    // --- animation (track 0 only) -----------------------------------------------------
    // False (logged) for an unknown animation name or another track.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void setMix(const std::string& from, const std::string& to, float seconds) { state_->setMix(from, to, seconds); }
    void setDefaultMix(float seconds) { state_->setDefaultMix(seconds); }
    // Speed factor of the animation (1 = as authored).
    void setTimeScale(float scale) { state_->setTimeScale(scale); }
    float timeScale() const { return state_->timeScale(); }
    // Bones, slots and draw order back to the setup pose (tracks keep playing).
    void setToSetupPose();
    // The animation playing on track 0, or "" when none.
    std::string currentAnimation() const { return state_->currentAnimation(); }
    bool isAnimationComplete() const { return state_->isComplete(); }
    void clearTracks() { state_->clear(); }

    // --- skins and attachments --------------------------------------------------------
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slot, const std::string& attachment);

    // --- direct access ------------------------------------------------------------------
    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& animationState() { return *state_; }
    // Box around every visible attachment in the current pose (node space).
    Rect skeletonBounds() const;

    // --- node ---------------------------------------------------------------------------
    void update(float dt) override;
    void draw(DrawContext& context, const Affine& transform) override;

protected:
    SkeletonNode() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    bool init(std::shared_ptr<const SkeletonData> data);

private:
    // One slot's region or mesh, cut by the clipping polygon when one is active.
    void drawSlot(DrawContext& context, const Affine& transform, int slotIndex, Color4 node, std::vector<Vertex>& vertices);
    // Two-colour tint, which the renderers cannot blend: the region's texels
    // tinted on the CPU (colour = dark + (light - dark) * texel, alpha = texel
    // alpha * light alpha), cached by region and colours. `uvs` (in the page)
    // are moved into the returned picture. Null when the page has no pixels.
    Texture* twoColorTexture(Texture* page, const AtlasRegion& region, Color4 light, Color4 dark, std::vector<float>& uvs);

    std::optional<Skeleton> skeleton_;
    std::optional<AnimationState> state_;
    std::vector<Ptr<Texture>> pageTextures_;  // by atlas page; null when the picture is missing
    std::map<std::tuple<const AtlasRegion*, std::uint32_t, std::uint32_t>, Ptr<Texture>> twoColorTextures_;
    std::vector<float> scratchPositions_, scratchUvs_;
    std::vector<Vertex> scratchClipped_;
    SkeletonClipper clipper_;
};

}  // namespace eng
