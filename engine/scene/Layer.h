// Layer: a full-screen group node for the parts of a scene.
//
// Its content size is the visible size (design units); its position is its
// lower-left corner, while scale and rotation turn about its centre. Input
// is attached through the input system's listeners, like any node.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
};

}  // namespace eng
