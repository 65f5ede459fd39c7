// A running scene on the real director, stepped one tick at a time.
#pragma once

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class TickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_);
    }
    void TearDown() override { eng::Director::instance().shutdown(); }

    // A node in the running scene, so its actions and schedules run.
    eng::Node* addNode(eng::Vec2 position = {}) {
        eng::Node* node = eng::Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }
    template <class T>
    T* add(T* node) {
        scene_->addChild(node);
        return node;
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) eng::Director::instance().tick();
    }
    // Inside a call-back: the number of the tick running it (the first is 1).
    static int tickInProgress() { return int(eng::Director::instance().frameCount()) + 1; }

    eng::Scene* scene_ = nullptr;
};
