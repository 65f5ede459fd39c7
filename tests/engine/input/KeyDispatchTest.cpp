// Key dispatch and key names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

TEST(KeyDispatch, KeysGoDownAndUpThroughListenersInOrderUntilOneStopsThem) {
    // The Director is shared by the whole process, so the test has to shut it down at the end or
    // its scene and listeners would reach later tests.
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Log log;
    // Registers a logging listener, on the node if there is one and otherwise at fixed priority 1.
    auto listen = [&](const std::string& name, Node* node, bool stops) {
        auto* listener = EventListenerKeyboard::create();
        // The name and the stop flag are captured by value because the callback runs after this
        // helper has returned.
        listener->onKeyPressed = [&log, name, stops](KeyCode key, Event* event) {
            log.push_back(name + " down " + keyName(key));
            if (stops) event->stopPropagation();
        };
        listener->onKeyReleased = [&log, name](KeyCode key, Event*) { log.push_back(name + " up " + keyName(key)); };
        if (node) director.eventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        else director.eventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        return listener;
    };
    Node* layer = Node::create();
    scene->addChild(layer);
    // Registration runs in the reverse of the expected delivery order, so the result cannot come
    // from insertion order.
    listen("fixed", nullptr, false);
    listen("scene", scene, false);
    auto* top = listen("layer", layer, true);

    director.injectKey(KeyCode::Back, true);
    director.injectKey(KeyCode::Back, false);
    director.step(1);
    // The layer stops only the press. The release is a separate event that its callback lets
    // through, so lower listeners hear an "up" without a "down".
    EXPECT_EQ(log, (Log{"layer down back", "layer up back", "scene up back", "fixed up back"}));

    log.clear();
    // A disabled listener neither hears the key nor stops it, so the press now reaches the scene
    // and the fixed listener.
    top->setEnabled(false);
    director.injectKey(KeyCode::Left, true);
    director.step(1);
    EXPECT_EQ(log, (Log{"scene down left", "fixed down left"}));
    director.shutdown();
}

TEST(KeyNames, EveryKeyHasADistinctNameThatReadsBack) {
    // Walks the enum by number, so the codes from Unknown to Num9 must stay contiguous, and a key
    // placed after Num9 would not be covered.
    for (int k = int(KeyCode::Unknown); k <= int(KeyCode::Num9); ++k) {
        KeyCode key = KeyCode(k);
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_EQ(keyFromName("BACK"), KeyCode::Back);
    // Unrecognised names and null both read as Unknown. The Escape key has no name of its own
    // here, while "BACK" shows that case is ignored.
    EXPECT_EQ(keyFromName("escape"), KeyCode::Unknown);
    EXPECT_EQ(keyFromName(nullptr), KeyCode::Unknown);
}

}  // namespace
}  // namespace eng
