// Value: literal construction, typed getters with defaults, JSON both ways.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Value.h"

namespace eng {
namespace {

TEST(Value, GettersConvertNumbersOnlyAndOtherwiseGiveTheDefault) {
    const Value message = Value::Map{{"name", "shop"}, {"coins", 12}, {"ratio", 2.75},
                                     {"on", true}, {"tags", Value::List{"a", 3}}, {"none", nullptr}};
    EXPECT_EQ(message["name"].asString(), "shop");
    EXPECT_EQ(message["coins"].asInt(), 12);
    EXPECT_DOUBLE_EQ(message["coins"].asDouble(), 12.0);
    EXPECT_EQ(message["ratio"].asInt(), 2) << "doubles truncate";
    EXPECT_TRUE(message["on"].asBool());
    EXPECT_EQ(message["tags"][1].asInt(), 3);
    EXPECT_EQ(message["tags"].size(), 2u);

    // Wrong type, missing key, index out of range, or lookup in a non-container.
    EXPECT_EQ(message["name"].asInt(-1), -1);
    // A number is not turned into text: the getter gives the caller's default instead.
    EXPECT_EQ(message["coins"].asString("x"), "x");
    EXPECT_FALSE(message["on"].isNumber());
    EXPECT_EQ(message["missing"].asInt(7), 7);
    EXPECT_TRUE(message["tags"][5].isNull());
    // A lookup in a number gives a null value rather than failing, so lookups can be chained
    // without checking each step.
    EXPECT_TRUE(message["coins"]["deeper"].isNull());
    EXPECT_TRUE(message["none"].isNull());
    // A key that holds null is still present. isNull() is also true for a missing key, so
    // contains() is what tells them apart.
    EXPECT_TRUE(message.contains("none"));

    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max()) << "out-of-range doubles clamp";
    // 2 to the 40th does not fit an int, so asInt clamps it just as it clamps a large double,
    // while asInt64 returns it exactly.
    EXPECT_EQ(Value((long long)1 << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value((long long)1 << 40).asInt64(), (long long)1 << 40);
    EXPECT_EQ(Value(std::size_t(5)).asInt(), 5);
}

TEST(Value, JsonRoundTripKeepsTypesAndRejectsBadText) {
    Value built;
    built.set("z", Value::List{1, 2.5, "t\"q", false, nullptr}).set("a", Value::Map{{"k", -3}});
    const std::string json = built.toJson();
    // Keys come out in sorted order, not the order they were set: "z" was set first but "a" is
    // written first. That makes the text predictable enough to compare.
    EXPECT_EQ(json, R"({"a":{"k":-3},"z":[1,2.5,"t\"q",false,null]})");

    const auto parsed = Value::fromJson(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, built);
    // The number's form in the text decides its type: 1 comes back as an integer and 2.5 as a
    // double.
    EXPECT_TRUE((*parsed)["z"][0].isInt());
    EXPECT_TRUE((*parsed)["z"][1].isDouble());

    std::string error;
    // Text that stops in the middle of a list gives no value, and the optional error argument
    // receives a message.
    EXPECT_FALSE(Value::fromJson("{\"a\": [1, 2", &error));
    EXPECT_FALSE(error.empty());
    // JSON has no way to write infinity, so null takes its place and the output stays valid.
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).toJson(), "null");
}

}  // namespace
}  // namespace eng
