/*
 * Compares formatTraceLine's output with exact JSON text, so field order, number form and escaping
 * are all fixed.
 */
#include <gtest/gtest.h>

#include "game/app/TraceWriter.h"

namespace {

TEST(TraceLine, LevelFramesCarryEveryFieldInShortestForm) {
    // Fields left unset must still appear: counts as -1, dialog and focus as null.
    TraceSample s{12, "CCGameLayer", LevelTraceSample{}};
    LevelTraceSample& l = *s.level;
    l.x = 100.5f;
    l.y = 96;
    // Written as 3.04, the shortest text for this float.
    l.vx = 3.04f;
    l.vy = -0.4f;
    l.state = 1;
    l.body = 1;
    l.face = 1;
    l.inAir = true;
    l.jumps = 1;
    l.coins = 7;
    l.time = 299;
    l.dead = true;
    EXPECT_EQ(formatTraceLine(s),
              "{\"frame\":12,\"scene\":\"CCGameLayer\",\"x\":100.5,\"y\":96,\"vx\":3.04,"
              "\"vy\":-0.4,\"state\":1,\"body\":1,\"face\":1,\"inAir\":true,\"jumps\":1,"
              "\"coins\":7,\"time\":299,\"passed\":false,\"dead\":true,\"enemies\":-1,\"bullets\":-1,"
              "\"boss\":-1,\"lives\":-1,\"runLives\":-1,\"keys\":-1,\"dialog\":null,\"focus\":null}");
}

TEST(TraceLine, OtherScenesCarryFrameAndEscapedName) {
    TraceSample s{3, "a\"b\\c\n", std::nullopt};
    s.extra.lives = 4;
    s.extra.dialog = "Pause\"";
    s.extra.focus = "yes";
    EXPECT_EQ(formatTraceLine(s),
              "{\"frame\":3,\"scene\":\"a\\\"b\\\\c\\u000a\",\"enemies\":-1,\"bullets\":-1,\"boss\":-1,"
              "\"lives\":4,\"runLives\":-1,\"keys\":-1,\"dialog\":\"Pause\\\"\",\"focus\":\"yes\"}");
}

}  // namespace
