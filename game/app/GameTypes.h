// Enumerations shared across the game; their numeric values are fixed.
#pragma once

// The hero's body.
enum BodyType {
    bodyNormal = 0,  // big
    bodySmall = 1,   // the starting body
    bodyFire = 2,    // big, can throw
};

// The hero's weapon; the game keeps bulletFireball throughout.
enum BulletType {
    bulletFireball = 0,
    bulletArrow = 1,
};

// Game mode, kept as a plain int in CCGlobal.
enum GameMode {
    gameModeNone = 0,
    gameModeAdventure = 1,
    gameModeChallenge = 2,
    gameModeBoss = 3,
};
