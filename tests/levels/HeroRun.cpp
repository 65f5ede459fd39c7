#include "HeroRun.h"

#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_set>

namespace {

using namespace levels;

// The hero's motion, in pixels and pixels per frame (y up).
constexpr float kHeroWidth = 42, kHeroHeight = 75;
constexpr float kWalkSpeed = 3.0f, kWalkBuildUp = 0.04f, kBuildUpGround = 2.5f, kBuildUpAir = 1.8f;
constexpr float kFirstJump = 10, kSecondJump = 8, kGravity = 0.4f, kFastestFall = -15;
constexpr int kLevelFrames = 300 * 60;
constexpr size_t kSearchLimit = 4'000'000;  // states

enum class Tile { Land, Block, Pipe, Trap, Coin, None, Flagpole };

struct Hero {
    float x = 0, y = 0, vx = 0, vy = 0, walkAccel = 0;
    int jumpsLeft = 2;
    bool inAir = false, lifeBlockHit = false, dead = false, passed = false;
};

class TileWorld {
public:
    explicit TileWorld(const CompiledLevel& level) : layers_(level.layers) {}

    // The cell a point lies in, the way the game's callers ask for it:
    // the map's conversion plus one row.
    void cellOf(float px, float py, int& column, int& row) const {
        column = static_cast<int>(std::trunc(px / kTileSize));
        row = static_cast<int>(std::trunc(((layers_.height - 1) * kTileSize - py) / kTileSize)) + 1;
    }

    Tile at(int column, int row) const {
        if (column < 0 || row < 0 || column >= layers_.width || row >= layers_.height) return Tile::None;
        if (layers_.at(LayerId::Pipe, column, row)) return Tile::Pipe;
        if (layers_.at(LayerId::Block, column, row)) return Tile::Block;
        if (layers_.at(LayerId::Land, column, row)) return Tile::Land;
        if (layers_.at(LayerId::Trap, column, row)) return Tile::Trap;
        if (layers_.at(LayerId::Coin, column, row)) return Tile::Coin;
        if (layers_.at(LayerId::Flagpole, column, row)) return Tile::Flagpole;
        return Tile::None;
    }

    bool hiddenLife(int column, int row) const {
        return layers_.at(LayerId::Block, column, row) == kBlockFirstGid + BlockTile::hiddenLife;
    }

