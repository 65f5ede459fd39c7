#include "HeroRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_set>

#include "game/level/HeroMotion.h"

namespace {

using namespace levels;
// The hero's motion is the game's own, in pixels and pixels per frame (y up).
using namespace heroMotion;

// Ladders: 80 x 12 pixels, gliding at these speeds, moving once in view.
constexpr float kLadderWidth = 80, kLadderHeight = 12, kLadderSpeedLR = 0.9f, kLadderSpeedUD = 0.8f;
constexpr float kViewWidth = 480.0f * 960 / 540;  // the default window
constexpr float kLadderNear = 200;                // ladders this close shape the next moves
constexpr int kLevelFrames = 300 * 60;
constexpr size_t kSearchLimit = 1'500'000;  // states
constexpr int kMaxLadders = 12;

enum class Tile { Land, Block, Pipe, Trap, Coin, None, Flagpole };

// A ladder's whole motion, precomputed: where it is after n moves and the
// step it takes next.
struct LadderPath {
    bool horizontal = true;
    float startX = 0, startY = 0;
    std::vector<float> position;  // x or y after n moves
    std::vector<float> step;      // the move after n moves
};

struct Hero {
    float x = 0, y = 0, vx = 0, vy = 0, walkAccel = 0;
    int jumpsLeft = heroMotion::kJumpsAfterLanding;
    int ladder = -1;  // the ladder the hero stands on
    bool inAir = false, rightHeld = true, lifeBlockHit = false, dead = false, passed = false;
    std::array<int16_t, kMaxLadders> movingSince{};  // frame a ladder started, -1 before
};

class World {
public:
    explicit World(const CompiledLevel& level) : layers_(level.layers) {
        const float mapHeight = static_cast<float>(layers_.height * kTileSize);
        for (const PlacedObject& object : level.objects) {
            if (object.name != "gadget") continue;
            LadderPath path;
            path.horizontal = object.type == "ladderLR";
            path.startX = static_cast<float>(object.x);
            path.startY = mapHeight - object.y - kTileSize;
            float distance = 0;
            int face = 0;
            for (const PlacedProperty& property : object.properties) {
                if (property.key == "ladderDis") distance = std::stof(property.value);
                else face = std::stoi(property.value);
            }
            const float start = path.horizontal ? path.startX : path.startY;
            const float speed = path.horizontal ? kLadderSpeedLR : kLadderSpeedUD;
            // LR face 0 starts leftwards, UD face 0 upwards; other faces stay put
            float move = face == 0 ? (path.horizontal ? -speed : speed) : face == 1 ? (path.horizontal ? speed : -speed) : 0;
            float at = start;
            for (int n = 0; n <= kLevelFrames; ++n) {
                path.position.push_back(at);
                path.step.push_back(move);
                at += move;
                if (at <= start - distance || at >= start + distance) move = -move;
            }
            ladders_.push_back(std::move(path));
        }
    }

    int ladderCount() const { return static_cast<int>(ladders_.size()); }

    // Ladder i's bottom-centre and next step at the start of `frame`.
    void ladderAt(const Hero& hero, int i, int frame, float& x, float& y, float& dx, float& dy) const {
        const LadderPath& path = ladders_[i];
        const int moves = hero.movingSince[i] < 0 ? 0 : std::min(frame - hero.movingSince[i], kLevelFrames);
        x = path.horizontal ? path.position[moves] : path.startX;
        y = path.horizontal ? path.startY : path.position[moves];
        const float step = hero.movingSince[i] < 0 ? 0 : path.step[moves];
        dx = path.horizontal ? step : 0;
        dy = path.horizontal ? 0 : step;
    }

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

