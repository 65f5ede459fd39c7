// Frame animation on a sprite: even frame times, loops, restoring the frame.
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "TickFixture.h"

using namespace eng;

namespace {

// Frames told apart by their x: 0, 10, 20, ...
Animation* stripOf(int frames, float delay, unsigned loops = 1) {
    std::vector<SpriteFrame*> list;
    // The frames have no texture, since the tests read back only the rectangle.
    for (int i = 0; i < frames; ++i) list.push_back(SpriteFrame::create(nullptr, Rect(10.0f * i, 0, 10, 10)));
    return Animation::create(list, delay, loops);
}

// Undoes the layout of stripOf(): a rectangle at x = 20 is frame 2.
int shownFrame(const Sprite* sprite) { return int(sprite->textureRect().origin.x / 10); }

}  // namespace

using AnimateTest = TickFixture;

// A frame lasts 6 ticks and a round 18, so 36 ticks hold two rounds. Comparing the frame at every
// tick would reveal a tick lost or doubled where one round meets the next.
TEST_F(AnimateTest, EveryFrameShowsForItsDelayAlsoWhenRepeatedForever) {
    Sprite* sprite = add(Sprite::create());
    sprite->runAction(RepeatForever::create(Animate::create(stripOf(3, 0.1f))));
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i) {
        ticks(1);
        shown.push_back(shownFrame(sprite));
    }
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round)
        for (int frame = 0; frame < 3; ++frame) expected.insert(expected.end(), 6, frame);
    EXPECT_EQ(shown, expected);
}

// Two frames of 0.05 s, looped twice, last 0.2 s or 12 ticks, 3 per frame. Tick 4 therefore shows
// frame 1, tick 7 frame 0 of the second loop, and the end keeps frame 1. The other sprite plays
// once, for 6 ticks, and has its old picture back by tick 7.
TEST_F(AnimateTest, LoopsAndThenKeepsTheLastFrameOrRestoresTheFirstPicture) {
    Sprite* keeps = add(Sprite::create());
    Animate* twice = Animate::create(stripOf(2, 0.05f, 2));
    EXPECT_FLOAT_EQ(twice->duration(), 0.2f);
    keeps->runAction(twice);

    Sprite* restores = add(Sprite::create());
    // Reads as frame 9, which the two-frame strip cannot produce, so seeing it again proves the
    // restore.
    restores->setTextureRect(Rect(90, 0, 10, 10));
    Animation* once = stripOf(2, 0.05f);
    once->setRestoreOriginalFrame(true);
    // Inside a sequence, which must stop the animation when its part ends.
    restores->runAction(Sequence::create(Animate::create(once), DelayTime::create(1)));

    ticks(4);
    EXPECT_EQ(shownFrame(keeps), 1);
    ticks(3);
    EXPECT_EQ(shownFrame(keeps), 0);
    EXPECT_EQ(shownFrame(restores), 9);
    ticks(5);
    EXPECT_EQ(keeps->runningActionCount(), 0u);
    EXPECT_EQ(shownFrame(keeps), 1);
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    Sprite* sprite = add(Sprite::create());
    sprite->runAction(Animate::create(stripOf(3, 0.1f))->reverse());
    ticks(1);
    EXPECT_EQ(shownFrame(sprite), 2);
    // Tick 18 is the last of the 0.3 s and must still show the strip's first frame.
    ticks(17);
    EXPECT_EQ(shownFrame(sprite), 0);
}

// A plain node has no picture to change, yet the action must accept it and take its usual 12
// ticks, so that whatever follows it keeps its timing.
TEST_F(AnimateTest, OnAPlainNodeItDoesNothingAndFinishes) {
    Node* node = addNode();
    node->runAction(Animate::create(stripOf(2, 0.1f)));
    ticks(12);
    EXPECT_EQ(node->runningActionCount(), 0u);
}
