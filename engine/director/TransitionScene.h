// TransitionScene: a scene that shows the way from the scene before it to a
// new one over a fixed time, then hands its place to the new one.
//
// Give it to Director::replaceScene or pushScene. The director advances it
// once per tick after the actions; it lasts ceil(duration x 60) ticks (at
// least one). See Director.h for the enter and exit hooks around it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    Scene* inScene() const { return in_.get(); }
    // The scene being left; nullptr until the transition starts.
    Scene* outScene() const { return out_.get(); }
    float duration() const { return duration_; }
    // 0 at the start, 1 once done.
    float progress() const;
    bool isDone() const { return ticksDone_ >= ticksTotal_; }

    bool init(float seconds, Scene* in);
    ~TransitionScene() override;

protected:
    TransitionScene() = default;

private:
    friend class Director;
    // Director only.
    void begin(Scene* out);
    void advanceTick() { if (ticksDone_ < ticksTotal_) ++ticksDone_; }
    void dropScenes();  // once the transition is over

    Ptr<Scene> in_, out_;
    float duration_ = 0;
    int ticksTotal_ = 1;
    int ticksDone_ = 0;
};

}  // namespace eng
