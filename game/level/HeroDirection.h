// The hero's motion state. The values are fixed: other code stores and compares them.
#pragma once

enum heroDirection {
    dirWalkLeft = 0,
    dirWalkRight = 1,
    dirJumpLeft = 2,
    dirJumpRight = 3,
    dirStandRight = 4,
    dirStandLeft = 5,
    dirFire = 6,
};
