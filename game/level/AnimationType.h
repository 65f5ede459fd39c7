// Ids of the game's frame animations. An animation is cached under its id
// written in decimal ("7" for aniCoinBlink).
#pragma once

// Numbers the animations without gaps from 0 to 64, which lets the launch step build them in a
// plain counting loop. The explicit values pin the start of each group, and the names between them
// count up from there. Adding a name inside a group can therefore collide with the next pinned
// value, and it shifts the ids, which are also the cache keys.
enum AnimationType {
    aniBaichui = 0,
    aniWalkLeft, aniWalkRight, aniSmallWalkLeft, aniSmallWalkRight,
    aniWalkLeftFire, aniWalkRightFire,
    aniCoinBlink = 7,
    aniMushroom, aniWalkLeftStill, aniFlower,
    aniTortoise0Left = 11, aniTortoise0Right, aniTortoise1Left, aniTortoise1Right,
    aniTortoise2Left, aniTortoise2Right, aniTortoise3Left, aniTortoise3Right,
    aniTortoise4Left, aniTortoise4Right, aniTortoise5Left, aniTortoise5Right,
    aniTortoise6Left, aniTortoise6Right, aniTortoise7Left, aniTortoise7Right,
    aniTortoise8Left, aniTortoise8Right,
    aniFly0 = 29, aniFly1, aniFly2,
    aniFireball = 32, aniFireSpark, aniFireSparkEnd, aniFireActionRight, aniFireActionLeft,
    aniFlyFishRight = 37, aniFlyFishLeft, aniArrowBroken,
    aniSmallDie = 40, aniNormalDie, aniFireDie, aniBirdDie,
    aniBossLeft = 44, aniBossRight, aniBossBullet, aniBossBulletBack,
    aniBatteryBoom = 48,
    aniLighting = 49, aniLightingBack, aniLightingForth, aniLightingSlow,
    aniArrowActionLeft = 53, aniArrowActionRight, aniBatteryBullet,
    aniWudiLeft = 56, aniWudiRight,
    aniFish0 = 58, aniFish0Alt, aniFish1, aniFish1Alt, aniFish2, aniFish2Alt,
    aniCoin = 64,
};

// One more than the last id, aniCoin, and the exclusive end of the loop in initAnimationMap; raise
// it together with the enum.
constexpr int kAnimationTypeCount = 65;
