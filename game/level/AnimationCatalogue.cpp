/*
 * Maps an animation id to plain data: the pictures, rectangles and delay from which
 * AnimationManager builds the engine's animation. One switch holds the whole catalogue and leans
 * on three helpers: strip() for evenly spaced frames, listed() for hand-picked or repeated
 * positions, and cuts() for frames that differ in size or picture. Nothing is loaded or cached
 * here, so each call builds a fresh recipe.
 */
#include "game/level/AnimationCatalogue.h"

#include <initializer_list>

namespace {

// `count` frames of w x h at y, starting at x0 and stepping by `step`
// (negative steps play a strip right to left).
AnimationRecipe strip(const char* picture, int count, float w, float h, float x0, float step,
                      float delay, float y = 0) {
    AnimationRecipe r{{}, delay};
    // Frame i starts at x0 + step * i, so the last one starts at x0 + step * (count - 1). Nothing
    // checks this against the picture's width; a changed count or step has to fit the artwork.
    for (int i = 0; i < count; ++i) r.frames.push_back({picture, {x0 + step * i, y, w, h}});
    return r;
}

// Frames of w x h at the listed x positions (a position listed twice holds
// its frame for two delays).
AnimationRecipe listed(const char* picture, float w, float h, std::initializer_list<float> xs,
                       float delay) {
    AnimationRecipe r{{}, delay};
    // Each frame is cut from the top row (y = 0), in the order given, and repeats are kept.
    for (float x : xs) r.frames.push_back({picture, {x, 0, w, h}});
    return r;
}

// Each frame brings its own picture and rectangle, for animations that neither strip() nor
// listed() can describe.
AnimationRecipe cuts(std::initializer_list<AnimationFrameCut> frames, float delay) {
    return {std::vector<AnimationFrameCut>(frames), delay};
}

}  // namespace

