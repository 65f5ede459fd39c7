// AppDelegate: what the engine calls when the app has launched and when it
// goes to the background or comes back.
//
// Launch sets the frame interval, builds the animation and sound catalogue
// and runs the first scene. Background stops the frame loop and pauses the
// music; foreground restarts both. The lives keeper, once it exists, hooks
// its own save and restore in through setLifeTimerHooks.
#pragma once

#include <functional>

#include "engine/director/Application.h"

namespace eng {
class Scene;
}

class AppDelegate : public eng::Application {
public:
    using SceneFactory = std::function<eng::Scene*()>;

    // `firstScene` builds the scene shown at launch.
    explicit AppDelegate(SceneFactory firstScene);
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // Run after the music on going to the background, and after it on return.
    void setLifeTimerHooks(std::function<void()> enterBackground, std::function<void()> enterForeground);

private:
    SceneFactory firstScene_;
    std::function<void()> lifeEnterBackground_, lifeEnterForeground_;
};
