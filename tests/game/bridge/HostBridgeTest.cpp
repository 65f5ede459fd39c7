/*
 * Checks the text of messages to the host app and the way they are handed on. hostMessageJson()
 * builds the text from a name and a Value, and sendMessageWithParams() passes it to whichever
 * transport setHostTransport() installed last. The transports here are local objects installed by
 * address, so the tests take them out again before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/bridge/HostBridge.h"
#include "game/bridge/HostTransport.h"

namespace {

using eng::Value;

TEST(HostMessage, IsCompactWithNameFirstAndParamsAsJson) {
    // The whole string is compared, so key order and the absence of spaces are part of what is
    // checked.
    EXPECT_EQ(hostMessageJson("gamelayerInit", defaultHostParams()),
              R"({"calling_method_name":"gamelayerInit","calling_method_params":{"test_message":"Hello from your game!"}})");
}

TEST(HostMessage, ConvertsEveryKindAndDropsTheRest) {
    // The result has its keys in alphabetical order, whatever order they are written in here. A
    // null is left out of both the map and the list, so "n" vanishes and the list becomes
    // [1,"two"].
    Value params = Value::Map{{"b", true}, {"i", -7}, {"d", 1.5}, {"s", "x"},
                              {"l", Value::List{1, "two", nullptr}}, {"m", Value::Map{{"k", false}}},
                              {"n", nullptr}};
    EXPECT_EQ(hostMessageJson("m", params),
              R"({"calling_method_name":"m","calling_method_params":)"
              R"({"b":true,"d":1.5,"i":-7,"l":[1,"two"],"m":{"k":false},"s":"x"}})");
}

TEST(HostMessage, NullParamsLeaveThemOut) {
    // The params key is missing altogether; it is not sent as null or as an empty object.
    EXPECT_EQ(hostMessageJson("exit", Value()), R"({"calling_method_name":"exit"})");
}

TEST(HostMessage, EscapesNonAsciiAndDropsInvalidText) {
    // The bytes C3 A9 are the UTF-8 for U+00E9 and E2 82 AC for U+20AC, written as escapes with
    // capital hex digits. FF FE is not valid UTF-8, so that entry goes, key included.
    Value params = Value::Map{{"t", "caf\xc3\xa9 \xe2\x82\xac"}, {"bad", "\xff\xfe"}};
    EXPECT_EQ(hostMessageJson("x", params),
              R"({"calling_method_name":"x","calling_method_params":{"t":"caf\u00E9 \u20AC"}})");
}

TEST(HostBridge, SendsToTheTransportUnlessTheNameIsEmpty) {
    MemoryHostTransport memory;
    setHostTransport(&memory);
    // Of the three sends one arrives: this has no name, and the last finds no transport installed.
    sendMessageWithParams("", defaultHostParams());
    sendMessageWithParams("pauseInit", defaultHostParams());
    setHostTransport(nullptr);
    sendMessageWithParams("dropped", defaultHostParams());
    ASSERT_EQ(memory.messages().size(), 1u);
    EXPECT_EQ(memory.messages()[0], hostMessageJson("pauseInit", defaultHostParams()));
}

TEST(HostBridge, JsonLinesTransportAppendsOneLinePerMessage) {
    auto path = std::filesystem::temp_directory_path() /
                ("flagrun-hostlog-" + std::to_string(::getpid()) + ".jsonl");
    // The transport appends, so a file left under the same name would put extra lines before the
    // expected two.
    std::filesystem::remove(path);
    JsonLinesHostTransport log(path.string());
    setHostTransport(&log);
    sendMessageWithParams("success", defaultHostParams());
    sendMessageWithParams("retry", defaultHostParams());
    setHostTransport(nullptr);

    // The log object still exists here, so its lines must have reached the file without waiting
    // for its destructor.
    std::ifstream in(path);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(first, hostMessageJson("success", defaultHostParams()));
    EXPECT_EQ(second, hostMessageJson("retry", defaultHostParams()));
    std::filesystem::remove(path);
}

}  // namespace
