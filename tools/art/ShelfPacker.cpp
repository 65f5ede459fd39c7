/*
 * Lays rectangles out in rows on a page whose size grows by doubling. Both entry points turn the
 * slots into a list of pointers, in the given order or by height, and one shared routine writes
 * the positions back through them.
 */
#include "ShelfPacker.h"

#include <algorithm>

namespace art {

namespace {

// Needs pageWidth and minimumHeight above 0, because doubling 0 would never end the loops.
PageSize packInOrder(const std::vector<ShelfSlot*>& slots, int pageWidth, int spacing, int minimumHeight) {
    PageSize page{pageWidth, minimumHeight};
    for (const ShelfSlot* slot : slots)
        while (page.width < slot->width + 2 * spacing) page.width *= 2;
    int x = spacing, y = spacing, shelf = 0;
    for (ShelfSlot* slot : slots) {
        // With a width of 64 and spacing 2, a 30 wide slot leaves x at 34; another needs 34 + 30 +
        // 2 = 66 and starts a new row.
        if (x + slot->width + spacing > page.width) {
            x = spacing;
            y += shelf + spacing;
            shelf = 0;
        }
        slot->x = x;
        slot->y = y;
        x += slot->width + spacing;
        shelf = std::max(shelf, slot->height);
    }
    while (page.height < y + shelf + spacing) page.height *= 2;
    return page;
}

std::vector<ShelfSlot*> pointersTo(std::vector<ShelfSlot>& slots) {
    std::vector<ShelfSlot*> pointers;
    for (ShelfSlot& slot : slots) pointers.push_back(&slot);
    return pointers;
}

}  // namespace

PageSize packShelves(std::vector<ShelfSlot>& slots, int pageWidth, int spacing, int minimumHeight) {
    return packInOrder(pointersTo(slots), pageWidth, spacing, minimumHeight);
}

PageSize packShelvesTallestFirst(std::vector<ShelfSlot>& slots, int pageWidth, int spacing, int minimumHeight) {
    std::vector<ShelfSlot*> order = pointersTo(slots);
    // Sorts the pointers only, so the caller's vector keeps its order and indexes.
    std::stable_sort(order.begin(), order.end(),
                     [](const ShelfSlot* a, const ShelfSlot* b) { return a->height > b->height; });
    return packInOrder(order, pageWidth, spacing, minimumHeight);
}

}  // namespace art
