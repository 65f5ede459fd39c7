// Scene: the root of a tree the director runs (run, push, pop, replace).
//
// Its content size is the visible size (design units); its position is its
// lower-left corner, while scale and rotation turn about its centre.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
};

}  // namespace eng
