/*
 * Checks how sprite sheet property lists become frames: where each frame lies in the texture, how
 * large the untrimmed image was and where the trimmed part sits in it. The good cases read
 * fixtures through readSheet, in frame formats 0 to 3. The bad ones are mostly small lists put
 * together by sheetWith, and each must fail with an error that names both the sheet and the cause.
 */
#include "engine/scene/SpriteSheet.h"

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"

namespace eng {
namespace {

const std::string kDataDir = std::string(FLAGRUN_TEST_DATA) + "/engine/formats/data/";

// The asset path serves twice: joined to kDataDir it finds the file, and on its own it goes to the
// parser, so texture paths come out relative to the asset root. A failed read is reported, yet a
// sheet is still returned.
SpriteSheet readSheet(const std::string& assetPath) {
    std::string bytes, error;
    EXPECT_TRUE(readWholeFile(kDataDir + assetPath, bytes, &error)) << error;
    SpriteSheet sheet;
    EXPECT_TRUE(readSpriteSheet(bytes, assetPath, sheet, error)) << error;
    return sheet;
}

// The pointer refers into the sheet's own frames, so it holds only while that sheet lives and its
// frames aren't changed. The search compares names only, not aliases, and gives nullptr when none
// matches.
const SpriteSheetFrame* frameNamed(const SpriteSheet& sheet, const std::string& name) {
    for (const SpriteSheetFrame& frame : sheet.frames)
        if (frame.name == name) return &frame;
    return nullptr;
}

TEST(SpriteSheet, PlacesATrimmedFrameWhereItsSourceColorRectSays) {
    SpriteSheet sheet = readSheet("sheets/hero-f2.plist");
    EXPECT_EQ(sheet.format, 2);
    EXPECT_EQ(sheet.texturePath, "sheets/hero.png");
    EXPECT_EQ(sheet.textureSize, Size(256, 128));
    const SpriteSheetFrame* walk = frameNamed(sheet, "walk1.png");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->textureRect, Rect(130, 2, 30, 28));
    EXPECT_FALSE(walk->rotated);
    EXPECT_EQ(walk->sourceSize, Size(40, 36));
    // sourceColorRect {{6,3},{30,28}} in a 40 x 36 image: left edge 6, bottom edge 36 - (3 + 28) = 5 (y up).
    EXPECT_EQ(walk->trimmedOrigin(), Vec2(6, 5));

    // A rotated frame keeps its upright size in textureRect, so code that cuts it from the texture
    // must swap width and height.
    const SpriteSheetFrame* jump = frameNamed(sheet, "jump.png");
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->rotated);
    EXPECT_EQ(jump->textureRect, Rect(2, 2, 20, 40));  // the upright size, though it lies 40 wide
}

TEST(SpriteSheet, ReadsEveryFrameFormat) {
    SpriteSheet coins = readSheet("sheets/coins-f0.plist");  // CRLF, no metadata
    EXPECT_EQ(coins.format, 0);
    // Without metadata the format is taken as 0 and the texture is the sheet's own path with .png
    // for its extension.
    EXPECT_EQ(coins.texturePath, "sheets/coins-f0.png");
    ASSERT_EQ(coins.frames.size(), 1u);
    EXPECT_EQ(coins.frames[0].textureRect, Rect(4, 8, 10, 12));
    EXPECT_EQ(coins.frames[0].offset, Vec2(0.5f, -1));
    EXPECT_EQ(coins.frames[0].sourceSize, Size(11, 14));  // absolute value of a negative original size

    SpriteSheet items = readSheet("sheets/items-f1.plist");  // byte-order mark, folder in the name
    EXPECT_EQ(items.texturePath, "art/items.png");
    ASSERT_EQ(items.frames.size(), 1u);
    // The folder is part of the frame's name and must be kept for lookups.
    EXPECT_EQ(items.frames[0].name, "items/key.png");

    SpriteSheet boss = readSheet("sheets/boss-f3.plist");
    ASSERT_EQ(boss.frames.size(), 1u);
    const SpriteSheetFrame& hit = boss.frames[0];
    EXPECT_TRUE(hit.rotated);
    EXPECT_TRUE(boss.premultipliedAlpha);
    EXPECT_EQ(hit.textureRect, Rect(10, 20, 50, 60));
    EXPECT_EQ(hit.offset, Vec2(-2.5f, 3));
    EXPECT_EQ(hit.sourceSize, Size(64, 72));
    EXPECT_EQ(hit.aliases, std::vector<std::string>{"boss_hurt.png"});
    EXPECT_TRUE(hit.hasAnchor);
    EXPECT_EQ(hit.anchor, Vec2(0.5f, 0.25f));
    // The offset runs from the centre of the source image to the centre of the trimmed part. Half
    // the source, plus the offset, less half the trimmed size gives 4.5 across and 9 up.
    EXPECT_EQ(hit.trimmedOrigin(), Vec2(32 - 2.5f - 25, 36 + 3 - 30));
}

