/*
 * Turns named SVG elements into tightly cut pictures, then gives each a place in one page.
 * Building measures, renders and trims the parts one by one and packs them together at the end,
 * since the packer needs the final sizes. Lookup, page picture and atlas text all read the stored
 * result, so a successful build must come before them. Each part also remembers where its picture
 * sat in the SVG, which lets poses be placed later.
 */
#include "PartAtlas.h"

#include "ShelfPacker.h"

#include <cmath>
#include <sstream>

namespace skel {

namespace {

constexpr int kPadding = 1;        // transparent pixels around each part, so filtering does not bleed
constexpr int kSpacing = 2;        // pixels between parts in the page
constexpr int kPageWidth = 512;    // pixels, unless a part is wider; pages grow downwards

}  // namespace

bool PartAtlas::build(art::SvgDocument& svg, const std::vector<std::string>& names, std::string& error) {
    parts_.clear();
    for (const auto& name : names) {
        auto bounds = svg.elementBounds(name);
        if (!bounds) {
            error = svg.error();
            return false;
        }
        if (bounds->width <= 0 || bounds->height <= 0) {
            error = "part " + name + " draws nothing";
            return false;
        }
        PackedPart part;
        part.name = name;
        // Rounds outwards to whole pixels and then adds the padding, so no partly covered edge
        // pixel is lost. An element from x 10.3 with width 5.2 gives left 9, right 17 and width 8.
        part.svgLeft = static_cast<int>(std::floor(bounds->x)) - kPadding;
        part.svgTop = static_cast<int>(std::floor(bounds->y)) - kPadding;
        part.width = static_cast<int>(std::ceil(bounds->x + bounds->width)) + kPadding - part.svgLeft;
        part.height = static_cast<int>(std::ceil(bounds->y + bounds->height)) + kPadding - part.svgTop;
        auto picture = svg.renderElement(name, part.svgLeft, part.svgTop, part.width, part.height);
        if (!picture) {
            error = svg.error();
            return false;
        }
        // librsvg's ink box can be loose (some multi-part paths reach the origin), so
        // the part is cut again to its opaque pixels.
        int left = 0, top = 0, right = 0, bottom = 0;
        // An element can have a box with a size and still leave no opaque pixel, so emptiness is
        // tested again on the picture.
        if (!picture->opaqueBounds(left, top, right, bottom)) {
            error = "part " + name + " draws nothing";
            return false;
        }
        // The opaque bounds include their last pixel, hence the extra 1. Opaque columns 2 to 5
        // give a width of 4 + 2 = 6.
        const int tightWidth = right - left + 1 + 2 * kPadding;
        const int tightHeight = bottom - top + 1 + 2 * kPadding;
        art::Canvas tight(tightWidth, tightHeight);
        tight.paste(*picture, kPadding - left, kPadding - top);
        // Moves the SVG position along with the cut, so the artwork stays where it was. With
        // svgLeft 9 and first opaque column 2, the new left is 10, and that column still lies at
        // SVG x 11.
        part.svgLeft += left - kPadding;
        part.svgTop += top - kPadding;
        part.width = tightWidth;
        part.height = tightHeight;
        part.picture = std::move(tight);
        parts_.push_back(std::move(part));
    }

    std::vector<art::ShelfSlot> slots;
    for (const PackedPart& part : parts_) slots.push_back({part.width, part.height});
    const art::PageSize page = art::packShelvesTallestFirst(slots, kPageWidth, kSpacing, 1);
    pageWidth_ = page.width;
    pageHeight_ = page.height;
    for (size_t index = 0; index < parts_.size(); ++index) {
        parts_[index].pageX = slots[index].x;
        parts_[index].pageY = slots[index].y;
    }
    return true;
}

// Returns null for an unknown name. The pointer is good until the next build, which clears the
// list.
const PackedPart* PartAtlas::find(const std::string& name) const {
    for (const auto& part : parts_)
        if (part.name == name) return &part;
    return nullptr;
}

art::Canvas PartAtlas::page() const {
    art::Canvas canvas(pageWidth_, pageHeight_);
    for (const auto& part : parts_) canvas.paste(part.picture, part.pageX, part.pageY);
    return canvas;
}

std::string PartAtlas::atlasText(const std::string& pageFile) const {
    std::ostringstream text;
    text << pageFile << "\n";
    text << "size: " << pageWidth_ << ", " << pageHeight_ << "\n";
    text << "filter: Linear, Linear\n";
    for (const auto& part : parts_) {
        text << part.name << "\n";
        text << "bounds: " << part.pageX << ", " << part.pageY << ", " << part.width << ", " << part.height << "\n";
    }
    return text.str();
}

}  // namespace skel
