/*
 * Builds the parts of a result panel around one box. addBox comes first, since the other functions
 * measure or fill the node it returns, and the caption is found again through kCaptionTag when a
 * flag moves it or new words replace it. The place functions arrange buttons the caller has made
 * and do not add them to the box.
 */
#include "game/menus/ResultLayout.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kLevelFont = "fonts/levelFont.fnt";
constexpr float kLevelX = 0.65f;          // of the box width
constexpr float kLevelBelowTop = 35;      // design units
constexpr float kWordX = 212, kWordBelowTop = 35;  // where LEVEL stands on the ribbon, design units
constexpr float kLeftFromLeft = 1.25f;    // of the offset width given
constexpr float kPairFromCentre = 0.75f;  // of the next button's width
constexpr float kFlagY = 4.0f / 6, kCaptionUnderFlagY = 2.5f / 6;   // of the box height

// The height comes from the window, yet the callers use it as a y inside the box: a window 600
// high puts the row 80 above the box's bottom edge.
float rowY() { return resultLayout::kRowY * eng::Director::instance().winSize().height; }

}  // namespace

namespace resultLayout {

eng::Node* addBox(eng::Layer* layer, const char* boxPicture, const char* captionPicture) {
    const eng::Rect safe = eng::Director::instance().safeArea();
    eng::Sprite* box = eng::Sprite::create(boxPicture);
    box->setPosition(safe.midX(), safe.midY());
    layer->addChild(box, kBoxZ, kBoxTag);
    const eng::Size b = box->contentSize();
    eng::Sprite* caption = eng::Sprite::create(captionPicture);
    caption->setPosition(0.5f * b.width, 0.5f * b.height);
    box->addChild(caption, 0, kCaptionTag);
    return box;
}

void replaceCaption(eng::Node* box, const char* captionPicture) {
    eng::Sprite* caption = eng::Sprite::create(captionPicture);
    const eng::Size b = box->contentSize();
    eng::Vec2 at(0.5f * b.width, 0.5f * b.height);
    if (eng::Node* old = box->getChildByTag(kCaptionTag)) {
        // Read before the removal, so a caption that addModeFlag has lowered is replaced at its
        // lowered place; without an old caption the box's centre stands.
        at = old->position();
        old->removeFromParent();
    }
    caption->setPosition(at);
    box->addChild(caption, 0, kCaptionTag);
}

void addLevelNumber(eng::Node* box, int level, const char* bossWord) {
    if (bossWord) {
        eng::Sprite* word = eng::Sprite::create(bossWord);
        word->setPosition(kWordX, box->contentSize().height - kWordBelowTop);
        box->addChild(word);
    }
    eng::LabelBMFont* label = eng::LabelBMFont::create(std::to_string(level), kLevelFont);
    if (!label) return;
    const eng::Size b = box->contentSize();
    label->setPosition(kLevelX * b.width, b.height - kLevelBelowTop);
    box->addChild(label);
}

void addModeFlag(eng::Node* box, const char* flagPicture) {
    const eng::Size b = box->contentSize();
    eng::Sprite* flag = eng::Sprite::create(flagPicture);
    flag->setPosition(0.5f * b.width, b.height * kFlagY);
    box->addChild(flag);
    // In a box 600 high the flag stands at 400 and the caption drops to 250, keeping its x.
    if (eng::Node* caption = box->getChildByTag(kCaptionTag)) caption->setPositionY(b.height * kCaptionUnderFlagY);
}

void placeThreeButtons(eng::Node* box, eng::MenuItemImage* next, eng::MenuItemImage* middle,
                       eng::MenuItemImage* left, float leftOffsetWidth) {
    const float bw = box->contentSize().width, y = rowY();
    // In a box 600 wide, a next button 100 wide gets its centre at 475.
    next->setPosition(bw - kNextFromRight * next->contentSize().width, y);
    middle->setPosition(0.5f * bw, y);
    left->setPosition(kLeftFromLeft * leftOffsetWidth, y);
}

// The hidden next button's width still spaces the pair: in a box 600 wide with a next button of
// 100, the centres fall at 375 and 225.
void placeTwoButtons(eng::Node* box, eng::MenuItemImage* next, eng::MenuItemImage* right, eng::MenuItemImage* left) {
    const float bw = box->contentSize().width, y = rowY(), nw = next->contentSize().width;
    next->setVisible(false);
    right->setPosition(0.5f * bw + kPairFromCentre * nw, y);
    left->setPosition(0.5f * bw - kPairFromCentre * nw, y);
}

}  // namespace resultLayout
