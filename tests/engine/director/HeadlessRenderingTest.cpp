// Headless drawing: what lands where on the picture (design units, y up).
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kBlack{0, 0, 0, 255};

// The picture's pixel under a design point.
Color4 pixelAt(const Image& image, Vec2 design) {
    // The conversion uses the metrics of the running director, so the image must come from the
    // current display. With 540 pixels for 480 units the scale is 1.125: design x 120 becomes
    // pixel 135, and height 60 lies 67.5 pixels above the bottom edge. The casts drop the
    // fraction, which picks the pixel that contains the point.
    Vec2 p = Director::instance().metrics().designToPixel(design);
    return image.pixel(int(p.x), int(p.y));
}

// Each test gets a freshly started headless director of 960 x 540 pixels and shuts it down
// afterwards. The director is one object for the whole process, so a test that skipped the
// shutdown would hand its scenes and renderer to the next one.
class HeadlessRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must work with no display at all.
        unsetenv("DISPLAY");
        // A driver name inherited from the shell would steer SDL's choice, so it has to go before
        // the director starts.
        unsetenv("SDL_VIDEODRIVER");
        director.start(DisplayOptions{DisplayMode::Headless, 960, 540});
        // Black then means "nothing was drawn here" in the checks below.
        director.setClearColor(kBlack);
    }
    void TearDown() override { director.shutdown(); }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and don't compile in a
    // function that returns an Image. After a failed capture the test therefore goes on with
    // whatever the image holds.
    Image capture() {
        Image image;
        std::string error;
        EXPECT_TRUE(director.captureFrame(image, &error)) << error;
        return image;
    }
    // A reference to the process-wide director, the same one pixelAt() asks for its metrics. The
    // fixture doesn't own it.
    Director& director = Director::instance();
};

TEST_F(HeadlessRenderingTest, ASpriteIsDrawnWhereItStandsWithYUp) {
    // The design height stays 480 and the width follows the display's shape: 480 * 960 / 540 is
    // about 853.3 units.
    EXPECT_EQ(director.visibleSize(), Size(480.0f * 960 / 540, 480));
    Scene* scene = Scene::create();
    auto* sprite = Sprite::createWithTexture(Texture::createFromImage(Image(40, 20, kRed)));
    // With the anchor in the corner, the position is the sprite's bottom-left point and the
    // covered range follows directly from its size.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 50);  // covers x 100..140, y 50..70
    scene->addChild(sprite);
    director.runWithScene(scene);
    director.step(1);

    Image frame = capture();
    ASSERT_EQ(frame.width(), 960);
    ASSERT_EQ(frame.height(), 540);
    EXPECT_EQ(pixelAt(frame, {120, 60}), kRed);
    // The outside points lie 5 units from an edge, about 5.6 pixels, so rounding at the border
    // can't decide the result.
    EXPECT_EQ(pixelAt(frame, {120, 75}), kBlack);   // just above
    EXPECT_EQ(pixelAt(frame, {120, 45}), kBlack);   // just below
    EXPECT_EQ(pixelAt(frame, {95, 60}), kBlack);    // just left
    // Bottom of the screen is the bottom of the picture.
    EXPECT_EQ(frame.pixel(135, 540 - 60), kRed);
}

TEST_F(HeadlessRenderingTest, EachRunOfOneTextureIsOneDrawCall) {
    Texture* a = Texture::createFromImage(Image(8, 8, kRed));
    Texture* b = Texture::createFromImage(Image(8, 8, kBlue));
    Scene* scene = Scene::create();
    // The second run of a must not join the first one: merging them would give two calls but draw
    // the last sprite before the b sprites, changing what covers what.
    for (Texture* texture : {a, a, a, b, b, a}) scene->addChild(Sprite::createWithTexture(texture));
    director.runWithScene(scene);
    director.step(1);
    EXPECT_EQ(director.renderer()->drawCallCount(), 3) << "a a a | b b | a";
    // Six sprites of two triangles each; batching lowers the number of calls, not the amount of
    // geometry.
    EXPECT_EQ(director.renderer()->triangleCount(), 12);
}

