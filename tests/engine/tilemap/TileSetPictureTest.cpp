#include "engine/tilemap/TileSetPicture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TileSetPicture, EachTileGetsACellWhoseBorderRepeatsItsEdge) {
    // Two 2 x 2 tiles side by side, 1 px margin and 1 px spacing, on a 6 x 4
    // picture; the margin and spacing are magenta, the set's transparent colour.
    Image source(6, 4, Color4{255, 0, 255, 255});
    auto shade = [](int tile, int x, int y) {
        return Color4{static_cast<unsigned char>(tile * 100 + x * 10 + y), 0, 0, 255};
    };
    for (int tile = 0; tile < 2; ++tile)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) source.setPixel(1 + tile * 3 + x, 1 + y, shade(tile, x, y));
    TmxTileset tileset;
    tileset.tileWidth = tileset.tileHeight = 2;
    tileset.margin = tileset.spacing = 1;
    tileset.columns = 2;
    tileset.tileCount = 3;  // claims one more than the picture holds
    tileset.transparentColor = "ff00ff";
    source.setPixel(4, 1, Color4{255, 0, 255, 255});  // one keyed pixel inside tile 1: (0, 0)

    TileSetPicture picture(source, tileset, true);
    Rect rect;
    ASSERT_TRUE(picture.tileRect(1, rect));
    EXPECT_EQ(rect, Rect(5, 1, 2, 2));  // cells of 4 x 4, the tile 1 px in
    EXPECT_FALSE(picture.tileRect(2, rect));  // beyond the picture
    Rect turned;
    ASSERT_TRUE(picture.sidewaysRect(0, turned));  // the transposed copies, below
    EXPECT_EQ(turned, Rect(1, 5, 2, 2));
    Image image = picture.takeImage();
    ASSERT_EQ(image.width(), 8);   // two 4 px cells
    ASSERT_EQ(image.height(), 8);  // a row of them, and a row of turned ones
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(image.pixel(1 + x, 5 + y), shade(0, y, x)) << x << "," << y;
    for (int y = -1; y <= 2; ++y) {
        for (int x = -1; x <= 2; ++x) {
            int tx = std::clamp(x, 0, 1), ty = std::clamp(y, 0, 1);
            EXPECT_EQ(image.pixel(1 + x, 1 + y), shade(0, tx, ty)) << x << "," << y;
            Color4 expected = tx == 0 && ty == 0 ? Color4{0, 0, 0, 0} : shade(1, tx, ty);
            EXPECT_EQ(image.pixel(5 + x, 1 + y), expected) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace eng