    float mapWidth() const { return static_cast<float>(layers_.width * kTileSize); }
    float mapHeight() const { return static_cast<float>(layers_.height * kTileSize); }

private:
    const TileLayers& layers_;
    std::vector<LadderPath> ladders_;
};

bool solid(const World& world, const Hero& hero, Tile tile, int column, int row) {
    return tile == Tile::Land || tile == Tile::Pipe ||
           (tile == Tile::Block && (!world.hiddenLife(column, row) || hero.lifeBlockHit));
}

// The leading (right) side against walls, traps and the flagpole, tested at
// the position before this frame's move; returns the x the hero may take.
float sides(const World& world, Hero& hero, float nextX) {
    const int px = static_cast<int>(std::trunc(hero.x + kHeroWidth / 2));
    for (int py = static_cast<int>(std::trunc(hero.y + kSideProbeAboveFeet)); py < hero.y + kHeroHeight - kSideProbeBelowHead;
         ++py) {
        int column, row;
        world.cellOf(static_cast<float>(px), static_cast<float>(py), column, row);
        const Tile tile = world.at(column, row);
        if (solid(world, hero, tile, column, row)) return column * kTileSize - kHeroWidth / 2 + kWallOverlap;
        if (tile == Tile::Trap) hero.dead = true;
        if (tile == Tile::Flagpole) hero.passed = true;
    }
    return nextX;
}

// Head, then feet, then ladders, at the position after the move.
void headAndFeet(const World& world, Hero& hero, int frame) {
    if (hero.y <= 0) {
        hero.dead = true;
        return;
    }
    const float top = world.mapHeight() - kHeroHeight - kCeilingMargin;
    if (hero.y > top) {
        hero.vy = 0;
        hero.y = top;
        return;
    }
    for (int i = kHeadProbeInset; i <= kHeroWidth - kHeadProbeInset; ++i) {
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
    for (int j = kFeetProbeInset; j <= kHeroWidth - kFeetProbeInset; ++j) {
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
        if (!solid(world, hero, tile, column, row)) {
            if (tile == Tile::None) hero.inAir = true;
            continue;
        }
        if (hero.vy > 0) return;
        hero.jumpsLeft = kJumpsAfterLanding;
        hero.ladder = -1;
        hero.vy = 0;
        hero.vx = 0;
        hero.y = (world.mapHeight() / kTileSize - 1 - row) * kTileSize + kTileSize;
        hero.inAir = false;
        return;
    }
    // the feet band reaches 3 pixels left of the hero and stops 9 short of its right side
    const float bandLeft = hero.x - kHeroWidth / 2 - 3, bandRight = bandLeft + kHeroWidth - 6;
    for (int i = 0; i < world.ladderCount(); ++i) {
        if (hero.movingSince[i] < 0) continue;
        float lx, ly, dx, dy;
        world.ladderAt(hero, i, frame + 1, lx, ly, dx, dy);
        if (bandLeft <= lx + kLadderWidth / 2 && bandRight >= lx - kLadderWidth / 2 && hero.y <= ly + kLadderHeight &&
            hero.y + 5 >= ly) {
            hero.jumpsLeft = kJumpsAfterLanding;
            hero.vy = 0;
            hero.y = ly + kLadderHeight;
            hero.ladder = i;
            hero.inAir = false;
            return;
        }
    }
    hero.ladder = -1;
    hero.vy -= kGravity;
}

void step(const World& world, Hero& hero, int frame, bool right, bool tapJump) {
    if (right) {
        const WalkStep walk = walkStep(kWalkSpeed, hero.walkAccel, false, hero.inAir);
        hero.vx = walk.velocityX;
        hero.walkAccel = walk.walkAccel;
    } else if (hero.rightHeld) {
        hero.vx = 0;  // letting go stops the hero and its build-up
        hero.walkAccel = 0;
    }
    hero.rightHeld = right;
    if (tapJump && hero.jumpsLeft > 0) {
        --hero.jumpsLeft;
        hero.vy = jumpSpeed(hero.jumpsLeft);
        hero.inAir = true;
        hero.ladder = -1;
    }
    hero.vy = clampFall(hero.vy);
    // the ladders move first, starting once the view of the last frame
    // reaches them; the hero then takes his ladder's step after its move
    const float viewLeft = std::clamp(hero.x, kViewWidth / 2, world.mapWidth() - kViewWidth / 2) - kViewWidth / 2;
    for (int i = 0; i < world.ladderCount(); ++i) {
        if (hero.movingSince[i] >= 0) continue;
        float lx, ly, dx, dy;
        world.ladderAt(hero, i, frame, lx, ly, dx, dy);
        if (lx < viewLeft + kViewWidth) hero.movingSince[i] = static_cast<int16_t>(frame);
    }
    float carryX = 0, carryY = 0;
    if (hero.ladder >= 0) {
        float lx, ly;
        world.ladderAt(hero, hero.ladder, frame + 1, lx, ly, carryX, carryY);
    }
    const float nextY = hero.y + hero.vy + carryY;
    hero.x = sides(world, hero, hero.x + hero.vx + carryX);
    hero.y = nextY;
    if (!hero.dead && !hero.passed) headAndFeet(world, hero, frame);
}

struct Node {
    Hero hero;
    int frame;
    int parent;  // index into the node store, -1 for the start
    bool tapped, right;
};

uint64_t mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001b3ull; }

uint64_t stateKey(const World& world, const Hero& hero, int frame) {
    auto quantise = [](float value, float step) { return static_cast<uint64_t>(std::lround(value / step)); };
    uint64_t key = 0xcbf29ce484222325ull;
    key = mix(key, quantise(hero.x, 2));
    key = mix(key, quantise(hero.y, 2));
    key = mix(key, quantise(hero.vy, 0.4f));
    key = mix(key, quantise(hero.walkAccel, 0.04f));
    key = mix(key, static_cast<uint64_t>(hero.jumpsLeft) | hero.inAir << 2 | hero.lifeBlockHit << 3 |
                       hero.rightHeld << 4 | static_cast<uint64_t>(hero.ladder + 1) << 5);
    for (int i = 0; i < world.ladderCount(); ++i) {
        float lx, ly, dx, dy;
        world.ladderAt(hero, i, frame, lx, ly, dx, dy);
        if (std::fabs(lx - hero.x) > kLadderNear) continue;
        key = mix(key, quantise(lx, 4) << 24 ^ quantise(ly, 4) << 2 ^ (dx + dy > 0 ? 1 : dx + dy < 0 ? 2 : 3));
    }
    return key;
}

enum class Goal { Flagpole, HiddenBlock };

std::optional<Run> findRun(const CompiledLevel& level, Goal goal, bool rightAlways) {
    const World world(level);
    // the hidden block's bottom centre, for a run that heads for it
    float goalX = 0, goalY = 0;
    for (int row = 0; row < level.layers.height; ++row)
        for (int column = 0; column < level.layers.width; ++column)
            if (world.hiddenLife(column, row)) {
                goalX = column * kTileSize + kTileSize / 2.0f;
                goalY = static_cast<float>((level.layers.height - 1 - row) * kTileSize);
            }
    Hero start;
    start.movingSince.fill(-1);
    // a boss map has no flagpole: its run ends where the walk into the arena starts
    std::optional<float> arenaX;
    for (const PlacedObject& object : level.objects)
        if (object.type == "bossstartpos") arenaX = static_cast<float>(object.x);
    for (const PlacedObject& object : level.objects)
        if (object.type == "BirthPoint") {
            start.x = static_cast<float>(object.column * kTileSize + kTileSize / 2);
            start.y = static_cast<float>((level.layers.height - 1 - object.row) * kTileSize);
        }
    std::vector<Node> nodes{{start, 0, -1, false, true}};
    std::unordered_set<uint64_t> seen{stateKey(world, start, 0)};
    // closest to the goal first (for the flag: furthest right), so a run heads
    // for it and backs off only at dead ends
    auto closeness = [&](const Hero& hero) {
        if (goal == Goal::Flagpole) return hero.x;
        return -std::fabs(hero.x - goalX) - 2 * std::fabs(hero.y + kHeroHeight - goalY);
    };
    auto further = [&](int a, int b) {
        const float ca = closeness(nodes[a].hero), cb = closeness(nodes[b].hero);
        return ca != cb ? ca < cb : nodes[a].frame > nodes[b].frame;
    };
    std::priority_queue<int, std::vector<int>, decltype(further)> open(further);
    open.push(0);
    while (!open.empty() && nodes.size() < kSearchLimit) {
        const int index = open.top();
        open.pop();
        for (int choice = 0; choice < 4; ++choice) {
            const bool right = choice < 2, tap = choice % 2 == 1;
            const Hero& from = nodes[index].hero;
            // the right control is let go (or taken again) only while standing,
            // and the second jump comes near or after the top of the first
            if (!right && (rightAlways || (from.inAir && from.rightHeld))) continue;
            if (right && !from.rightHeld && from.inAir) continue;
            if (tap && (from.jumpsLeft == 0 || (from.inAir && from.vy > 2))) continue;
            Hero hero = nodes[index].hero;
            const int frame = nodes[index].frame;
            step(world, hero, frame, right, tap);
            if (arenaX && !hero.dead && hero.x >= *arenaX) hero.passed = true;
            if (goal == Goal::Flagpole ? hero.passed : hero.lifeBlockHit) {
                Run run;
                run.frames = frame + 1;
                if (tap) run.jumpFrames.push_back(frame);
                run.stillFrames = right ? 0 : 1;
                for (int at = index; nodes[at].parent >= 0; at = nodes[at].parent) {
                    if (nodes[at].tapped) run.jumpFrames.insert(run.jumpFrames.begin(), nodes[at].frame - 1);
                    if (!nodes[at].right) ++run.stillFrames;
                }
                return run;
            }
            if (hero.dead || hero.passed || frame + 1 >= kLevelFrames || !seen.insert(stateKey(world, hero, frame + 1)).second) continue;
            nodes.push_back({hero, frame + 1, index, tap, right});
            open.push(static_cast<int>(nodes.size()) - 1);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Run> findRunToFlagpole(const CompiledLevel& level, bool rightAlways) {
    return findRun(level, Goal::Flagpole, rightAlways);
}

std::optional<Run> findRunToHiddenBlock(const CompiledLevel& level) {
    return findRun(level, Goal::HiddenBlock, false);
}
