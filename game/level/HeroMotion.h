// The hero's motion maths: walking build-up, jump speeds, the fall clamp and
// the camera. Plain functions over numbers so the level layer and its tests
// share one definition.
//
// Units: design pixels, speeds in pixels per frame, accelerations in pixels
// per frame per frame (the game steps at a fixed 60 frames per second).
#pragma once

#include "engine/core/Geometry.h"

namespace heroMotion {

// --- tuning ------------------------------------------------------------------
constexpr float kWalkSpeed = 3.0f;            // px/frame, the first frame of a walk
constexpr float kWalkBuildUp = 0.04f;         // px/frame gained per frame held
constexpr float kBuildUpLimitGround = 2.5f;   // px/frame on top of kWalkSpeed
constexpr float kBuildUpLimitAir = 1.8f;      // px/frame on top of kWalkSpeed
constexpr float kFirstJumpSpeed = 10.0f;      // px/frame upwards
constexpr float kAirJumpSpeed = 8.0f;         // px/frame upwards, the last jump left
constexpr int kJumpsAfterLanding = 2;
constexpr float kGravity = 0.4f;              // px/frame lost per airborne frame
constexpr float kFastestFall = -15.0f;        // px/frame
constexpr float kCeilingMargin = 2.0f;        // px kept between the head and the map top

// The hero's box, every body and character alike (w x h, standing on its bottom centre), in px.
constexpr float kHeroWidth = 42;
constexpr float kHeroHeight = 75;

// Probes of the hero box, in px.
constexpr int kHeadProbeInset = 6;            // columns from 6 to w - 6
constexpr int kFeetProbeInset = 5;            // columns from 5 to w - 5
constexpr int kSideProbeAboveFeet = 5;        // rows from 5 above the feet ...
constexpr int kSideProbeBelowHead = 35;       // ... to 35 below the head
constexpr float kWallOverlap = 2.0f;          // px the hero is left inside a wall

// Shooting, in seconds.
constexpr float kShotDelayGround = 0.4f;
constexpr float kShotDelayAir = 0.2f;
constexpr float kShotRearm = 0.7f;
constexpr float kAirThrowTimeScale = 2.5f;

// Background strip drift: the strip sits at offset x this inside the layer.
constexpr float kBackgroundDrift = 0.04f;

// --- walking -------------------------------------------------------------------
struct WalkStep {
    float velocityX;   // speed used this frame (negative is left)
    float walkAccel;   // build-up carried to the next frame
};

// One frame of a held direction at base speed `walkSpeed` (px/frame). The
// speed is the one before this frame's build-up, so a walk starts at the base
// speed. Callers pass the direction they chose (left wins when both are held).
WalkStep walkStep(float walkSpeed, float walkAccel, bool left, bool inAir);

// --- jumping -------------------------------------------------------------------
// Speed of a jump taken with `jumpsLeftAfter` jumps still left after it.
constexpr float jumpSpeed(int jumpsLeftAfter) {
    return jumpsLeftAfter > 0 ? kFirstJumpSpeed : kAirJumpSpeed;
}

constexpr float clampFall(float velocityY) {
    return velocityY <= kFastestFall ? kFastestFall : velocityY;
}

// --- camera --------------------------------------------------------------------
// Layer offset that frames the hero at `hero` (map pixels) in a window of
// `window` design units over a map of `mapPixels`: centred on the hero,
// clamped to the map's ends; a map taller than the window slides vertically
// in proportion to the hero's height instead.
eng::Vec2 cameraOffset(eng::Vec2 hero, eng::Size window, eng::Size mapPixels);

}  // namespace heroMotion
