/*
 * Builds small levels from rows of text and puts enemies and shots into them for the tests. The
 * rows become a level file with any extra objects spliced in, and starting the level creates the
 * layer, map and hero. The other helpers work on that running map, so startOn must come first.
 */
#include "EnemyLevel.h"

#include <algorithm>

#include "TextMap.h"
#include "engine/director/Director.h"
#include "game/level/CCBulletCommon.h"
#include "game/level/CCGameLayer.h"
#include "game/level/CCGameMap.h"
#include "game/level/CCHero.h"
#include "game/level/LevelObjects.h"

std::vector<std::string> EnemyLevel::flatGround() {
    std::vector<std::string> rows(12, std::string(60, '.'));
    // Rows count from the top: with 12 rows of 40 px the ground's surface is at y 80.
    rows[10] = rows[11] = std::string(60, '#');
    rows[9][2] = 'B';
    return rows;
}

void EnemyLevel::startOn(const std::vector<std::string>& rows, const std::string& objects) {
    std::string tmx = textMapTmx(rows);
    // Goes in just before the object group closes. If the marker were not found, insert would
    // throw.
    tmx.insert(tmx.find(" </objectgroup>"), objects);
    writeAsset("Level1.tmx", tmx);
    startLevel();
}

std::string EnemyLevel::objectXml(const std::string& name, const std::string& type, int col, int row,
                                  const std::vector<std::string>& properties) {
    std::string xml = "  <object id=\"" + std::to_string(1000 + col * 100 + row) + "\" name=\"" + name +
                      "\" type=\"" + type + "\" x=\"" + std::to_string(col * kTextMapTile) + "\" y=\"" +
                      std::to_string(row * kTextMapTile) + "\" width=\"40\" height=\"40\">";
    if (!properties.empty()) {
        xml += "<properties>";
        for (const std::string& p : properties) {
            // Split at the first '=', so a value may contain one itself.
            const auto eq = p.find('=');
            xml += "<property name=\"" + p.substr(0, eq) + "\" value=\"" + p.substr(eq + 1) + "\"/>";
        }
        xml += "</properties>";
    }
    return xml + "</object>\n";
}

void EnemyLevel::placeEnemy(CCEnemy* enemy, eng::Vec2 feet) {
    // Set before the launch, which may move the enemy from there: a flower placed at y 160 starts
    // at 80.
    enemy->setEnemyPos(feet);
    map()->m_enemies.push_back(enemy);
    launchLevelEnemy(*map(), enemy);
}

CCBulletCommon* EnemyLevel::shoot(int face, eng::Vec2 at) {
    hero->m_face = face;
    map()->createNewBullet();
    // The new shot is the last in the list.
    auto* bullet = static_cast<CCBulletCommon*>(map()->m_bullets.back().get());
    bullet->setPosition(at);
    return bullet;
}

bool EnemyLevel::inFlight(const CCBulletCommon* bullet) const {
    const auto& bullets = map()->m_bullets;
    // Compares addresses without reading the shot.
    return std::any_of(bullets.begin(), bullets.end(), [bullet](const auto& b) { return b.get() == bullet; });
}

CCGameMap* EnemyLevel::map() const { return layer->m_map; }

int EnemyLevel::effectCount(const std::string& path) {
    const auto effects = audio().paths(eng::AudioCall::Kind::PlayEffect);
    return int(std::count(effects.begin(), effects.end(), path));
}

float EnemyLevel::screenWidth() const { return eng::Director::instance().visibleSize().width; }
