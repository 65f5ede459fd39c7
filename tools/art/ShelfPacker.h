// Shelf packing for texture pages: rectangles in rows, left to right.
#pragma once

#include <vector>

namespace art {

// One rectangle to place, in pixels; packShelves fills x and y (top-left).
struct ShelfSlot {
    int width = 0, height = 0;
    int x = 0, y = 0;
};

// Places the slots in the order given on a page `pageWidth` pixels wide,
// `spacing` pixels apart and from the edges, starting a new row when one is
// full. Returns the page height: the smallest power of two, at least
// `minimumHeight`, that holds every row.
int packShelves(const std::vector<ShelfSlot*>& slots, int pageWidth, int spacing, int minimumHeight);

}  // namespace art
