#include <gtest/gtest.h>

#include "game/level/HeroMotion.h"

namespace {

TEST(Camera, CentresOnTheHeroAndClampsAtTheMapEnds) {
    const eng::Size window(800, 480), map(3200, 480);
    struct Case { float heroX; float offsetX; };
    const Case cases[] = {
        {40, 0},          // near the left end the view stays at the start
        {400, 0},         // exactly half a window in: still the start
        {1000, -600},     // in the middle: hero centred
        {2800, -2400},    // exactly half a window from the right end
        {3190, -2400},    // beyond it the view stops at the map's right end
    };
    for (const Case& c : cases) {
        eng::Vec2 o = heroMotion::cameraOffset({c.heroX, 96}, window, map);
        EXPECT_FLOAT_EQ(o.x, c.offsetX) << c.heroX;
        EXPECT_FLOAT_EQ(o.y, 0) << "a map as tall as the window never moves vertically";
    }
}

TEST(Camera, TallMapsSlideInProportionToTheHerosHeight) {
    const eng::Size window(800, 480), map(3200, 960);
    for (float y : {0.f, 100.f, 480.f, 900.f}) {
        eng::Vec2 o = heroMotion::cameraOffset({1000, y}, window, map);
        EXPECT_FLOAT_EQ(o.y, -(960.f - 480.f) * y / 960.f) << y;
    }
}

TEST(Camera, MapNarrowerThanTheWindowIsPinnedByTheUpperLimit) {
    eng::Vec2 o = heroMotion::cameraOffset({100, 50}, {800, 480}, {600, 400});
    // cx = min(max(100, 400), 600 - 400) = 200; cy = min(max(50, 240), 160) = 160.
    EXPECT_FLOAT_EQ(o.x, 200);
    EXPECT_FLOAT_EQ(o.y, 80);
}

}  // namespace
