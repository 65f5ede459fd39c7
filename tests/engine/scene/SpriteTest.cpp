// Sprites as they reach the draw context: texture rectangles, flips versus
// negative scale, trimmed and rotated sheet frames, cascaded colour and
// opacity, batching, and pictures that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "engine/core/Ref.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

namespace eng {
namespace {

// Texture coordinates such as 0.1 and 0.6 have no exact float value, so they are compared within a
// margin.
constexpr float kTolerance = 1e-4f;

// Plain opaque white: the tests using it look at vertices, not at pixels, so only the size
// matters.
Ptr<Texture> makeTexture(int width, int height) { return Texture::createFromImage(Image(width, height, {255, 255, 255, 255})); }

// Visits `root` into a recording context and returns every vertex drawn.
std::vector<Vertex> drawnVertices(Node* root, int* batches = nullptr) {
    // Without a renderer the batches can be read back from recorded(), so these tests need no
    // window.
    DrawContext context(nullptr);
    root->visit(context, Affine{});
    context.flush();
    std::vector<Vertex> vertices;
    // Joins the batches in drawing order. Their borders are lost here, so a test that cares about
    // them asks for the count through `batches`.
    for (const auto& batch : context.recorded())
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    if (batches) *batches = int(context.recorded().size());
    return vertices;
}

// The vertex at the lower-left / upper-right corner of what was drawn.
const Vertex& cornerVertex(const std::vector<Vertex>& quad, bool upperRight) {
    // Ranks the corners by x + y: for a box from (3, 1) to (9, 9) the sums are 4, 10, 12 and 18,
    // so the smallest is the lower left, and the reversed comparison picks the largest, the upper
    // right. This holds for upright boxes only. The list must not be empty, since the result is
    // dereferenced, and it must outlive the returned reference.
    return *std::min_element(quad.begin(), quad.end(), [&](const Vertex& a, const Vertex& b) {
        const float sa = a.position.x + a.position.y, sb = b.position.x + b.position.y;
        return upperRight ? sa > sb : sa < sb;
    });
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

TEST(Sprite, FlipsMirrorThePictureInPlaceWhileNegativeScaleMirrorsTheNode) {
    Ptr<Texture> texture = makeTexture(100, 50);
    // Rectangle (10, 20, 30, 10): u from 0.1 to 0.4, v from 0.4 (top) to 0.6 (bottom).
    struct Case {
        const char* what;
        bool flipX, flipY;
        float scaleX;
        // v grows downwards in the picture, so the plain lower-left corner has the larger v: (20 +
        // 10) / 50 = 0.6.
        Vec2 lowerLeftUv;
        float minX;  // of the drawn box in world space
    };
    // A flip swaps u or v and leaves the box at x = 0. A scale of -1 moves the box to -30..0,
    // which puts the picture's right edge, u = (10 + 30) / 100 = 0.4, at the left end. With flipX
    // added, u is swapped twice and is 0.1 again, but the box stays at -30.
    const Case cases[] = {
        {"plain", false, false, 1, {0.1f, 0.6f}, 0},
        {"flipX", true, false, 1, {0.4f, 0.6f}, 0},
        {"flipY", false, true, 1, {0.1f, 0.4f}, 0},
        {"both flips", true, true, 1, {0.4f, 0.4f}, 0},
        {"negative scale", false, false, -1, {0.4f, 0.6f}, -30},
        {"negative scale and flipX cancel out", true, false, -1, {0.1f, 0.6f}, -30},
    };
    for (const Case& c : cases) {
        Ptr<Sprite> sprite = Sprite::createWithTexture(texture, Rect(10, 20, 30, 10));
        // With the anchor in the corner the node mirrors about x = 0, so a moved box is easy to
        // tell from a swapped picture.
        sprite->setAnchorPoint({0, 0});
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setScaleX(c.scaleX);
        const auto quad = drawnVertices(sprite);
        ASSERT_EQ(quad.size(), 4u) << c.what;
        const Vertex& lowerLeft = cornerVertex(quad, false);
        expectNear(lowerLeft.uv, c.lowerLeftUv, c.what);
        EXPECT_NEAR(lowerLeft.position.x, c.minX, kTolerance) << c.what;
        EXPECT_NEAR(lowerLeft.position.y, 0, kTolerance) << c.what;
    }
    // Empties the pool so that objects from the create calls do not live on into the next test.
    ReleasePool::current().drain();
}

TEST(Sprite, TrimmedRotatedFrameIsPlacedByItsOffsetAndTurnedUpright) {
    Ptr<Texture> texture = makeTexture(20, 20);
    // Upright 6 x 8 piece of a 10 x 12 picture, packed turned clockwise at (2, 4).
    Ptr<SpriteFrame> frame = SpriteFrame::create(texture, Rect(2, 4, 6, 8), true, {1, -1}, {10, 12});
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint({0, 0});
    // The size is that of the untrimmed picture, not of the 6 x 8 piece, so trimming does not
    // change a layout.
    EXPECT_EQ(sprite->contentSize(), Size(10, 12));

    auto quad = drawnVertices(sprite);
    // Also guards cornerVertex, which must not be given an empty list.
    ASSERT_EQ(quad.size(), 4u);
    // Lower-left at (10/2 + 1 - 6/2, 12/2 - 1 - 8/2) = (3, 1).
    expectNear(cornerVertex(quad, false).position, {3, 1}, "lower-left position");
    // The upright piece is 6 wide and 8 high, so this corner is (3 + 6, 1 + 8).
    expectNear(cornerVertex(quad, true).position, {9, 9}, "upper-right position");
    // The upright lower-left pixel lies at the top-left of the packed box.
    expectNear(cornerVertex(quad, false).uv, {0.1f, 0.2f}, "lower-left uv");
    // Turned, the piece takes up 8 x 6 pixels of the sheet, x from 2 to 10 and y from 4 to 10.
    // Divided by the texture size of 20, that gives u from 0.1 to 0.5 and v from 0.2 to 0.5.
    expectNear(cornerVertex(quad, true).uv, {0.5f, 0.5f}, "upper-right uv");

    sprite->setFlippedX(true);  // the trim offset mirrors with the picture
    quad = drawnVertices(sprite);
    // The x offset turns from 1 to -1, so the left edge is 10/2 - 1 - 6/2 = 1. The y offset is
    // untouched.
    expectNear(cornerVertex(quad, false).position, {1, 1}, "flipped lower-left position");

    // What the sprite shows can be taken as a frame and put back.
    Ptr<SpriteFrame> shown = sprite->spriteFrame();
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));
    sprite->setTextureRect(Rect(0, 0, 4, 4));
    EXPECT_FALSE(sprite->isFrameDisplayed(shown));
    sprite->setSpriteFrame(shown);
    // Compared with the original frame, not the one taken from the sprite: both must count as the
    // same picture.
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    ReleasePool::current().drain();
}

TEST(Sprite, ColourAndOpacityCascadeToChildren) {
    Ptr<Texture> texture = makeTexture(4, 4);
    Ptr<Node> root = Node::create();
    Node* group = Node::create();
    Sprite* sprite = Sprite::createWithTexture(texture);
    root->addChild(group);
    group->addChild(sprite);
    root->setOpacity(128);
    group->setOpacity(128);
    group->setColor({255, 128, 0});
    sprite->setColor({128, 255, 255});

    const auto quad = drawnVertices(root);
    ASSERT_EQ(quad.size(), 4u);
    // Each channel is multiplied down the tree and divided by 255: alpha is 128 * 128 / 255 = 64,
    // red 255 * 128 / 255 = 128, and blue is 0 because the group has none. Red and green are not
    // lowered by the alpha.
    EXPECT_EQ(quad[0].color, (Color4{128, 128, 0, 64}));

    group->setVisible(false);
    EXPECT_TRUE(drawnVertices(root).empty()) << "a hidden node hides its children";
    ReleasePool::current().drain();
}

TEST(Sprite, ConsecutiveQuadsOfOneTextureShareABatch) {
    Ptr<Texture> a = makeTexture(4, 4), b = makeTexture(4, 4);
    Ptr<Node> root = Node::create();
    for (Texture* texture : {a.get(), a.get(), b.get(), a.get()}) root->addChild(Sprite::createWithTexture(texture));
    int batches = 0;
    EXPECT_EQ(drawnVertices(root, &batches).size(), 16u);
    // The run is a a, then b, then a. The last quad cannot join the first batch, because it would
    // then be drawn before b.
    EXPECT_EQ(batches, 3);
    ReleasePool::current().drain();
}

// A sprite that counts its draws.
class CountingSprite : public Sprite {
public:
    int draws = 0;
    void draw(DrawContext& context, const Affine& transform) override {
        ++draws;
        Sprite::draw(context, transform);
    }
};

// A childless sprite wholly outside the view is not even visited; one that
// reaches into it (turned here)
// is, and so is one with children, whose extent it cannot know.
TEST(Sprite, OnlySpritesThatMayShowInTheViewAreVisited) {
    Ptr<Texture> texture = makeTexture(10, 10);
    Ptr<Node> root = Node::create();
    root->setPosition(100, 0);  // the view (800 x 480 at the origin) is at x -100 .. 700 in root space
    auto add = [&](Vec2 at, float rotation = 0) {
        auto* sprite = makeAutoreleased<CountingSprite>();
        sprite->init(texture, Rect(0, 0, 10, 10));
        sprite->setPosition(at);
        sprite->setRotation(rotation);
        root->addChild(sprite);
        return sprite;
    };
    CountingSprite* inside = add({300, 200});
    CountingSprite* right = add({720, 200});
    CountingSprite* left = add({-120, 200});
    CountingSprite* above = add({300, 500});
    CountingSprite* turnedIn = add({-106.5f, 200}, 45);  // its box reaches 7.1 units either side of the centre
    CountingSprite* parent = add({900, 200});
    parent->addChild(Node::create());
    drawnVertices(root);
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(right->draws + left->draws + above->draws, 0);
    EXPECT_EQ(turnedIn->draws, 1);
    EXPECT_EQ(parent->draws, 1);
    ReleasePool::current().drain();
}

// A private asset root for one test (tests run in parallel).
class AssetRoot {
public:
    AssetRoot() {
        // mkdtemp writes the final name over the X characters, so it needs a string it may change.
        // If it fails, path_ stays empty, which the test checks before it writes files.
        std::string pattern = (std::filesystem::temp_directory_path() / "flagrun-scene-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        FileSystem::instance().setAssetRoot(path_);
    }
    ~AssetRoot() {
        // The cache outlives this object, and a later test could otherwise get this root's
        // textures under the same names.
        TextureCache::instance().removeAll();
        std::filesystem::remove_all(path_);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(TextureCache, LoadsAPictureOnceAndMissingOnesDrawNothing) {
    AssetRoot assets;
    ASSERT_FALSE(assets.path().empty());
    std::filesystem::create_directories(assets.path() + "/game");
    ASSERT_TRUE(Image(6, 3, {10, 20, 30, 255}).savePng(assets.path() + "/game/box.png"));

    Texture* box = TextureCache::instance().addImage("game/box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pixelWidth(), 6);
    // A different spelling of the path must lead to the same cache entry, hence the comparison of
    // pointers.
    EXPECT_EQ(TextureCache::instance().addImage("game/./box.png"), box) << "one texture per picture";
    EXPECT_EQ(Sprite::create("game/box.png")->contentSize(), Size(6, 3));

    EXPECT_EQ(TextureCache::instance().addImage("no/such.png"), nullptr);
    // A missing picture makes addImage return null, but Sprite::create still returns a sprite, one
    // without a texture that draws no vertices.
    Ptr<Sprite> whole = Sprite::create("no/such.png");
    Ptr<Sprite> part = Sprite::create("no/such.png", Rect(0, 0, 35, 35));
    ASSERT_TRUE(whole && part);
    EXPECT_EQ(whole->texture(), nullptr);
    EXPECT_EQ(part->contentSize(), Size(35, 35)) << "layouts keep the asked size";
    EXPECT_TRUE(drawnVertices(part).empty());
    ReleasePool::current().drain();
}

}  // namespace
}  // namespace eng
