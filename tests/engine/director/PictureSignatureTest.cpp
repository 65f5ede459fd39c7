// A still screen is told from a moving one by its picture signature: what
// the scene would draw, to the whole screen pixel.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/director/PictureSignature.h"
#include "engine/platform/ScreenMetrics.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The signature must depend on the values in the scene and on the metrics, and asking for it twice
// must not alter it.
TEST(PictureSignature, ChangesWithWhatShowsNotWithMotionUnderAPixel) {
    const ScreenMetrics metrics(960, 540);  // 1.125 pixels per design unit
    Ptr<Scene> scene(Scene::create());
    LayerColor* box = LayerColor::create(Color4{200, 40, 40, 255}, Size{50, 30});
    box->setPosition(100, 100);
    scene->addChild(box);
    const std::uint64_t shown = pictureSignature(scene, metrics);
    EXPECT_EQ(pictureSignature(scene, metrics), shown) << "the same scene, the same signature";

    // From this start the step of 0.2 units stays within the same whole pixel. From another start
    // even so small a step could cross into the next one, so the position and the window size
    // belong together.
    box->setPosition(100.2f, 100);  // 0.225 px
    EXPECT_EQ(pictureSignature(scene, metrics), shown);

    struct Change {
        const char* what;
        void (*apply)(LayerColor*);
    };
    const Change changes[] = {
        {"moved a pixel", [](LayerColor* b) { b->setPosition(101, 100); }},
        {"coloured", [](LayerColor* b) { b->setColor(Color3{40, 200, 40}); }},
        {"faded", [](LayerColor* b) { b->setOpacity(128); }},
        {"grown", [](LayerColor* b) { b->setScale(1.5f); }},
        {"hidden", [](LayerColor* b) { b->setVisible(false); }},
    };
    // Each change gets a newly built scene, so no change can mask another. The ASSERT shows that
    // new objects with equal values give an equal signature; without it EXPECT_NE could pass
    // merely because the objects differ.
    for (const Change& change : changes) {
        LayerColor* other = LayerColor::create(Color4{200, 40, 40, 255}, Size{50, 30});
        other->setPosition(100, 100);
        Ptr<Scene> changed(Scene::create());
        changed->addChild(other);
        ASSERT_EQ(pictureSignature(changed, metrics), shown) << change.what;
        change.apply(other);
        EXPECT_NE(pictureSignature(changed, metrics), shown) << change.what;
    }
    // Both sides sign the same scene, so only the metrics can make them differ.
    EXPECT_NE(pictureSignature(scene, ScreenMetrics(1920, 1080)), pictureSignature(scene, metrics))
        << "a larger window shows more pixels";
}

}  // namespace
}  // namespace eng
