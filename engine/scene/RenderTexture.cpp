#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {

namespace {

// The renderer that draws into render targets, or nullptr (logged once).
Renderer* targetRenderer() {
    Renderer* renderer = Director::instance().renderer();
    if (!renderer) {
        static bool reported = false;
        if (!reported) ENG_LOG_WARN("render texture: no renderer yet (director not started); nothing drawn");
        reported = true;
    }
    return renderer && renderer->draws() ? renderer : nullptr;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return makeAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    // Zero and negative sizes become one texel; snapshotRunningScene can ask for 0 when a visible
    // side below 1 is truncated.
    width = std::max(width, 1);
    height = std::max(height, 1);
    texture_ = Texture::createRenderTarget(width, height);
    setContentSize(texture_->contentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = Sprite::createWithTexture(texture_);
    // This undoes the row order that the negative-height view in render produces, so the two must
    // change together.
    sprite_->setFlippedY(true);
    sprite_->setPosition(float(width) / 2, float(height) / 2);
    addChild(sprite_);
    return true;
}

RenderTexture* RenderTexture::snapshotRunningScene() {
    Scene* scene = Director::instance().runningScene();
    if (!scene) return nullptr;
    const Size size = Director::instance().visibleSize();
    RenderTexture* snapshot = create(int(size.width), int(size.height));
    snapshot->render(scene);
    return snapshot;
}

void RenderTexture::clear(Color4 color) {
    Renderer* renderer = targetRenderer();
    if (!renderer) return;
    // The view render() draws with (a uniform colour fills either way), so
    // the renderer keeps one row order for the texture.
    const Size size = texture_->contentSize();
    renderer->pushRenderTarget(texture_, Rect(0, size.height, size.width, -size.height), &color);
    renderer->popRenderTarget();
}

void RenderTexture::render(Node* node) {
    Renderer* renderer = targetRenderer();
    if (!renderer || !node) return;
    const Size size = texture_->contentSize();
    // A view of negative height puts the bottom of the world in the texture's
    // first row, the way GPU render targets hold pictures.
    renderer->pushRenderTarget(texture_, Rect(0, size.height, size.width, -size.height));
    {
        const Affine parentToWorld = node->parent() ? node->parent()->nodeToWorldTransform() : Affine{};
        DrawContext context(renderer);
        context.setViewRect(Rect(Vec2(), size));
        node->visit(context, parentToWorld);
        // The flush must come before the pop, while this texture is still the target.
        context.flush();
    }
    renderer->popRenderTarget();
}

}  // namespace eng
