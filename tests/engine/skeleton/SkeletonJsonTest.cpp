/*
 * Checks the skeleton reader from both sides: the intact hero fixture must give the expected
 * bones, slots, skins and animations, and damaged text must give a null result with a useful
 * message. The damaged inputs are mostly the fixture with one fragment swapped, so each such case
 * breaks a single rule while the rest stays valid. Nothing is shared between the tests; each loads
 * the fixture afresh.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"

namespace eng {
namespace {

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimations) {
    std::shared_ptr<const SkeletonData> data = test::heroData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->version, "4.1.24");
    EXPECT_EQ(data->bones.size(), 12u);
    EXPECT_EQ(data->bones[5].inherit, BoneInherit::OnlyTranslation);
    EXPECT_EQ(data->slots[1].blend, SlotBlend::Additive);
    EXPECT_EQ(data->skins[0]->name, "default");  // listed second in the file
    // The first argument is a slot index, not a name: 1 is the gem, 2 the cape and 3 the flag.
    const Attachment* cape = data->defaultSkin()->find(2, "cape");
    ASSERT_NE(cape, nullptr);
    EXPECT_TRUE(cape->weighted);
    EXPECT_FALSE(data->defaultSkin()->find(3, "flag")->weighted);
    // The alpha byte is scaled to 0 .. 1: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(data->defaultSkin()->find(1, "gem")->color.a, 128 / 255.f, 1e-6);
    ASSERT_NE(data->findAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->duration, 2);
    EXPECT_FLOAT_EQ(data->findAnimation("bez")->duration, 1);
}

// The fixture with one piece of text replaced.
std::string heroWith(const std::string& from, const std::string& to) {
    std::string text = test::skeletonFixture("hero.json");
    // Only the first match is replaced, so `from` needs enough context to be the intended one; the
    // "unknown parent" case includes the x value for that.
    std::size_t at = text.find(from);
    // Names the fragment that the fixture lacks before `replace` throws std::out_of_range for
    // npos.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(SkeletonJson, RefusesBadFilesWithAClearError) {
    const std::string text = test::skeletonFixture("hero.json");
    // Edits must leave the text well-formed unless bad syntax is the point. "old skins object",
    // for example, puts an object under "skins" and hands the original array to a new key "no", so
    // the reader gets as far as judging the type.
    const struct {
        const char* what;
        std::string json;
        // A fragment of the message, not all of it, so wording around it may change.
        const char* expected;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2), "line"},
        {"older version", heroWith("\"4.1.24\"", "\"3.8.99\""), "version 3.8.99 is not supported"},
        {"newer version", heroWith("\"4.1.24\"", "\"4.2.08\""), "version 4.2.08 is not supported"},
        {"no version", heroWith("\"spine\": \"4.1.24\",", ""), "no editor version"},
        {"unknown parent", heroWith("\"parent\": \"arm\", \"x\": 20", "\"parent\": \"leg\", \"x\": 20"),
         "bone \"hand\": parent \"leg\" is not an earlier bone"},
        {"unknown inherit", heroWith("\"transform\": \"noScale\"", "\"transform\": \"sideways\""), "unknown transform"},
        {"slot on no bone", heroWith("\"bone\": \"hand\"", "\"bone\": \"leg\""), "slot \"gem\": bone \"leg\""},
        {"bone index out of range", heroWith("1, 2, 0, 5, 1 ]", "1, 12, 0, 5, 1 ]"), "bone index out of range"},
        {"negative bone count", heroWith("[ 1, 0, 0, 0, 1,", "[ -1, 0, 0, 0, 1,"), "bad bone count"},
        {"short weights", heroWith("1, 2, 0, 5, 1 ]", "1, 2, 0, 5 ]"), "end early"},
        {"triangle out of range", heroWith("\"triangles\": [ 0, 1, 2 ],\n", "\"triangles\": [ 0, 1, 7 ],\n"),
         "triangle index out of range"},
        {"missing region", heroWith("\"path\": \"gem_gold\"", "\"path\": \"gem_silver\""),
         "region \"gem_silver\" is not in the atlas"},
        {"keys out of order", heroWith("{ \"time\": 1, \"value\": 90 }", "{ \"time\": -1, \"value\": 90 }"),
         "negative key time"},
        {"bad curve", heroWith("\"curve\": \"stepped\"", "\"curve\": [ 1, 2 ]"), "curve must be"},
        {"bad colour", heroWith("\"ff000080\"", "\"red\""), "must be RRGGBBAA"},
        {"draw order collision", heroWith("\"offset\": 2", "\"offset\": 9"), "out of range or collides"},
        {"huge number", heroWith("\"x\": 10, \"rotation\": 90", "\"x\": 1e300, \"rotation\": 90"), "out of range"},
        {"old skins object", heroWith("\"skins\": [", "\"skins\": {\"x\": 1}, \"no\": ["), "must be an array"},
        {"deep nesting", std::string(100000, '['), "line 1"},
        {"empty", "", "line 1"},
        {"overlong name", heroWith("\"bez\": {", "\"" + std::string(2000, 'b') + "\": {"),
         "name is longer than 1024 bytes"},
    };
    // Three things are required of each refusal: no data, the file's name in the message, and the
    // specific cause. The atlas is intact throughout, so the JSON alone is to blame.
    for (const auto& bad : cases) {
        std::string error;
        EXPECT_EQ(readSkeletonJson(bad.json, "spine/bad.json", test::heroAtlas(), 1, error), nullptr) << bad.what;
        EXPECT_NE(error.find("spine/bad.json"), std::string::npos) << bad.what << ": " << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << bad.what << ": " << error;
    }
}

}  // namespace
}  // namespace eng