    float mapHeight() const { return static_cast<float>(layers_.height * kTileSize); }

private:
    const TileLayers& layers_;
};

// The leading (right) side against walls, traps and the flagpole, tested at
// the position before this frame's move; returns the x the hero may take.
float sides(const TileWorld& world, Hero& hero, float nextX) {
    const int px = static_cast<int>(std::trunc(hero.x + kHeroWidth / 2));
    for (int py = static_cast<int>(std::trunc(hero.y + 5)); py < hero.y + kHeroHeight - 35; ++py) {
        int column, row;
        world.cellOf(static_cast<float>(px), static_cast<float>(py), column, row);
        const Tile tile = world.at(column, row);
        const bool wall = tile == Tile::Land || tile == Tile::Pipe ||
                          (tile == Tile::Block && (!world.hiddenLife(column, row) || hero.lifeBlockHit));
        if (wall) return column * kTileSize - kHeroWidth / 2 + 2;
        if (tile == Tile::Trap) hero.dead = true;
        if (tile == Tile::Flagpole) hero.passed = true;
    }
    return nextX;
}

// Head, then feet, at the position after the move.
void headAndFeet(const TileWorld& world, Hero& hero) {
    if (hero.y <= 0) {
        hero.dead = true;
        return;
    }
    const float top = world.mapHeight() - kHeroHeight - 2;
    if (hero.y > top) {
        hero.vy = 0;
        hero.y = top;
        return;
    }
    for (int i = 6; i <= kHeroWidth - 6; ++i) {
        int column, row;
        world.cellOf(hero.x - kHeroWidth / 2 + i, hero.y + kHeroHeight, column, row);
        const Tile tile = world.at(column, row);
        if ((tile == Tile::Block || tile == Tile::Land) && hero.vy > 0) {
            // a hidden block is found by the first bump and is solid from then on
            if (tile == Tile::Block && world.hiddenLife(column, row)) hero.lifeBlockHit = true;
            hero.vy = -kGravity;
            return;
        }
    }
    for (int j = 5; j <= kHeroWidth - 5; ++j) {
        int column, row;
        world.cellOf(hero.x - kHeroWidth / 2 + j, hero.y, column, row);
        const Tile tile = world.at(column, row);
        if (tile == Tile::Flagpole) {
            hero.passed = true;
            return;
        }
        if (tile == Tile::Trap) {
            hero.dead = true;
            return;
        }
        const bool ground = tile == Tile::Land || tile == Tile::Pipe ||
                            (tile == Tile::Block && (!world.hiddenLife(column, row) || hero.lifeBlockHit));
        if (!ground) {
            if (tile == Tile::None) hero.inAir = true;
            continue;
        }
        if (hero.vy > 0) return;
        hero.jumpsLeft = 2;
        hero.vy = 0;
        hero.vx = 0;
        hero.y = static_cast<float>((world.mapHeight() / kTileSize - 1 - row) * kTileSize + kTileSize);
        hero.inAir = false;
        return;
    }
    hero.vy -= kGravity;
}

void step(const TileWorld& world, Hero& hero, bool tapJump) {
    hero.vx = kWalkSpeed + hero.walkAccel;
    hero.walkAccel = std::min(hero.walkAccel + kWalkBuildUp, hero.inAir ? kBuildUpAir : kBuildUpGround);
    if (tapJump && hero.jumpsLeft > 0) {
        --hero.jumpsLeft;
        hero.vy = hero.jumpsLeft > 0 ? kFirstJump : kSecondJump;
        hero.inAir = true;
    }
    if (hero.vy <= kFastestFall) hero.vy = kFastestFall;
    const float nextY = hero.y + hero.vy;
    const float nextX = sides(world, hero, hero.x + hero.vx);
    hero.x = nextX;
    hero.y = nextY;
    if (!hero.dead && !hero.passed) headAndFeet(world, hero);
}

struct Node {
    Hero hero;
    int frame;
    int parent;  // index into the node store, -1 for the start
    bool tapped;
};

uint64_t stateKey(const Hero& hero) {
    auto quantise = [](float value, float step) { return static_cast<uint64_t>(std::lround(value / step) & 0xffff); };
    return quantise(hero.x, 0.5f) | quantise(hero.y, 0.5f) << 16 | quantise(hero.vy, 0.05f) << 32 |
           quantise(hero.walkAccel, 0.04f) << 48 | static_cast<uint64_t>(hero.jumpsLeft) << 56 |
           static_cast<uint64_t>(hero.inAir) << 58 | static_cast<uint64_t>(hero.lifeBlockHit) << 59;
}

}  // namespace

std::optional<std::vector<int>> findRunToFlagpole(const CompiledLevel& level) {
    const TileWorld world(level);
    Hero start;
    for (const PlacedObject& object : level.objects)
        if (object.type == "BirthPoint") {
            start.x = static_cast<float>(object.column * kTileSize + kTileSize / 2);
            start.y = static_cast<float>((level.layers.height - 1 - object.row) * kTileSize);
        }
    std::vector<Node> nodes{{start, 0, -1, false}};
    std::unordered_set<uint64_t> seen{stateKey(start)};
    // furthest right first, so a run heads for the flag and backs off only at dead ends
    auto further = [&](int a, int b) { return nodes[a].hero.x < nodes[b].hero.x; };
    std::priority_queue<int, std::vector<int>, decltype(further)> open(further);
    open.push(0);
    while (!open.empty() && nodes.size() < kSearchLimit) {
        const int index = open.top();
        open.pop();
        for (bool tap : {false, true}) {
            const Node& from = nodes[index];
            if (tap && from.hero.jumpsLeft == 0) continue;
            Hero hero = from.hero;
            step(world, hero, tap);
            if (hero.passed) {
                std::vector<int> taps;
                if (tap) taps.push_back(from.frame);
                for (int at = index; nodes[at].parent >= 0; at = nodes[at].parent)
                    if (nodes[at].tapped) taps.insert(taps.begin(), nodes[at].frame - 1);
                return taps;
            }
            if (hero.dead || from.frame + 1 >= kLevelFrames || !seen.insert(stateKey(hero)).second) continue;
            nodes.push_back({hero, from.frame + 1, index, tap});
            open.push(static_cast<int>(nodes.size()) - 1);
        }
    }
    return std::nullopt;
}
