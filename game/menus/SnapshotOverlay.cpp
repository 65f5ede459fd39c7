/*
 * Stacks a dimmed picture of one screen and a live layer into a new scene. The snapshot has to be
 * taken while the screen meant for the backdrop is still the running one, so before the new scene
 * is shown.
 */
#include "game/menus/SnapshotOverlay.h"

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// 166 of 255 on each channel, about 65% of full brightness.
constexpr eng::Color3 kGrey{166, 166, 166};
constexpr int kBackdropZ = 0, kLayerZ = 1;

}  // namespace

namespace snapshotOverlay {

eng::RenderTexture* takeSnapshot() { return eng::RenderTexture::snapshotRunningScene(); }

eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, eng::Layer* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (snapshot) {
        const eng::Size win = eng::Director::instance().winSize();
        eng::Sprite* backdrop = eng::Sprite::createWithTexture(snapshot->texture());
        backdrop->setFlippedY(flipped);
        backdrop->setColor(kGrey);
        backdrop->setPosition(win.width / 2, win.height / 2);
        scene->addChild(backdrop, kBackdropZ);
    }
    if (layer) scene->addChild(layer, kLayerZ);
    return scene;
}

}  // namespace snapshotOverlay
