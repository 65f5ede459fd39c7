/*
 * Keeps the two scenes and counts the transition in whole ticks, from which progress is a plain
 * ratio.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/director/Director.h"

namespace eng {

bool TransitionScene::init(float seconds, Scene* in) {
    assert(in && "a transition needs the scene it leads to");
    if (!in || !Scene::init()) return false;
    in_ = in;
    // A length of 0.51 s gives 30.6 and rounds up to 31 ticks; zero or negative seconds still give
    // one, so progress never divides by zero.
    duration_ = std::max(0.0f, seconds);
    // Whole ticks; the small allowance keeps 0.5 s at 30 ticks despite rounding.
    ticksTotal_ = std::max(1, int(std::ceil(duration_ / Director::kTickSeconds - 1e-3f)));
    return true;
}

TransitionScene::~TransitionScene() = default;

float TransitionScene::progress() const { return float(ticksDone_) / float(ticksTotal_); }

void TransitionScene::begin(Scene* out) {
    out_ = out;
    ticksDone_ = 0;
}

void TransitionScene::dropScenes() {
    in_.reset();
    out_.reset();
}

}  // namespace eng
