// OverlayScreen: what the complete, failed and pause screens share.
//
// Each is pushed over a greyed snapshot of the screen it interrupts. It
// answers the back key with the exit dialog, and it sends the host the
// advertisement prompt once after a quiet spell: the timer starts when the
// screen opens, and every touch that no button claimed starts it again.
// Back answers an open dialog "no" first.
#pragma once

#include "engine/scene/Layer.h"

class OverlayScreen : public eng::Layer {
public:
    // The advertisement prompt: sent once, then the timer stops.
    void loadHelloWorldAd(float dt);

protected:
    // `adInterval`: seconds of quiet before the prompt.
    bool initOverlay(float adInterval);
    void restartAdTimer();

private:
    float m_adInterval = 10;
};
