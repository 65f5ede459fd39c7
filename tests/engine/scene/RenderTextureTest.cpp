// Render-to-texture on the headless backend: a snapshot of the running scene,
// shown the way overlays show it (a sprite flipped vertically), must look
// like the screen did.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

constexpr Color4 kBottom{255, 0, 0, 255}, kTop{0, 0, 255, 255};
constexpr Color4 kLeft{0, 255, 0, 255}, kRight{255, 255, 0, 255};

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().start({DisplayMode::Headless, 160, 96}); }
    void TearDown() override { Director::instance().shutdown(); }

    // A scene with a distinct colour along each edge of the screen.
    static Scene* edgeScene() {
        Scene* scene = Scene::create();
        const Size s = Director::instance().visibleSize();
        const float band = s.height / 4;
        auto add = [&](Color4 color, Rect r) {
            LayerColor* layer = LayerColor::create(color, r.size);
            layer->setPosition(r.origin);
            scene->addChild(layer);
        };
        add(kBottom, Rect(0, 0, s.width, band));
        add(kTop, Rect(0, s.height - band, s.width, band));
        add(kLeft, Rect(0, band, band, s.height - 2 * band));
        add(kRight, Rect(s.width - band, band, band, s.height - 2 * band));
        return scene;
    }

    // Colours at the middle of each edge of a captured frame.
    static void expectEdges(const Image& frame, const char* what) {
        const int w = frame.width(), h = frame.height();
        EXPECT_EQ(frame.pixel(w / 2, h - 3), kBottom) << what;
        EXPECT_EQ(frame.pixel(w / 2, 2), kTop) << what;
        EXPECT_EQ(frame.pixel(2, h / 2), kLeft) << what;
        EXPECT_EQ(frame.pixel(w - 3, h / 2), kRight) << what;
    }
};

TEST_F(RenderTextureTest, SnapshotShownFlippedUnderAnOverlayLooksLikeTheScreen) {
    Director& director = Director::instance();
    director.runWithScene(edgeScene());
    Image screen;
    ASSERT_TRUE(director.captureFrame(screen));
    expectEdges(screen, "the scene itself");

    RenderTexture* snapshot = RenderTexture::snapshotRunningScene();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->texture()->contentSize(), Size(int(director.visibleSize().width), 480));

    // The overlay: the snapshot texture as a flipped sprite at the centre, and
    // separately the render texture's own sprite.
    for (bool ownSprite : {false, true}) {
        Scene* overlay = Scene::create();
        const Vec2 centre(director.visibleSize().width / 2, director.visibleSize().height / 2);
        if (ownSprite) {
            snapshot->setPosition(centre);
            overlay->addChild(snapshot);
        } else {
            Sprite* backdrop = Sprite::createWithTexture(snapshot->texture());
            backdrop->setFlippedY(true);
            backdrop->setPosition(centre);
            overlay->addChild(backdrop);
        }
        director.pushScene(overlay);
        Image shown;
        ASSERT_TRUE(director.captureFrame(shown));
        expectEdges(shown, ownSprite ? "the render texture's sprite" : "a flipped sprite of the texture");
        director.popScene();
    }
}

TEST_F(RenderTextureTest, RenderDrawsANodeWhereItStandsInTheWorld) {
    const int size = 8;
    RenderTexture* target = RenderTexture::create(size, size);
    Scene* scene = Scene::create();
    Node* group = Node::create();
    group->setPosition(4, 0);
    LayerColor* square = LayerColor::create(kTop, Size(4, 4));
    group->addChild(square);
    scene->addChild(group);

    target->clear({0, 0, 0, 255});
    target->render(square);  // drawn at (4, 0): its parent's offset applies
    // Show the 8-unit texture scaled to fill the screen's height (96 pixels):
    // each texel becomes a 12-pixel block.
    Scene* shown = Scene::create();
    target->setAnchorPoint({0, 0});
    target->setScale(480.0f / size);
    shown->addChild(target);
    Director::instance().runWithScene(shown);
    Image frame;
    ASSERT_TRUE(Director::instance().captureFrame(frame));
    const Color4 black{0, 0, 0, 255};
    EXPECT_EQ(frame.pixel(72, 90), kTop) << "lower right quarter of the texture";
    EXPECT_EQ(frame.pixel(24, 90), black) << "lower left quarter";
    EXPECT_EQ(frame.pixel(72, 30), black) << "upper right quarter";
}

}  // namespace
}  // namespace eng
