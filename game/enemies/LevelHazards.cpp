/*
 * Turns a map object's type string, or an enemy type id, into a newly created hazard.
 * makeLevelHazard picks the class by string comparison and passes its numeric properties through
 * number(), which reads typed and text values alike; makeThrownHazard needs no map object. Both
 * give null for a type they do not list, and makeEnemyOfType relies on that to go on to the
 * bosses.
 */
#include "game/enemies/LevelHazards.h"

#include <cstdlib>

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

// A property the map has checked is there, typed or as text.
double number(const MapObject& object, const char* name) {
    const eng::Value& value = object.properties->at(name);
    // Text that does not start with a number reads as 0, because atof reports no error.
    return value.isString() ? std::atof(value.asString().c_str()) : value.asDouble();
}

float decimal(const MapObject& object, const char* name) { return float(number(object, name)); }
// The fraction is dropped toward zero, so "2.9" gives 2.
int whole(const MapObject& object, const char* name) { return int(number(object, name)); }

}  // namespace

CCEnemy* makeLevelHazard(const MapObject& o) {
    const std::string& type = o.type;
    if (type == "fire_string") return CCEnemyFireString::create(decimal(o, "begAngle"), decimal(o, "time"), decimal(o, "width"));
    if (type == "fire_fire") return CCEnemyFireFire::create(decimal(o, "begAngle"), decimal(o, "time"));
    if (type == "flyfish")
        return CCEnemyFlyFish::create(decimal(o, "offsetH"), decimal(o, "offsetV"), decimal(o, "duration"),
                                      whole(o, "worldType"));
    if (type == "flyswing")
        return CCEnemyFishFlySwing::create(decimal(o, "offsetH"), decimal(o, "offsetV"), decimal(o, "duration"));
    // Only the delay comes from the map; the facing is the same constant the shells get, so cannon
    // and shell agree.
    if (type == "battery") return CCEnemyBattery::create(decimal(o, "delay"), kCannonFacing);
    if (type == "darkcloud") return CCEnemyDarkCloud::create(decimal(o, "delay"), whole(o, "style"));
    return nullptr;
}

CCEnemy* makeThrownHazard(EnemyType type) {
    switch (type) {
    case enemyBatteryBullet: return CCEnemyBatteryBullet::create(kCannonFacing);
    case enemyLighting: return CCEnemyLighting::create();
    default: return nullptr;
    }
}
