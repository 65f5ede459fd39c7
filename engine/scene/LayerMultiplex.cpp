/*
 * Keeps a list of layers and swaps which one is attached as a child. addLayer() attaches the
 * first, and switchTo() detaches the current one before attaching another.
 */
#include "engine/scene/LayerMultiplex.h"

#include <cassert>

namespace eng {

LayerMultiplex* LayerMultiplex::create() { return makeAutoreleased<LayerMultiplex>(); }

LayerMultiplex* LayerMultiplex::create(const std::vector<Node*>& layers) {
    return makeAutoreleased<LayerMultiplex>(layers);
}

bool LayerMultiplex::init(const std::vector<Node*>& layers) {
    Layer::init();
    for (Node* layer : layers) addLayer(layer);
    return true;
}

void LayerMultiplex::addLayer(Node* layer) {
    assert(layer && "addLayer(nullptr)");
    if (!layer) return;
    // This strong reference keeps a layer alive while it is outside the tree.
    layers_.emplace_back(layer);
    if (layers_.size() == 1) {
        enabled_ = 0;
        addChild(layer);
    }
}

void LayerMultiplex::switchTo(std::size_t index) {
    assert(index < layers_.size() && "switchTo: no layer with that index");
    if (index >= layers_.size()) return;
    // The parent check lets a call with the current index attach that layer again if it was
    // removed from the tree by other means.
    if (index == enabled_ && layers_[index]->parent() == this) return;
    if (enabled_ < layers_.size()) removeChild(layers_[enabled_], false);
    enabled_ = index;
    addChild(layers_[index]);
}

Node* LayerMultiplex::layer(std::size_t index) const {
    return index < layers_.size() ? layers_[index].get() : nullptr;
}

}  // namespace eng
