/*
 * Turns a map object's type string, or an enemy type, into a new hazard. makeLevelEnemy's lookup
 * reaches makeLevelHazard after the walking enemies and before the bosses, then sets the cell and
 * position itself. Neither function here places or launches what it makes.
 */
#include "game/enemies/LevelHazards.h"


#include "game/enemies/CCEnemyBattery.h"
#include "game/enemies/CCEnemyBatteryBullet.h"
#include "game/enemies/CCEnemyDarkCloud.h"
#include "game/enemies/CCEnemyFireFire.h"
#include "game/enemies/CCEnemyFireString.h"
#include "game/enemies/CCEnemyFishFlySwing.h"
#include "game/enemies/CCEnemyFlyFish.h"
#include "game/enemies/CCEnemyLighting.h"
#include "game/level/LevelObjects.h"

namespace {

// The cannon of a map always faces left.
constexpr int kCannonFacing = 0;


}  // namespace

CCEnemy* makeLevelHazard(const MapObject& o) {
    const std::string& type = o.type;
    if (type == "fire_string") return CCEnemyFireString::create(decimalProperty(o, "begAngle"), decimalProperty(o, "time"), decimalProperty(o, "width"));
    if (type == "fire_fire") return CCEnemyFireFire::create(decimalProperty(o, "begAngle"), decimalProperty(o, "time"));
    if (type == "flyfish")
        return CCEnemyFlyFish::create(decimalProperty(o, "offsetH"), decimalProperty(o, "offsetV"), decimalProperty(o, "duration"),
                                      wholeProperty(o, "worldType"));
    if (type == "flyswing")
        return CCEnemyFishFlySwing::create(decimalProperty(o, "offsetH"), decimalProperty(o, "offsetV"), decimalProperty(o, "duration"));
    if (type == "battery") return CCEnemyBattery::create(decimalProperty(o, "delay"), kCannonFacing);
    if (type == "darkcloud") return CCEnemyDarkCloud::create(decimalProperty(o, "delay"), wholeProperty(o, "style"));
    // Not an error by itself: the lookup goes on to the boss types when it gets nullptr.
    return nullptr;
}

// Takes no map object, so the caller has to give the result its position.
CCEnemy* makeThrownHazard(EnemyType type) {
    switch (type) {
    // Uses the same facing as the cannon above, so the two must change together.
    case enemyBatteryBullet: return CCEnemyBatteryBullet::create(kCannonFacing);
    case enemyLighting: return CCEnemyLighting::create();
    default: return nullptr;
    }
}
