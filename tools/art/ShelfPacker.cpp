#include "ShelfPacker.h"

#include <algorithm>

namespace art {

int packShelves(const std::vector<ShelfSlot*>& slots, int pageWidth, int spacing, int minimumHeight) {
    int x = spacing, y = spacing, shelf = 0;
    for (ShelfSlot* slot : slots) {
        if (x + slot->width + spacing > pageWidth) {
            x = spacing;
            y += shelf + spacing;
            shelf = 0;
        }
        slot->x = x;
        slot->y = y;
        x += slot->width + spacing;
        shelf = std::max(shelf, slot->height);
    }
    int pageHeight = minimumHeight;
    while (pageHeight < y + shelf + spacing) pageHeight *= 2;
    return pageHeight;
}

}  // namespace art
