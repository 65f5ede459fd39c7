// MenuItemImage: a button showing a normal picture, and a pressed picture
// while a finger is on it (an optional disabled picture when disabled).
//
// Pictures are asset paths (an empty path: none, set it later); the content
// size is the normal picture's size and the anchor is the centre. A missing
// picture shows nothing but the button still works.
#pragma once

#include <string_view>

#include "engine/scene/MenuItem.h"

namespace eng {

class Sprite;

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(std::string_view normalPicture, std::string_view pressedPicture,
                                 Callback callback = {});
    static MenuItemImage* create(std::string_view normalPicture, std::string_view pressedPicture,
                                 std::string_view disabledPicture, Callback callback);
    bool init(std::string_view normalPicture, std::string_view pressedPicture,
              std::string_view disabledPicture, Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_; }
    Sprite* disabledImage() const { return disabled_; }
    // Replace a picture (the new sprite becomes a child; nullptr removes it).
    void setNormalImage(Sprite* sprite);
    void setPressedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);

protected:
    MenuItemImage() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    void replaceImage(Sprite*& slot, Sprite* sprite);
    void updateLook();

    // Children of this item (the item retains them).
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace eng
