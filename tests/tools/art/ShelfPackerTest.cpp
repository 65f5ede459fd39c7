// Packed slots never overlap and always lie inside the page, whatever their sizes.
#include "ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSpacing = 2;  // pixels

// Checks the margin to all four page edges, then each pair of slots once, as k starts after i.
void expectInsideAndApart(const std::vector<art::ShelfSlot>& slots, art::PageSize page) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const art::ShelfSlot& a = slots[i];
        EXPECT_GE(a.x, kSpacing);
        EXPECT_GE(a.y, kSpacing);
        EXPECT_LE(a.x + a.width + kSpacing, page.width) << "slot " << i;
        EXPECT_LE(a.y + a.height + kSpacing, page.height) << "slot " << i;
        for (size_t k = i + 1; k < slots.size(); ++k) {
            const art::ShelfSlot& b = slots[k];
            // Two slots are apart when a full gap separates them along at least one axis. With a
            // at x 2 and 30 wide, b clears it on the right from x = 34.
            const bool apart = a.x + a.width + kSpacing <= b.x || b.x + b.width + kSpacing <= a.x ||
                               a.y + a.height + kSpacing <= b.y || b.y + b.height + kSpacing <= a.y;
            EXPECT_TRUE(apart) << "slots " << i << " and " << k;
        }
    }
}

TEST(ShelfPacker, SlotsLieInsideThePageAndApart) {
    struct Case {
        const char* what;
        std::vector<art::ShelfSlot> slots;
        int expectedWidth;
    };
    // The widths include spacing on both sides: 2 + 60 + 2 = 64 just fits the page, while 200
    // needs 204 and the page grows to 256.
    const Case cases[] = {
        {"rows of small slots", {{30, 10}, {30, 20}, {30, 5}, {30, 30}, {30, 8}}, 64},
        {"a slot exactly as wide as the page allows", {{60, 10}, {10, 10}}, 64},
        {"a slot wider than the page widens it", {{10, 10}, {200, 12}, {10, 40}}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool tallestFirst : {false, true}) {
            // The packers write positions into the slots, so each run gets its own copy.
            std::vector<art::ShelfSlot> slots = c.slots;
            const art::PageSize page = tallestFirst ? art::packShelvesTallestFirst(slots, 64, kSpacing, 16)
                                                    : art::packShelves(slots, 64, kSpacing, 16);
            EXPECT_EQ(page.width, c.expectedWidth);
            expectInsideAndApart(slots, page);
        }
    }
}

TEST(ShelfPacker, TallestFirstPutsTheTallestSlotsOnTheFirstRow) {
    // The two tall slots fill the first row up to 2 + 20 + 2 + 20 + 2 = 46 pixels. A third would
    // need 68 of the 64, so the lower ones must move down. Indices still follow the input order
    // after packing.
    std::vector<art::ShelfSlot> slots = {{20, 5}, {20, 30}, {20, 30}, {20, 10}};
    art::packShelvesTallestFirst(slots, 64, kSpacing, 16);
    EXPECT_EQ(slots[1].y, kSpacing);
    EXPECT_EQ(slots[2].y, kSpacing);
    EXPECT_LT(slots[1].x, slots[2].x);  // ties keep their order
    EXPECT_GT(slots[0].y, kSpacing);
}

}  // namespace
