// ExitLayer: the exit dialog the back key opens over any screen. "yes" ends
// the application, "no" returns to the screen beneath as it stood.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class MenuItem;
class RenderTexture;
class Scene;
}  // namespace eng

class ExitLayer : public eng::Layer {
public:
    static constexpr const char* kClassName = "ExitLayer";

    // `number` is not used.
    static eng::Scene* scene(eng::RenderTexture* snapshot, bool flipped, int number);
    static ExitLayer* create();
    bool init() override;

    // The back key everywhere: unless the dialog is already open, pushes it
    // over a snapshot of the running scene.
    static void openOverRunningScene();

    void menuYesCallback(eng::MenuItem* sender);
    void menuMoreCallback(eng::MenuItem* sender);
    void menuNoCallback(eng::MenuItem* sender);

protected:
    ExitLayer() = default;
    template <class T, class... Args> friend T* eng::makeAutoreleased(Args&&...);

private:
    bool m_closing = false;
};
