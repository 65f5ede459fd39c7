/*
 * Runs checkPicture over a table of picture names and needed sizes, against a temporary asset root
 * with one good PNG and one file that is not an image. Each row gives a piece of the message it
 * expects, and an empty text stands for success.
 */
#include "engine/scene/PictureCheck.h"

#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Image.h"

namespace eng {
namespace {

TEST(PictureCheck, APictureMustExistDecodeAndHoldEveryRectangle) {
    testing::TempDir root;
    std::string error;
    ASSERT_TRUE(Image(40, 20).savePng(root / "tiles.png", &error)) << error;
    root.write("broken.png", "not a picture");
    FileSystem::instance().setAssetRoot(root.path());
    const struct {
        const char* picture;
        int needWidth, needHeight;
        const char* expected;  // empty: passes
    } cases[] = {
        {"tiles.png", 40, 20, ""},
        {"tiles.png", 10, 5, ""},
        {"missing.png", 1, 1, "map.tmx: line 4: picture missing.png does not exist"},
        {"broken.png", 1, 1, "map.tmx: line 4: picture broken.png does not decode"},
        {"tiles.png", 41, 20, "map.tmx: line 4: picture tiles.png is 40 x 20 px, smaller than the 41 x 20 px"},
        {"tiles.png", 40, 21, "smaller than the 40 x 21 px its rectangles need"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that a message left by the row before cannot satisfy this one.
        error.clear();
        bool ok = checkPicture(c.picture, c.needWidth, c.needHeight, "map.tmx: line 4", error);
        EXPECT_EQ(ok, std::string(c.expected).empty()) << c.picture << " " << c.needWidth << ": " << error;
        // Only part of the message has to match. An empty text is found in any string, so for
        // passing rows this line proves nothing and the return value above decides.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
