// A level fixture for enemies and shots: a 60-cell map with two rows of
// ground (the hero born at (100, 80)), enemies placed and launched as the
// map does it, and map objects written into the level file.
#pragma once

#include <string>
#include <vector>

#include "LevelTest.h"
#include "engine/core/Geometry.h"
#include "game/enemies/CCEnemy.h"

class CCBulletCommon;
class CCGameMap;

class EnemyLevel : public LevelTest {
protected:
    // 12 rows of 60 cells: ground in rows 10 and 11, the birth point at (2, 10).
    static std::vector<std::string> flatGround();
    // Writes and starts the level; `objects` are extra map objects (objectXml).
    void startOn(const std::vector<std::string>& rows, const std::string& objects = "");
    // A map object standing in cell (col, row), with "name=value" properties.
    static std::string objectXml(const std::string& name, const std::string& type, int col, int row,
                                 const std::vector<std::string>& properties = {});

    // Lists, places (feet at `feet`, map pixels), adds and launches an enemy.
    template <class T>
    T* place(T* enemy, eng::Vec2 feet) {
        placeEnemy(enemy, feet);
        return enemy;
    }
    void placeEnemy(CCEnemy* enemy, eng::Vec2 feet);
    // A shot thrown by the hero facing `face` (0 left, 1 right), moved to `at`.
    CCBulletCommon* shoot(int face, eng::Vec2 at);
    bool inFlight(const CCBulletCommon* bullet) const;

    CCGameMap* map() const;
    int effectCount(const std::string& path);
    float screenWidth() const;
};
