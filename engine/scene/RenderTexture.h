// RenderTexture: draws nodes into an off-screen texture, then shows it.
//
// Units: the size is in design units, one texel per unit. Nodes are drawn as
// they stand in the world: world (0, 0) lands on texel (0, 0).
//
// As a node, it has the texture's size and its anchor at the centre; its
// sprite fills that box.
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
    // The sprite child of this node showing the texture upright (see above).
    // To show the picture elsewhere, make another sprite from texture().
    Sprite* sprite() const { return sprite_; }

protected:
    RenderTexture() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    Ptr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // child
};

}  // namespace eng
