/*
 * Keeps a minutes and seconds pair, draws it as a bitmap-font label and lowers it from a scheduled
 * tick. The numbers and the label are changed in separate steps: initTime touches the numbers,
 * updateTime redraws, and the tick does both until no time is left, when it calls the callback
 * instead.
 */
#include "game/menus/CTimeNumbers.h"

#include <cstdio>

#include "engine/scene/LabelBMFont.h"

namespace {

constexpr const char* kFont = "fonts/num.fnt";
// As tall as the bar's coin count (its font is 18 px to this one's 22): at
// 0.35 the countdown stood 8 px high, too small to read.
constexpr float kLabelScale = 18.0f / 22;
constexpr float kTickInterval = 1.0f;   // s
constexpr const char* kTickKey = "secondCallback";

}  // namespace

CTimeNumbers* CTimeNumbers::spriteWithFile(int seconds, eng::Node* target, TimeOverCallback callback) {
    auto* node = new CTimeNumbers();
    // The time goes in before init_i, which builds the label's first text from it.
    node->initTime(seconds);
    node->m_timeOverTarget = target;
    node->m_timeOverCallback = std::move(callback);
    // The node is not in the autorelease pool yet, so a failed build is deleted here.
    if (!node->init_i()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CTimeNumbers::init_i() {
    if (!init()) return false;
    eng::LabelBMFont* label = eng::LabelBMFont::create(formatTime(m_minutes, m_seconds), kFont);
    if (!label) return false;
    label->setScale(kLabelScale);
    setContentSize(label->contentSize());
    addChild(label, 0, kLabelTag);
    schedule(kTickKey, [this](float dt) { secondCallback(dt); }, kTickInterval);
    return true;
}

void CTimeNumbers::initTime(int seconds) {
    m_minutes = seconds / 60;
    m_seconds = seconds % 60;
}

void CTimeNumbers::restart(int seconds) {
    initTime(seconds);
    updateTime();
}

std::string CTimeNumbers::formatTime(int minutes, int seconds) {
    char text[24];
    // Seconds below ten get a leading zero: 65 seconds are held as 1 and 5 and read "1:05".
    std::snprintf(text, sizeof text, seconds >= 10 ? "%d:%d" : "%d:0%d", minutes, seconds);
    return text;
}

void CTimeNumbers::updateTime() {
    if (auto* label = static_cast<eng::LabelBMFont*>(getChildByTag(kLabelTag)))
        label->setString(formatTime(m_minutes, m_seconds));
}

void CTimeNumbers::secondCallback(float) {
    if (m_seconds > 0) {
        --m_seconds;
        updateTime();
    } else if (m_minutes > 0) {
        --m_minutes;
        // Borrows a minute, so 2:00 is followed by 1:59.
        m_seconds = 59;
        updateTime();
    } else if (m_timeOverCallback) {
        m_timeOverCallback(this);
    }
}
