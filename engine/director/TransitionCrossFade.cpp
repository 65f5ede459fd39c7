/*
 * Draws the new scene directly, then the old one as a single translucent picture over it. On each
 * draw, visit reads the progress counted by TransitionScene and renders the old scene into
 * target_, which is kept between frames and remade when the pixel size changes.
 */
#include "engine/director/TransitionCrossFade.h"

#include "engine/platform/Renderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"

namespace eng {

TransitionCrossFade* TransitionCrossFade::create(float seconds, Scene* scene) {
    return makeAutoreleased<TransitionCrossFade>(seconds, scene);
}

void TransitionCrossFade::visit(DrawContext& context, const Affine& parentTransform) {
    Scene* in = inScene();
    Scene* out = outScene();
    if (in) in->visit(context, parentTransform);
    Renderer* renderer = context.renderer();
    if (!out || !renderer || !renderer->draws()) return;
    // Opacity falls as progress grows, and the added half rounds it: progress 0 gives 255, 0.5
    // gives 128, and 1 gives 0, which skips the picture altogether.
    const auto alpha = static_cast<unsigned char>(255.0f * (1.0f - progress()) + 0.5f);
    if (alpha == 0) return;

    // The old scene as one picture, laid over the new one.
    const ScreenMetrics& metrics = renderer->metrics();
    if (!target_ || target_->pixelWidth() != metrics.pixelWidth() || target_->pixelHeight() != metrics.pixelHeight())
        target_ = Texture::createRenderTarget(metrics.pixelWidth(), metrics.pixelHeight());
    context.flush();
    const Rect view(metrics.visibleOrigin(), metrics.visibleSize());
    const Color4 transparent{0, 0, 0, 0};
    renderer->pushRenderTarget(target_, view, &transparent);
    {
        // The inner context ends before popRenderTarget, so its destructor runs while target_ is
        // still the current target.
        DrawContext picture(renderer);
        out->visit(picture, parentTransform);
    }
    renderer->popRenderTarget();
    Affine place;
    place.tx = view.minX();
    place.ty = view.minY();
    context.drawQuad(target_, Rect(0, 0, float(metrics.pixelWidth()), float(metrics.pixelHeight())), place,
                     view.size, Color4{255, 255, 255, alpha});
}

}  // namespace eng
