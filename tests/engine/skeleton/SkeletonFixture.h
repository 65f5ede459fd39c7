// Loads the hand-written skeleton fixture (hero.json + hero.atlas).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng::test {

// A failed read is recorded as a test failure but doesn't stop here, because gtest's ASSERT macros
// work only in void functions; the caller still gets a string.
inline std::string skeletonFixture(const std::string& name) {
    std::string bytes, error;
    EXPECT_TRUE(readWholeFile(std::string(FLAGRUN_TEST_DATA) + "/engine/skeleton/data/" + name, bytes, &error)) << error;
    return bytes;
}

inline std::shared_ptr<const Atlas> heroAtlas() {
    auto atlas = std::make_shared<Atlas>();
    std::string error;
    EXPECT_TRUE(readAtlas(skeletonFixture("hero.atlas"), "spine/hero.atlas", *atlas, error)) << error;
    return atlas;
}

// The returned pointer is null when the reader refuses the fixture, so a test checks it before
// use. `scale` goes to the reader, not to the atlas.
inline std::shared_ptr<const SkeletonData> heroData(float scale = 1) {
    std::string error;
    std::shared_ptr<const SkeletonData> data =
        readSkeletonJson(skeletonFixture("hero.json"), "spine/hero.json", heroAtlas(), scale, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

}  // namespace eng::test