// The parameter is a plain int, so a number outside the enum can be passed and ends in the default
// case.
std::optional<AnimationRecipe> animationRecipe(int id) {
    switch (id) {
    case aniBaichui: return strip("baichui.png", 14, 65, 63, 0, 65, 0.02f);
    // Plays right to left through the picture: x = 126, 84, 42, 0. The matching right walk runs
    // from 0 up to 126.
    case aniWalkLeft: return strip("walkLeft.png", 4, 42, 75, 126, -42, 0.08f);
    case aniWalkRight: return strip("walkRight.png", 4, 42, 75, 0, 42, 0.08f);
    case aniSmallWalkLeft: return strip("smallWalkLeft.png", 4, 42, 75, 126, -42, 0.08f);
    case aniSmallWalkRight: return strip("smallWalkRight.png", 4, 42, 75, 0, 42, 0.08f);
    case aniWalkLeftFire: return strip("WalkLeft_fire.png", 4, 42, 75, 126, -42, 0.08f);
    case aniWalkRightFire: return strip("WalkRight_fire.png", 4, 42, 75, 0, 42, 0.08f);
    // Eight pictures, each listed twice, last 0.2 s apiece, or 1.6 s a round. aniCoin runs through
    // the same eight rectangles in 0.8 s.
    case aniCoinBlink:
        return listed("Coins.png", 40, 40,
                      {0, 0, 40, 40, 80, 80, 120, 120, 160, 160, 200, 200, 240, 240, 280, 280}, 0.1f);
    case aniMushroom: return listed("Mushroom0.png", 28, 28, {0, 28}, 0.3f);
    case aniWalkLeftStill: return listed("walk_Left.png", 40, 40, {0}, 0.3f);
    case aniFlower: return strip("flower0.png", 4, 50, 80, 0, 50, 0.3f);
    // The left walk of a tortoise comes first in its picture and the right walk straight after it.
    // Here five frames of 42 px put the right walk at x = 210. Frame sizes repeat those in the
    // tortoise kinds table, so a change to one needs the same change in the other.
    case aniTortoise0Left: return strip("tortoise0.png", 5, 42, 40, 0, 42, 0.1f);
    case aniTortoise0Right: return strip("tortoise0.png", 5, 42, 40, 210, 42, 0.1f);
    case aniTortoise1Left: return strip("tortoise1.png", 5, 35, 40, 0, 35, 0.1f);
    case aniTortoise1Right: return strip("tortoise1.png", 5, 35, 40, 175, 35, 0.1f);
    case aniTortoise2Left: return strip("tortoise2.png", 8, 31, 35, 0, 31, 0.1f);
    case aniTortoise2Right: return strip("tortoise2.png", 8, 31, 35, 248, 31, 0.1f);
    case aniTortoise3Left: return strip("tortoise3.png", 6, 35, 35, 0, 35, 0.3f);
    case aniTortoise3Right: return strip("tortoise3.png", 6, 35, 35, 210, 35, 0.3f);
    case aniTortoise4Left: return strip("tortoise4.png", 7, 56, 50, 0, 56, 0.08f);
    case aniTortoise4Right: return strip("tortoise4.png", 7, 56, 50, 392, 56, 0.08f);
    case aniTortoise5Left: return strip("tortoise5.png", 6, 44, 32, 0, 44, 0.3f);
    case aniTortoise5Right: return strip("tortoise5.png", 6, 44, 32, 264, 44, 0.3f);
    case aniTortoise6Left: return strip("tortoise6.png", 6, 47, 30, 0, 47, 0.3f);
    case aniTortoise6Right: return strip("tortoise6.png", 6, 47, 30, 282, 47, 0.3f);
    case aniTortoise7Left: return strip("tortoise7.png", 6, 45, 22, 0, 45, 0.3f);
    case aniTortoise7Right: return strip("tortoise7.png", 6, 45, 22, 270, 45, 0.3f);
    // Three frames a side at 67 px, so the right walk begins at x = 3 * 67 = 201.
    case aniTortoise8Left: return listed("tortoise8.png", 67, 35, {0, 67, 134}, 0.3f);
    case aniTortoise8Right: return listed("tortoise8.png", 67, 35, {201, 268, 335}, 0.3f);
    case aniFly0: return strip("fly0.png", 6, 52, 28, 0, 52, 0.3f);
    case aniFly1: return strip("fly1.png", 4, 52, 40, 0, 52, 0.3f);
    case aniFly2: return listed("fly2.png", 49, 35, {0, 49}, 0.3f);
    case aniFireball: return strip("fireRight.png", 8, 29, 29, 0, 29, 0.01f);
    // The spark frames are 10 px high and sit 3 px below the picture's top, hence the last
    // argument.
    case aniFireSpark: return strip("fireRight1.png", 8, 10, 10, 0, 10, 0.01f, 3);
    // The ending carries on in the spark's picture: its first cut at x = 80 comes right after the
    // eight 10 px spark frames. Its frames grow from 10 x 10 to 16 x 16, so they cannot be a
    // strip.
    case aniFireSparkEnd:
        return cuts({{"fireRight1.png", {80, 3, 10, 10}},
                     {"fireRight1.png", {90, 0, 14, 16}},
                     {"fireRight1.png", {105, 0, 16, 16}}},
                    0.01f);
    case aniFireActionRight: return listed("fireActionR.png", 42, 75, {0, 42}, 0.08f);
    // The left picture is played from its second frame back to its first, the reverse of the right
    // one.
    case aniFireActionLeft: return listed("fireActionL.png", 42, 75, {42, 0}, 0.08f);
    case aniFlyFishRight: return strip("flyFishRight.png", 6, 56, 45, 0, 56, 0.06f);
    case aniFlyFishLeft: return listed("flyFishLeft.png", 16, 16, {64, 80}, 0.05f);
    case aniArrowBroken: return listed("arrowBroken.png", 16, 16, {0, 16, 32}, 0.05f);
    // The death poses are a single frame listed twice, which holds it for 0.2 s.
    case aniSmallDie: return listed("small_die.png", 42, 75, {0, 0}, 0.1f);
    case aniNormalDie: return listed("normal_die.png", 42, 75, {0, 0}, 0.1f);
    case aniFireDie: return listed("fire_die.png", 42, 75, {0, 0}, 0.1f);
    case aniBirdDie: return listed("birddie.png", 36, 44, {0, 0}, 0.1f);
    // Left frames play backwards from x = 234 to 0; the right ones play forwards from 312, the
    // first position after the four left frames.
    case aniBossLeft: return strip("boss.png", 4, 78, 75, 234, -78, 0.2f);
    case aniBossRight: return strip("boss.png", 4, 78, 75, 312, 78, 0.2f);
    case aniBossBullet: return listed("bossBullet.png", 72, 24, {0, 72}, 0.1f);
    // Uses the third and fourth 72 px frames, last one first, where aniBossBullet uses the first
    // two in order.
    case aniBossBulletBack: return listed("bossBullet.png", 72, 24, {216, 144}, 0.1f);
    // Each frame is a whole picture of its own with its own height, which is why the picture is
    // named per cut.
    case aniBatteryBoom:
        return cuts({{"batteryBoom1.png", {0, 0, 32, 27}},
                     {"batteryBoom2.png", {0, 0, 32, 18}},
                     {"batteryBoom3.png", {0, 0, 32, 20}}},
                    0.1f);
    case aniLighting: return listed("lighting.png", 16, 32, {0, 16}, 0.1f);
    // Runs from x = 162 down to 0, exactly the reverse of aniLightingForth; either takes 0.2 s.
    case aniLightingBack: return strip("lighting.png", 10, 18, 32, 162, -18, 0.02f);
    case aniLightingForth: return strip("lighting.png", 10, 18, 32, 0, 18, 0.02f);
    // Seven positions held for two delays each make a 1.4 s round. The cuts are 24 x 34 here,
    // against 18 x 32 in the two quick versions of the same picture.
    case aniLightingSlow:
        return listed("lighting.png", 24, 34,
                      {0, 0, 24, 24, 48, 48, 72, 72, 96, 96, 120, 120, 144, 144}, 0.1f);
    case aniArrowActionLeft: return strip("arrowActionL.png", 6, 25, 32, 125, -25, 0.02f);
    case aniArrowActionRight: return listed("arrowActionR.png", 42, 75, {0, 42}, 0.08f);
    case aniBatteryBullet: return listed("batteryBullet.png", 55, 32, {0, 55}, 0.8f);
    case aniWudiLeft: return strip("enemyWUDI.png", 7, 60, 50, 0, 60, 0.3f);
    // Starts at 7 * 60 = 420, after the seven left frames.
    case aniWudiRight: return strip("enemyWUDI.png", 7, 60, 50, 420, 60, 0.3f);
    case aniFish0: return strip("fish0.png", 8, 46, 80, 0, 46, 0.1f);
    case aniFish0Alt: return strip("fish0.png", 8, 46, 80, 368, 46, 0.1f);
    case aniFish1: return strip("fish1.png", 8, 38, 86, 0, 38, 0.1f);
    case aniFish1Alt: return strip("fish1.png", 8, 38, 86, 304, 38, 0.1f);
    case aniFish2: return strip("fish2.png", 8, 32, 64, 0, 32, 0.1f);
    case aniFish2Alt: return strip("fish2.png", 8, 32, 64, 0, 32, 0.1f);
    case aniCoin: return strip("Coins.png", 8, 40, 40, 0, 40, 0.1f);
    // An id without a case has no recipe, and createAnimationByAnimationType passes that on as
    // null. A new enum value needs a case here as well.
    default: return std::nullopt;
    }
}
