// The oriented-box overlap test by separating axes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/OBB.h"

namespace {

// Turns each corner offset by the angle about (cx, cy), anticlockwise with y up. The corners go in
// anticlockwise from the bottom left, and this order decides which edge is edge 0: box(5, 5, 2, 1,
// 0) gives (3, 4), (7, 4), (7, 6), (3, 6).
OBB box(float cx, float cy, float halfW, float halfH, float degrees) {
    const float a = degrees * float(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    const VECTOR2 corners[] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    OBB b;
    for (int i = 0; i < 4; ++i)
        b.setVertex(i, cx + corners[i].x * c - corners[i].y * s, cy + corners[i].x * s + corners[i].y * c);
    return b;
}

TEST(OBBTest, IntervalsThatTouchOverlap) {
    const Projection a(0, 1), b(1, 2), c(1.5f, 3);
    EXPECT_TRUE(a.overlap(&b));
    EXPECT_TRUE(b.overlap(&a));
    EXPECT_FALSE(a.overlap(&c));
    EXPECT_FALSE(c.overlap(&a));
}

// Touching counts as colliding: at centre distance 2 both unit boxes have an edge at x = 1, and at
// 2.01 a gap of 0.01 parts them.
TEST(OBBTest, BoxesCollideUnlessAnAxisSeparatesThem) {
    struct Case { const char* what; OBB a, b; bool collide; };
    const Case cases[] = {
        {"overlapping", box(0, 0, 2, 1, 0), box(3, 0, 2, 1, 0), true},
        {"sharing an edge", box(0, 0, 1, 1, 0), box(2, 0, 1, 1, 0), true},
        {"apart", box(0, 0, 1, 1, 0), box(2.01f, 0, 1, 1, 0), false},
        // A diamond whose tip nearly reaches a square's corner: the
        // bounding boxes overlap, the diamond's edge normal separates them.
        {"diagonal gap", box(0, 0, 1, 1, 0), box(2.3f, 2.3f, 1, 1, 45), false},
        {"rotated across", box(0, 0, 3, 0.2f, 30), box(0, 0, 3, 0.2f, -30), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isCollidWithOBB(&c.b), c.collide) << c.what;
        // The answer must not depend on which box is asked.
        EXPECT_EQ(c.b.isCollidWithOBB(&c.a), c.collide) << c.what << " (the other way)";
    }
}

TEST(OBBTest, AxesAreTheUnitNormalsOfTheEdges) {
    const OBB b = box(5, 5, 2, 1, 0);
    VECTOR2 axes[4];
    b.getAxies(axes);
    // Edge 0 runs along the bottom from left to right: e = (-1, 0), normal (0, -1).
    EXPECT_FLOAT_EQ(axes[0].x, 0);
    EXPECT_FLOAT_EQ(axes[0].y, -1);
    EXPECT_FLOAT_EQ(axes[1].x, 1);
    EXPECT_FLOAT_EQ(axes[1].y, 0);
    // On the unit x axis the box covers its centre 5 plus and minus its half width 2.
    const Projection p = b.getProjection(MAKE_VECTOR2(1, 0));
    EXPECT_FLOAT_EQ(p.getMin(), 3);
    EXPECT_FLOAT_EQ(p.getMax(), 7);
}

}  // namespace
