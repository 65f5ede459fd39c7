// Shelf packing for texture pages: rectangles in rows, left to right.
#pragma once

#include <vector>

namespace art {

// One rectangle to place, in pixels; packing fills x and y (top-left).
struct ShelfSlot {
    int width = 0, height = 0;
    int x = 0, y = 0;
};

// A page's size in pixels.
struct PageSize {
    int width = 0, height = 0;
};

// Places the slots in the order given, `spacing` pixels apart and from the
// edges, starting a new row when one is full. The page is `pageWidth` pixels
// wide, or the smallest power of two above it that fits the widest slot; its
// height is the smallest power of two, at least `minimumHeight`, that holds
// every row.
PageSize packShelves(std::vector<ShelfSlot>& slots, int pageWidth, int spacing, int minimumHeight);

// The same with the tallest slots first (ties keep their order, so the page
// is stable), which wastes less of each row.
PageSize packShelvesTallestFirst(std::vector<ShelfSlot>& slots, int pageWidth, int spacing, int minimumHeight);

}  // namespace art
