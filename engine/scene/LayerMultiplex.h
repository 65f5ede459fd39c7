// LayerMultiplex: holds several layers and shows exactly one of them.
//
// Layers are retained by the multiplexer; only the shown one is a child (so
// only it is running). The first layer added is shown until switchTo().
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace eng {

class LayerMultiplex : public Layer {
public:
    static LayerMultiplex* create();
    static LayerMultiplex* create(const std::vector<Node*>& layers);
    bool init() override { return Layer::init(); }
    bool init(const std::vector<Node*>& layers);

    void addLayer(Node* layer);
    // Shows layer `index` instead of the current one. The hidden layer leaves
    // the tree without cleanup: its actions and schedules resume when it is
    // shown again. An index out of range is a programmer error.
    void switchTo(std::size_t index);
    std::size_t enabledIndex() const { return enabled_; }
    std::size_t layerCount() const { return layers_.size(); }
    Node* layer(std::size_t index) const;

protected:
    LayerMultiplex() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);

private:
    std::vector<Ptr<Node>> layers_;
    std::size_t enabled_ = 0;
};

}  // namespace eng
