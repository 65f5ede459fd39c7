// The animation and sprite-frame caches keep what they hold past the end of
// the frame it was made in, and a later entry under a name replaces the old.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {
namespace {

TEST(NamedCaches, KeepEntriesAcrossTheFrameAndReplaceByName) {
    AnimationCache& animations = AnimationCache::instance();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    animations.addAnimation(Animation::create(), "walk");
    frames.addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 0, 4, 4)), "coin");
    ReleasePool::current().drain();
    ASSERT_NE(animations.getAnimation("walk"), nullptr);
    ASSERT_NE(frames.getSpriteFrame("coin"), nullptr);
    EXPECT_EQ(animations.getAnimation("walk")->referenceCount(), 1u) << "held by the cache alone";

    Ptr<Animation> oldWalk = animations.getAnimation("walk");
    Animation* newWalk = Animation::create();
    animations.addAnimation(newWalk, "walk");
    SpriteFrame* newCoin = SpriteFrame::create(nullptr, Rect(4, 0, 4, 4));
    frames.addSpriteFrame(newCoin, "coin");
    ReleasePool::current().drain();
    EXPECT_EQ(animations.getAnimation("walk"), newWalk);
    EXPECT_EQ(oldWalk->referenceCount(), 1u) << "the cache let go of the replaced one";
    EXPECT_EQ(frames.getSpriteFrame("coin"), newCoin);

    animations.removeAnimation("walk");
    frames.removeSpriteFrame("coin");
    EXPECT_EQ(animations.getAnimation("walk"), nullptr);
    EXPECT_EQ(frames.getSpriteFrame("coin"), nullptr);
    EXPECT_EQ(frames.getSpriteFrame("never added"), nullptr);
}

}  // namespace
}  // namespace eng
