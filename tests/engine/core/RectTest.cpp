// Rect: overlap counts touching edges and corners, which collision code relies on.
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace eng {
namespace {

// A Rect is given as x, y, width and height, so the box spans 0 to 10 both ways. The rectangle at
// y -4 with height 4 has its top at 0 and just touches.
TEST(Rect, RectanglesThatOnlyTouchOverlapAndOnesApartDoNot) {
    const Rect box(0, 0, 10, 10);
    struct Case { Rect other; bool overlaps; const char* what; };
    const Case cases[] = {
        {{5, 5, 10, 10}, true, "overlapping"},
        {{2, 2, 3, 3}, true, "inside"},
        {{10, 0, 5, 10}, true, "touching the right edge"},
        {{0, -4, 10, 4}, true, "touching the bottom edge"},
        {{10, 10, 1, 1}, true, "touching a corner"},
        {{10.01f, 0, 5, 10}, false, "just right of it"},
        {{0, 10.01f, 10, 5}, false, "just above it"},
        {{-3, -3, 2, 2}, false, "below and left of it"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.overlaps) << c.what;
        // Overlap must not depend on which rectangle is asked, so each case is also run the other
        // way round.
        EXPECT_EQ(c.other.intersects(box), c.overlaps) << c.what << " (swapped)";
    }
}

// The box spans x from -5 to 5 and y from 2 to 6. The first two points are its opposite corners,
// so both the lower and the upper bounds are inclusive.
TEST(Rect, PointsOnTheEdgeAreInside) {
    const Rect box(-5, 2, 10, 4);
    EXPECT_TRUE(box.containsPoint({-5, 2}));
    EXPECT_TRUE(box.containsPoint({5, 6}));
    EXPECT_TRUE(box.containsPoint({0, 4}));
    EXPECT_FALSE(box.containsPoint({5.01f, 4}));
    EXPECT_FALSE(box.containsPoint({0, 1.99f}));
}

}  // namespace
}  // namespace eng
