// AppDelegate: what the engine calls when the app has launched and when it
// goes to the background or comes back.
//
// Launch reads the player's settings, sets the frame interval, builds the animation and sound catalogue
// (after the first frame when the first scene is a menu, which needs none)
// and runs the first scene. Background stops the frame loop, pauses the
// music, lets the lives keeper save its countdown, saves the coins of a
// level in play (the app may never come back) and opens its pause screen, so
// the level comes back paused; foreground restarts the loop
// and the music and lets the keeper credit the time away.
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
    explicit AppDelegate(SceneFactory firstScene, bool firstSceneIsMenu = false);
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    SceneFactory firstScene_;
    bool firstSceneIsMenu_;
};
