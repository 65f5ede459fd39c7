// Rasterises a skeleton's parts from its SVG and packs them into one atlas page.
#pragma once

#include "Canvas.h"
#include "SvgDocument.h"

#include <string>
#include <vector>

namespace skel {

struct PackedPart {
    std::string name;
    int pageX = 0, pageY = 0;  // top-left in the page, pixels
    int width = 0, height = 0;
    int svgLeft = 0, svgTop = 0;  // where the picture sits in the SVG, pixels
    art::Canvas picture{1, 1};
};

class PartAtlas {
public:
    // Renders each named element; returns false with `error` when one is missing or empty.
    bool build(art::SvgDocument& svg, const std::vector<std::string>& names, std::string& error);

    const std::vector<PackedPart>& parts() const { return parts_; }
    const PackedPart* find(const std::string& name) const;
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

    // The page picture with every part at its place.
    art::Canvas page() const;
    // The Spine 4 atlas text for a page file name.
    std::string atlasText(const std::string& pageFile) const;

private:
    std::vector<PackedPart> parts_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
};

}  // namespace skel
