// TileMapImageLayer: an image layer of a TileMap — one picture at the
// layer's offset, repeated across and/or up and down without end when the
// layer says so, tinted and faded as the layer and its groups say.
//
// Units: node space is map pixels, y up, origin at the map's bottom-left.
#pragma once

#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TmxMap.h"

namespace eng {

class TileMapImageLayer : public Node {
public:
    const std::string& layerName() const { return layer_.name; }
    const TmxProperties& properties() const { return layer_.properties; }
    // Copies of the picture the last draw emitted (for tests).
    int lastDrawnCopies() const { return lastDrawnCopies_; }

    void draw(DrawContext& context, const Affine& transform) override;

protected:
    TileMapImageLayer() = default;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&...);
    // `mapHeight`: the map's height in pixels (the file measures y down from its top).
    bool init(const TmxImageLayer& layer, float mapHeight);

private:
    TmxImageLayer layer_;
    Ptr<Texture> texture_;  // null when the picture does not load (logged)
    float mapHeight_ = 0;
    int lastDrawnCopies_ = 0;
};

}  // namespace eng
