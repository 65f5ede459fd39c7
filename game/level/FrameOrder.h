// What runs before what in a level frame: the per-frame updates of the level's
// objects, as scheduler priorities (lower runs first; objects of one phase run
// in the order they were scheduled). The tick around them is documented in
// engine/director/Director.h: input is dispatched first (the on-screen
// controls set the hero's wishes), then these updates, then the timers (the
// level clock, enemy and boss timers) in the order they were scheduled, then
// the actions.
//
// A pause and resume of the level (the skeleton-boss arena's entrance) takes
// the level layer out of the frame and back into its own phase: it keeps its
// place before everything that joined the level while it was paused.
#pragma once

namespace frameOrder {

enum Phase : int {
    // The skeleton animations of the bosses on the map when it is built (made
    // before any map object is launched).
    kPlacedAnimations = -6,
    // The enemies and ladders on the map when it is built (CCGameMap::launchEnemyInMap,
    // launchGadgetInMap), in the map's object order, enemies first.
    kPlacedObjects = -5,
    // CCGameMap::update: enemies against the hero (where he stood after last
    // frame's motion), the hero's bullets against enemies, the boss bridge.
    kMapContacts = -4,
    // The hero's skeleton animation (his pose for this frame's draw).
    kHeroAnimation = -3,
    // CCGameLayer::update: the level's end, the hero's motion, his collisions
    // with tiles, ladders and blocks, the camera.
    kHeroMotion = -2,
    // ControlsFade: the on-screen controls' opacity.
    kControlsFade = -1,
    // Everything that joins the level while it runs (enemies a spawner, a block
    // or a boss makes, with their animations; power-ups, bullets, projectiles),
    // in the order it joins. The default priority of the scheduler.
    kJoinedInPlay = 0,
};

}  // namespace frameOrder
