/*
 * Builds a menu button out of up to three child sprites and shows one of them at a time. The
 * setters and init put sprites into slots through replaceImage, while the overridden state methods
 * let MenuItem store the flag; both routes end in updateLook, which picks the visible sprite from
 * the slots and flags.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(std::string_view normalPicture, std::string_view pressedPicture,
                                     Callback callback) {
    return makeAutoreleased<MenuItemImage>(normalPicture, pressedPicture, std::string_view(),
                                           std::move(callback));
}

MenuItemImage* MenuItemImage::create(std::string_view normalPicture, std::string_view pressedPicture,
                                     std::string_view disabledPicture, Callback callback) {
    return makeAutoreleased<MenuItemImage>(normalPicture, pressedPicture, disabledPicture,
                                           std::move(callback));
}

bool MenuItemImage::init(std::string_view normalPicture, std::string_view pressedPicture,
                         std::string_view disabledPicture, Callback callback) {
    setCallback(std::move(callback));
    // An empty path leaves its slot null. The result is true whatever the pictures do, so a button
    // can start without them.
    if (!normalPicture.empty()) setNormalImage(Sprite::create(normalPicture));
    if (!pressedPicture.empty()) setPressedImage(Sprite::create(pressedPicture));
    if (!disabledPicture.empty()) setDisabledImage(Sprite::create(disabledPicture));
    return true;
}

// The slot is a reference to one of the three members, so the child list and the pointer change
// together. Passing the current sprite changes nothing. Zero anchor and position line up the
// lower-left corners of all pictures.
void MenuItemImage::replaceImage(Sprite*& slot, Sprite* sprite) {
    if (slot == sprite) return;
    if (slot) removeChild(slot, true);
    slot = sprite;
    if (sprite) {
        sprite->setAnchorPoint(Vec2());
        sprite->setPosition(Vec2());
        addChild(sprite);
    }
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
    replaceImage(normal_, sprite);
    // Only this picture sizes the item: with a 100 x 40 normal and a 120 x 50 pressed picture, the
    // touch area stays 100 x 40.
    setContentSize(sprite ? sprite->contentSize() : Size());
    updateLook();
}

void MenuItemImage::setPressedImage(Sprite* sprite) {
    replaceImage(pressed_, sprite);
    updateLook();
}

void MenuItemImage::setDisabledImage(Sprite* sprite) {
    replaceImage(disabled_, sprite);
    updateLook();
}

void MenuItemImage::selected() {
    // The base call comes first because updateLook reads the flag it sets.
    MenuItem::selected();
    updateLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

// Exactly one picture shows: disabled, else pressed while selected, else
// normal (a missing alternative falls back to the normal picture).
void MenuItemImage::updateLook() {
    Sprite* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isSelected() && pressed_) shown = pressed_;
    for (Sprite* sprite : {normal_, pressed_, disabled_})
        if (sprite) sprite->setVisible(sprite == shown);
}

}  // namespace eng