TEST_F(HeadlessRenderingTest, AScreenshotSavesThePixelsOfTheFrame) {
    Scene* scene = Scene::create();
    // The layer covers x 0..100 over the full design height, so the points at x 50 and x 150 below
    // fall on either side of its right edge.
    scene->addChild(LayerColor::create(kBlue, Size(100, 480)));
    director.runWithScene(scene);
    director.step(1);
    // The process id keeps test runs that share a temp directory from overwriting each other's
    // picture.
    std::string path = ::testing::TempDir() + "/director-shot-" + std::to_string(::getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(director.saveScreenshot(path, &error)) << error;
    Image saved;
    ASSERT_TRUE(saved.loadFile(path, &error)) << error;
    // The pixels are in memory by now, so the file can go before the checks.
    std::filesystem::remove(path);
    EXPECT_EQ(saved.width(), 960);
    EXPECT_EQ(pixelAt(saved, {50, 240}), kBlue);
    EXPECT_EQ(pixelAt(saved, {150, 240}), kBlack);
}

TEST_F(HeadlessRenderingTest, CrossFadeBlendsTheOldSceneOverTheNew) {
    Scene* red = Scene::create();
    red->addChild(LayerColor::create(kRed));
    Scene* blue = Scene::create();
    blue->addChild(LayerColor::create(kBlue));
    director.runWithScene(red);
    director.replaceScene(TransitionCrossFade::create(0.5f, blue));
    // At 60 ticks a second, 0.5 s is 30 ticks. After 15 of them each scene should count for half:
    // 255 / 2 is 127.5 in both red and blue, and the tolerance of 3 leaves room for rounding in
    // the blend.
    director.step(15);  // half of 30 ticks
    Color4 middle = pixelAt(capture(), {400, 240});
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    EXPECT_EQ(middle.g, 0);
    // The remaining 15 ticks finish the fade, so no red may be left: this check is exact.
    director.step(15);
    EXPECT_EQ(pixelAt(capture(), {400, 240}), kBlue);
}

TEST_F(HeadlessRenderingTest, RenderTargetsHoldTheViewUprightOrFlipped) {
    Renderer& renderer = *director.renderer();
    // Red fills the top half of a 0..10 x 0..10 view.
    const Vertex quad[6] = {{{0, 5}, kRed, {}}, {{10, 5}, kRed, {}}, {{10, 10}, kRed, {}},
                            {{0, 5}, kRed, {}}, {{10, 10}, kRed, {}}, {{0, 10}, kRed, {}}};
    // The target is 10 x 10 pixels for a 10 x 10 view, one unit per pixel. Upright, red at y 5..10
    // fills rows 0..4; flipped, it fills rows 5..9. Rows 1 and 8 are sampled because they keep
    // clear of the border between the halves.
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        Ptr<Texture> target = Texture::createRenderTarget(10, 10);
        const Color4 clear = kBlack;
        // A negative height turns the view over: it starts at y 10 and runs down to 0.
        renderer.pushRenderTarget(target, flipped ? Rect(0, 10, 10, -10) : Rect(0, 0, 10, 10), &clear);
        // Without a texture the triangles show their plain vertex colours.
        renderer.drawTriangles(nullptr, quad, 6);
        Image pixels;
        // The pixels must be read before the pop, while the target is still the one being drawn
        // to.
        ASSERT_TRUE(renderer.readPixels(pixels));
        renderer.popRenderTarget();
        EXPECT_EQ(pixels.pixel(5, 1), flipped ? kBlack : kRed);  // row 1 from the top
        EXPECT_EQ(pixels.pixel(5, 8), flipped ? kRed : kBlack);
    }
}

