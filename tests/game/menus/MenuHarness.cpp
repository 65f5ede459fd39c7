/*
 * Drives the menu screens as a player would: it builds the mode select, injects touches into the
 * director and runs one frame so the screens react before a test reads the store or the running
 * scene's name.
 */
#include "MenuHarness.h"

#include "engine/director/Director.h"
#include "engine/scene/MenuFocus.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameSession.h"
#include "game/menus/CCSelectMenu.h"

CCSelectMenu* MenuHarness::showSelectMenu() {
    CCSelectMenu* menu = CCSelectMenu::create();
    show(menu);
    step();
    return menu;
}

void MenuHarness::tap(eng::Vec2 at) {
    eng::Director& director = eng::Director::instance();
    director.injectTouch(eng::TouchPhase::Began, 0, at);
    director.injectTouch(eng::TouchPhase::Ended, 0, at);
    step();
}

void MenuHarness::swipe(eng::Vec2 from, eng::Vec2 to) {
    eng::Director& director = eng::Director::instance();
    director.injectTouch(eng::TouchPhase::Began, 0, from);
    // The halfway move makes the touch a drag with a path; without it the screen would see only a
    // press and a release far apart.
    director.injectTouch(eng::TouchPhase::Moved, 0, (from + to) * 0.5f);
    director.injectTouch(eng::TouchPhase::Ended, 0, to);
    step();
}

eng::Vec2 MenuHarness::centreOf(const eng::Node* node) {
    const eng::Rect box = eng::worldBoundingBox(node);
    return {box.midX(), box.midY()};
}

std::string MenuHarness::runningScreen() { return GameSession::runningSceneName(); }

std::string MenuHarness::saved(const char* key) { return eng::store().getString(key); }

void MenuHarness::save(const char* key, const std::string& value) { eng::store().setString(key, value); }

int MenuHarness::lives() { return eng::store().getInteger("key_life", -1); }