// Wraps the inside of a single frame named "f" and the metadata in a whole property list. By
// default the sheet is format 2 with a 64 x 64 texture, so a case need give only the part that is
// wrong.
std::string sheetWith(const std::string& frame, const std::string& metadata =
                          "<key>format</key><integer>2</integer><key>size</key><string>{64,64}</string>") {
    return "<plist><dict><key>frames</key><dict><key>f</key><dict>" + frame +
           "</dict></dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

TEST(SpriteSheet, RefusesBadSheetsWithAClearError) {
    // The arrays are never closed; the depth must be refused before the parser gets to the missing
    // end tags.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    // The rotated cases depend on the swap of width and height. The frame {{0,60},{8,2}} would fit
    // upright, ending at 62, but lying on its side it is 8 high and ends at 68, outside the 64.
    // The truncated sheet is cut at 60 bytes, inside the frame's first key.
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"binary", "bplist00\x01\x02", "binary property lists"},
        {"truncated", sheetWith("<key>frame</key><string>{{0,0},{8,8}}</string>").substr(0, 60), "line 1"},
        {"bad rectangle", sheetWith("<key>frame</key><string>{{0,0},{8}}</string>"), "frame \"f\": \"frame\" must be"},
        {"text for a number", sheetWith("<key>frame</key><string>{{0,0},{a,8}}</string>"), "must be"},
        {"rotated as a string", sheetWith("<key>frame</key><string>{{0,0},{8,8}}</string><key>rotated</key><string>yes</string>"),
         "\"rotated\" must be"},
        {"outside the texture", sheetWith("<key>frame</key><string>{{60,0},{8,8}}</string>"), "outside the 64 x 64 texture"},
        {"rotated outside the texture", sheetWith("<key>frame</key><string>{{0,60},{8,2}}</string><key>rotated</key><true/>"),
         "outside"},
        {"rotated beyond the largest texture",
         sheetWith("<key>frame</key><string>{{16000,0},{8,600}}</string><key>rotated</key><true/>",
                   "<key>format</key><integer>2</integer>"),
         "out of range"},
        {"negative rectangle", sheetWith("<key>frame</key><string>{{-4,0},{8,8}}</string>"), "out of range"},
        {"unknown format", sheetWith("", "<key>format</key><integer>7</integer>"), "format must be"},
        {"texture outside the root", sheetWith("", "<key>textureFileName</key><string>../../x.png</string>"),
         "leaves the asset root"},
        {"no frames", "<plist><dict/></plist>", "no \"frames\""},
        {"value without key", "<plist><dict><string>a</string></dict></plist>", "without a <key>"},
        {"deep nesting", "<plist>" + deep, "nested too deeply"},
        {"two roots", "<plist><dict/><dict/></plist>", "more than one value"},
        {"a frame name too long",
         "<plist><dict><key>frames</key><dict><key>" + std::string(2000, 'n') +
             "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict></dict></plist>",
         "name is longer than 1024 bytes"},
    };
    for (const auto& bad : cases) {
        SpriteSheet sheet;
        std::string error;
        EXPECT_FALSE(readSpriteSheet(bad.text, "sheets/bad.plist", sheet, error)) << bad.what;
        EXPECT_NE(error.find("sheets/bad.plist"), std::string::npos) << bad.what << ": " << error;
        // The cause is checked as well as the failure, so a case can't pass by being refused for
        // some other fault.
        EXPECT_NE(error.find(bad.expected), std::string::npos) << bad.what << ": " << error;
    }
}

}  // namespace
}  // namespace eng
