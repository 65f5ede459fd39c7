// The layout the level-complete and level-failed screens share: the box with
// its caption, the level number, the mode flag and the row of buttons.
// Positions in the box's space; fractions of the box and button sizes.
#pragma once

namespace eng {
class Layer;
class MenuItemImage;
class Node;
}  // namespace eng

namespace resultLayout {

constexpr int kBoxZ = 0, kButtonZ = 1;
// The box among the layer's children, the caption among the box's.
constexpr int kBoxTag = 101, kCaptionTag = 102;
// The row of buttons, above the box's bottom edge.
constexpr float kRowY = 0.8f / 6;         // of the window height
// The next button's centre, left of the box's right edge.
constexpr float kNextFromRight = 1.25f;   // of the next button's width

// The box at the window's centre (tag 101) with its caption at its centre (tag 102).
eng::Node* addBox(eng::Layer* layer, const char* boxPicture, const char* captionPicture);
// A new caption in the old one's place (the last level's own words).
void replaceCaption(eng::Node* box, const char* captionPicture);
// The level's number in the box's upper right; after a boss fight the ribbon
// says BOSS (`bossWord`, the ribbon's own colour) in place of LEVEL.
void addLevelNumber(eng::Node* box, int level, const char* bossWord = nullptr);
// The boss or challenge flag above the caption, which moves down below it.
void addModeFlag(eng::Node* box, const char* flagPicture);
// Next (or skip ahead) on the right, `middle` at the centre, `left` on the
// left, 1.25 x `leftOffsetWidth` from the box's left edge.
void placeThreeButtons(eng::Node* box, eng::MenuItemImage* next, eng::MenuItemImage* middle,
                       eng::MenuItemImage* left, float leftOffsetWidth);
// Next hidden; `right` and `left` either side of the centre.
void placeTwoButtons(eng::Node* box, eng::MenuItemImage* next, eng::MenuItemImage* right, eng::MenuItemImage* left);

}  // namespace resultLayout