TEST_F(HeadlessRenderingTest, ClipsKeepDrawingInsideTheirRectangle) {
    Renderer& renderer = *director.renderer();
    // The quad covers far more than either clip, so what stays black was cut off by a clip and not
    // merely missed by the drawing.
    const Vertex quad[6] = {{{0, 0}, kRed, {}}, {{800, 0}, kRed, {}}, {{800, 480}, kRed, {}},
                            {{0, 0}, kRed, {}}, {{800, 480}, kRed, {}}, {{0, 480}, kRed, {}}};
    renderer.beginFrame(kBlack);
    renderer.pushClip(Rect(100, 100, 200, 100));
    renderer.pushClip(Rect(0, 0, 150, 480));  // nested: x 100..150, y 100..200
    renderer.drawTriangles(nullptr, quad, 6);
    // Each push needs its own pop, here both before the frame ends.
    renderer.popClip();
    renderer.popClip();
    renderer.endFrame(false);
    Image frame;
    ASSERT_TRUE(renderer.readPixels(frame));
    EXPECT_EQ(pixelAt(frame, {125, 150}), kRed);
    // This point is inside the outer clip only and the next one inside the inner clip only. Both
    // stay black just when the nested clip is the overlap of the two, rather than a replacement
    // for the first.
    EXPECT_EQ(pixelAt(frame, {175, 150}), kBlack);
    EXPECT_EQ(pixelAt(frame, {125, 250}), kBlack);
}

TEST_F(HeadlessRenderingTest, ATextureOutlivesItsRendererAndDrawsWithTheNextOne) {
    // The Ptr keeps the texture alive across the shutdown, while show() builds a new scene and
    // sprite on each call.
    Ptr<Texture> texture = Texture::createFromImage(Image(8, 8, kRed));
    auto show = [&] {
        Scene* scene = Scene::create();
        auto* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(200, 200);
        scene->addChild(sprite);
        director.runWithScene(scene);
        director.step(1);
        EXPECT_EQ(pixelAt(capture(), {200, 200}), kRed);
    };
    show();
    // SDL destroys a renderer's textures along with it, so the second show() can only draw red if
    // the picture reaches the new renderer too. The new display also has another size, which
    // pixelAt() follows through the metrics.
    director.shutdown();
    director.start(DisplayOptions{DisplayMode::Headless, 400, 400});
    director.setClearColor(kBlack);
    show();
}

TEST_F(HeadlessRenderingTest, DrawingPutsBackTheSdlStateItFound) {
    // The cast isn't checked at run time; it relies on the headless mode using the SDL renderer.
    auto& renderer = static_cast<SdlRenderer&>(*director.renderer());
    SDL_Renderer* sdl = renderer.sdlRenderer();
    // Unusual values are set before any drawing, so that a default or a setting left behind by the
    // engine can't pass for them by chance.
    SDL_SetRenderDrawColor(sdl, 1, 2, 3, 4);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_MOD);
    SDL_Rect clip{5, 6, 7, 8};
    SDL_RenderSetClipRect(sdl, &clip);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kRed));
    director.runWithScene(scene);
    director.replaceScene(TransitionCrossFade::create(0.5f, Scene::create()));  // render targets too
    // Two ticks out of 30 leave the cross-fade in full swing.
    director.step(2);
    // A bare frame with one clip adds the clip path, which has to bring back the caller's
    // rectangle and not just switch clipping off.
    renderer.beginFrame(kBlack);
    renderer.pushClip(Rect(0, 0, 10, 10));
    renderer.popClip();
    renderer.endFrame(false);

    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{1, 2, 3, 4}));
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(sdl, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_MOD);
    SDL_Rect now;
    SDL_RenderGetClipRect(sdl, &now);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(sdl));
    EXPECT_TRUE(SDL_RectEquals(&now, &clip));
    // A null target is SDL's default one, so each target pushed during the fade has been popped
    // again.
    EXPECT_EQ(SDL_GetRenderTarget(sdl), nullptr);
}

// Stands outside the fixture because it starts the director in another mode, and so has to shut it
// down itself. Scenes still run and the design size is still known; only asking for a picture
// fails, with an error that names the mode.
TEST(NoDrawRendering, DrawsNothingAndSaysSoWhenAskedForAPicture) {
    Director& director = Director::instance();
    director.start(DisplayOptions{DisplayMode::NoDraw, 960, 540});
    director.runWithScene(Scene::create());
    director.step(3);
    Image frame;
    std::string error;
    EXPECT_FALSE(director.captureFrame(frame, &error));
    EXPECT_NE(error.find("no-draw"), std::string::npos);
    EXPECT_EQ(director.visibleSize().height, 480);
    director.shutdown();
}

}  // namespace
}  // namespace eng
