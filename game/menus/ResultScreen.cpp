/*
 * Builds a result screen in two steps: initResult makes the overlay and schedules the report to
 * the host, then sceneOf hands over level and mode, runs initvar and wraps the screen in a scene.
 */
#include "game/menus/ResultScreen.h"

#include "game/menus/ResultLayout.h"
#include "game/menus/SnapshotOverlay.h"

namespace {

constexpr float kAdInterval = 10;    // s
constexpr float kMessageDelay = 1;   // s before the host hears the result

}  // namespace

eng::Scene* ResultScreen::sceneOf(ResultScreen* screen, eng::RenderTexture* snapshot, bool flipped, int level,
                                  int mode) {
    if (!screen) return nullptr;
    screen->m_level = level;
    screen->m_mode = mode;
    screen->initvar();
    return snapshotOverlay::scene(snapshot, flipped, screen);
}

bool ResultScreen::initResult(const char* className, const char* boxPicture, const char* captionPicture) {
    if (!initOverlay(kAdInterval)) return false;
    setName(className);
    resultLayout::addBox(this, boxPicture, captionPicture);
    // The call is virtual, so each subclass sends its own message.
    scheduleOnce("toAndroidMessage", [this](float dt) { toAndroidMessage(dt); }, kMessageDelay);
    return true;
}
