// ResultScreen: what the level-complete and level-failed screens share: the
// level and mode they report, their box and caption, the message the host
// hears a second after they open, and the guard that lets one button lead on.
#pragma once

#include "game/menus/OverlayScreen.h"

namespace eng {
class MenuItemImage;
class RenderTexture;
class Scene;
}  // namespace eng

class ResultScreen : public OverlayScreen {
public:
    // Lays out the buttons once m_level and m_mode are set.
    virtual void initvar() = 0;
    // What the host hears a second after the screen opens.
    virtual void toAndroidMessage(float dt) = 0;

    int m_level = 1;
    int m_mode = 1;   // 1 adventure, 2 challenge, 3 boss
    eng::MenuItemImage* m_nextItem = nullptr;   // child of the box

protected:
    // The level's number and mode are set and the buttons laid out before the
    // screen goes over the snapshot; nullptr when `screen` is.
    static eng::Scene* sceneOf(ResultScreen* screen, eng::RenderTexture* snapshot, bool flipped, int level, int mode);
    // The overlay, named `className`, with its box and caption.
    bool initResult(const char* className, const char* boxPicture, const char* captionPicture);

    bool m_leaving = false;   // a button already leads on
};
