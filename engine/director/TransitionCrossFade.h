// TransitionCrossFade: the old scene fades out while the new one fades in.
//
// Drawn as the new scene with the old one on top, its opacity going from
// full to none (through a render target, so the old scene fades as one
// picture).
#pragma once

#include "engine/core/Ref.h"
#include "engine/director/TransitionScene.h"

namespace eng {

class Texture;

class TransitionCrossFade : public TransitionScene {
public:
    // `seconds` of fading towards `scene`.
    static TransitionCrossFade* create(float seconds, Scene* scene);

    void visit(DrawContext& context, const Affine& parentTransform) override;

protected:
    TransitionCrossFade() = default;

private:
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    Ptr<Texture> target_;  // the old scene's picture, made on first draw
};

}  // namespace eng
