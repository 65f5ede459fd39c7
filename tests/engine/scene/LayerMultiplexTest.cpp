// LayerMultiplex: exactly one layer shown; a hidden layer is out of the tree
// but keeps its schedules for when it comes back.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/LayerMultiplex.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

TEST(LayerMultiplex, ShowsExactlyOneLayerAndHiddenOnesResumeWhenShownAgain) {
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    Layer* pages[3] = {Layer::create(), Layer::create(), Layer::create()};
    LayerMultiplex* multiplex = LayerMultiplex::create({pages[0], pages[1], pages[2]});
    scene->addChild(multiplex);
    director.runWithScene(scene);

    int ticksOfFirst = 0;
    pages[0]->schedule("count", [&](float) { ++ticksOfFirst; });
    // Returns the index of the first running page, or -1 if none runs. Each call also checks that
    // the multiplex has a single child, so hidden pages must really be out of the tree.
    auto shown = [&] {
        EXPECT_EQ(multiplex->childCount(), 1u);
        for (std::size_t i = 0; i < 3; ++i)
            if (pages[i]->isRunning()) return int(i);
        return -1;
    };
    EXPECT_EQ(shown(), 0);

    director.tick();
    EXPECT_EQ(ticksOfFirst, 1);
    multiplex->switchTo(2);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(multiplex->enabledIndex(), 2u);
    director.tick();
    EXPECT_EQ(ticksOfFirst, 1) << "a hidden layer is not updated";

    multiplex->switchTo(0);
    EXPECT_EQ(shown(), 0);
    director.tick();
    EXPECT_EQ(ticksOfFirst, 2) << "its schedule survived being hidden";
    // The scheduled lambda refers to the local ticksOfFirst, while the director is a singleton
    // that outlives the test, so the scene has to be shut down before the function returns.
    director.shutdown();
}

}  // namespace
}  // namespace eng
