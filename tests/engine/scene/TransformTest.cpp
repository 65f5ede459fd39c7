// Node transforms: anchor, scale (negative mirrors), clockwise rotation,
// position, nesting, world <-> node conversion and bounding boxes.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// The sine and cosine of 90 or 180 degrees do not come out as exact floats, so rotated points are
// slightly off.
constexpr float kTolerance = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

TEST(Transform, MapsNodePointsToParentSpace) {
    // The expected point is the node point minus the anchor's place in the content, scaled,
    // turned, then moved to the position. For "scale about the anchor": (20, 10) - (10, 5) = (10,
    // 5), scaled (20, 15), moved (120, 65). With ignoreAnchor the anchor's place is added back at
    // the end: (0, 0) - (10, 5), doubled to (-20, -10), plus (10, 5) gives (-10, -5).
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 nodePoint, expected;
    };
    // Content size 20 x 10 throughout.
    const Case cases[] = {
        {"plain offset", {5, 7}, {0, 0}, 1, 1, 0, false, {1, 2}, {6, 9}},
        {"centre anchor sits on the position", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, false, {10, 5}, {100, 50}},
        {"scale about the anchor", {100, 50}, {0.5f, 0.5f}, 2, 3, 0, false, {20, 10}, {120, 65}},
        {"negative x scale mirrors", {100, 50}, {0.5f, 0.5f}, -1, 1, 0, false, {20, 5}, {90, 50}},
        {"negative y scale mirrors", {100, 50}, {0.5f, 0}, 1, -1, 0, false, {10, 10}, {100, 40}},
        {"positive degrees turn clockwise", {0, 0}, {0, 0}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, 1, 1, 180, false, {20, 10}, {40, 45}},
        {"ignored anchor puts the corner on the position", {30, 40}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {30, 40}},
        {"ignored anchor still scales about it", {0, 0}, {0.5f, 0.5f}, 2, 2, 0, true, {0, 0}, {-10, -5}},
    };
    for (const Case& c : cases) {
        Ptr<Node> node = Node::create();
        node->setContentSize({20, 10});
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setPosition(c.position);
        expectNear(node->nodeToParentTransform().apply(c.nodePoint), c.expected, c.what);
    }
    ReleasePool::current().drain();
}

TEST(Transform, NestedNodesConvertBetweenWorldAndNodeSpace) {
    Ptr<Node> root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    child->setPosition(10, 0);
    child->setScaleX(-1);

    // Child (1, 0) -> mirrored (-1, 0) -> +(10, 0) = (9, 0) in the parent ->
    // scaled (18, 0) -> turned clockwise (0, -18) -> +(100, 100).
    const Vec2 world = child->convertToWorldSpace({1, 0});
    expectNear(world, {100, 82}, "world point");
    // Going back needs the inverse transform, which exists here because no scale along the chain
    // is 0; the mirroring must be undone too.
    expectNear(child->convertToNodeSpace(world), {1, 0}, "round trip");

    // A change high up reaches the child's world transform (no stale cache).
    parent->setPosition(0, 0);
    // The same point was already converted above, so a transform kept from then would still give
    // (100, 82).
    expectNear(child->convertToWorldSpace({1, 0}), {0, -18}, "after moving the parent");
    ReleasePool::current().drain();
}

TEST(Transform, BoundingBoxIsTheContentInParentSpace) {
    Ptr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    // The centre anchor puts the lower-left corner at (100 - 20, 100 - 10).
    EXPECT_EQ(node->boundingBox(), Rect(80, 90, 40, 20));

    node->setRotation(90);  // the box turns on its centre
    const Rect turned = node->boundingBox();
    // A quarter turn swaps the half sizes 20 and 10 around (100, 100): x runs from 90 to 110 and y
    // from 80 to 120.
    EXPECT_NEAR(turned.minX(), 90, kTolerance);
    EXPECT_NEAR(turned.minY(), 80, kTolerance);
    EXPECT_NEAR(turned.size.width, 20, kTolerance);
    EXPECT_NEAR(turned.size.height, 40, kTolerance);

    node->setRotation(0);
    node->setScaleX(-2);  // mirrored boxes keep a positive size
    // Twice the width around x = 100 runs from 60 to 140. The rotation is back at 0, so the
    // numbers are exact and need no margin.
    EXPECT_EQ(node->boundingBox(), Rect(60, 90, 80, 20));
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
