// The backdrop of every overlay screen: the screen beneath, drawn once into
// an off-screen texture of the window's size, shown greyed at the window's
// centre with the overlay layer above it.
#pragma once

namespace eng {
class Layer;
class RenderTexture;
class Scene;
}  // namespace eng

namespace snapshotOverlay {

// The running scene drawn into a texture of the window's size (whole
// pixels); nullptr when no scene runs.
eng::RenderTexture* takeSnapshot();

// A new scene: the snapshot as a grey sprite at the window's centre (shown
// upright when `flipped`, the texture keeping its rows bottom first), then
// `layer` above it. A missing snapshot leaves the layer alone in the scene.
eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, eng::Layer* layer);

}  // namespace snapshotOverlay
