// RenderTexture: draws nodes into an off-screen texture, then shows it.
//
// Units: the size is in design units, one texel per unit; nodes are drawn as
// they stand in the world (design space, lower-left at texel row 0).
//
// Orientation: like a GPU render target, the texture keeps the picture with
// its bottom row first, so a sprite showing it must be flipped vertically to
// look upright: sprite() is made so, and Sprite::createWithTexture(texture())
// followed by setFlippedY(true) gives the same picture.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // `width` x `height` design units (truncated to whole texels, at least 1).
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);
    // The running scene drawn into a new render texture of the visible size;
    // nullptr when no scene runs.
    static RenderTexture* snapshotRunningScene();

    // --- drawing into it -----------------------------------------------------
    // Clears to `color` (transparent by default).
    void clear(Color4 color = {0, 0, 0, 0});
    // Draws `node` and its subtree as it appears in the world (its parent's
    // world transform applies), over what is already there.
    // Needs the director's renderer; without one it logs and draws nothing.
    void render(Node* node);

    // --- showing it ----------------------------------------------------------
    Texture* texture() const { return texture_.get(); }
    // A sprite child of this node showing the texture upright (see above).
    Sprite* sprite() const { return sprite_; }

protected:
    RenderTexture() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    Ptr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // child
};

}  // namespace eng
