#include "BeamSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "game/app/GameTypes.h"

namespace {

// A passed run keeps playing this long (3 s), so its trace shows the pass and
// what follows it (a generic boss falling with its bridge).
constexpr long kFramesAfterPass = 180;
// States closer than this (px) count as one.
constexpr float kPositionBucket = 6;
constexpr float kFallSpeedBucket = 2;  // px/frame
// The beam keeps only a few states in each column this wide (px).
constexpr float kColumnWidth = 40;
// Score for keeping a bigger body (it survives a hit), in px of progress.
constexpr float kBigBodyBonus = 40;
// What each pixel back from the farthest point reached costs, in px of progress.
constexpr float kBackStepCost = 0.25f;

struct SearchNode {
    std::uint64_t parent = 0;
    Segment segment;
    HeldWalk held;      // after the segment
    NodeState state;    // when its process reported
    float farthest = 0; // the hero's greatest x along the path to it
};

using StateKey = std::tuple<int, int, int, int, int, bool>;

StateKey keyOf(const NodeState& s) {
    return {int(std::floor(s.x / kPositionBucket)), int(std::floor(s.y / kPositionBucket)),
            int(std::floor(s.vy / kFallSpeedBucket)), s.jumps, s.body, s.inAir};
}

// Progress is the farthest the hero got, less a little for each pixel he is
// back from it now: a state riding a ladder back or waiting for one to come
// stays in the running beside the ones that hurry on.
float scoreOf(const NodeState& s, float farthest) {
    float score = farthest - kBackStepCost * (farthest - s.x) + (s.body != bodySmall ? kBigBodyBonus : 0);
    if (s.boss >= 0) score -= float(s.boss) * 1000;  // a boss level is won by its health
    return score;
}

// The kept states of a step: the best `width` distinct ones, no more than a
// few in any one column of the map, so states that wait or step back for a
// moving danger survive beside the ones in front. The rest are dropped as
// soon as they fall out, so few processes wait at a time.
class Beam {
public:
    Beam(ForkTree& tree, int width)
        : tree_(tree), width_(std::size_t(width)), perColumn_(std::max<std::size_t>(kFewestPerColumn, width_ / 8)) {}

    void offer(std::uint64_t id, const NodeState& state, float farthest) {
        const Entry offered{id, scoreOf(state, farthest), keyOf(state), int(std::floor(state.x / kColumnWidth))};
        auto worstOf = [this](auto&& counts) {
            auto worst = entries_.end();
            for (auto e = entries_.begin(); e != entries_.end(); ++e)
                if (counts(*e) && (worst == entries_.end() || e->score < worst->score)) worst = e;
            return worst;
        };
        auto rival = worstOf([&](const Entry& e) { return e.key == offered.key; });
        if (rival == entries_.end() && columnCount(offered.column) >= perColumn_)
            rival = worstOf([&](const Entry& e) { return e.column == offered.column; });
        if (rival == entries_.end() && entries_.size() >= width_) rival = worstOf([](const Entry&) { return true; });
        if (rival == entries_.end()) {
            entries_.push_back(offered);
            return;
        }
        if (rival->score >= offered.score) {
            tree_.drop(id);
            return;
        }
        tree_.drop(rival->id);
        *rival = offered;
    }

    // The kept ids, best first.
    std::vector<std::uint64_t> ids() const {
        std::vector<Entry> sorted = entries_;
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
        std::vector<std::uint64_t> out;
        for (const Entry& e : sorted) out.push_back(e.id);
        return out;
    }

private:
    static constexpr std::size_t kFewestPerColumn = 2;

    struct Entry {
        std::uint64_t id;
        float score;
        StateKey key;
        int column;
    };
    std::size_t columnCount(int column) const {
        return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                         [column](const Entry& e) { return e.column == column; }));
    }

    ForkTree& tree_;
    std::size_t width_, perColumn_;
    std::vector<Entry> entries_;
};

using NodeTable = std::unordered_map<std::uint64_t, SearchNode>;

// The input that plays the search's path to `last`, from the root's frame,
// dropping events after `lastFrame`.
std::vector<InputEvent> inputTo(const NodeTable& nodes, std::uint64_t last, long lastFrame) {
    std::vector<const SearchNode*> path;
    for (std::uint64_t id = last; id != 0; id = nodes.at(id).parent) path.push_back(&nodes.at(id));
    std::reverse(path.begin(), path.end());
    std::vector<InputEvent> input;
    HeldWalk held;
    long frame = nodes.at(0).state.frame;
    for (const SearchNode* node : path) {
        for (const InputEvent& e : segmentEvents(node->segment, frame, held))
            if (e.frame <= lastFrame) input.push_back(e);
        frame = node->state.frame;
    }
    return input;
}

std::vector<InputEvent> scriptOf(const NodeTable& nodes, std::uint64_t last, long passFrame) {
    std::vector<InputEvent> script = inputTo(nodes, last, passFrame);
    // The last event sets how long a replay runs: a while past the pass.
    InputEvent lift;
    lift.frame = passFrame + kFramesAfterPass;
    lift.kind = InputEvent::Kind::controlUp;
    lift.control = nodes.at(last).held.walk == Walk::left ? Control::left : Control::right;
    script.push_back(lift);
    return script;
}

// Waits for every awaited process; `take` is told of each outcome.
template <class Take>
void collect(ForkTree& tree, NodeTable& nodes, SearchResult& result, Take take) {
    while (tree.awaited() > 0) {
        const ForkTree::Outcome outcome = tree.next();
        ++result.playedSegments;
        if (outcome.reported) nodes.at(outcome.id).state = outcome.state;
        take(outcome);
    }
}

}  // namespace

SearchResult searchReplay(ForkTree& tree, const SearchSettings& settings) {
    SearchResult result;
    NodeTable nodes;
    const ForkTree::Outcome root = tree.next();
    if (!root.reported || !root.state.inLevel) return result;
    nodes[0] = {0, {}, {}, root.state, root.state.x};
    std::vector<std::uint64_t> beam{0};
    std::uint64_t nextId = 1;
    float bestScore = scoreOf(root.state, root.state.x);
    result.bestX = root.state.x;
    int stalled = 0;
    std::uint64_t passedId = 0;
    long passFrame = 0;

    while (!beam.empty() && passedId == 0) {
        ++result.steps;
        Beam kept(tree, settings.beamWidth);
        std::size_t nextToExpand = 0;
        std::size_t expanding = 0;  // expanded states whose children are not all back
        std::unordered_map<std::uint64_t, int> childrenLeft;  // parent -> children awaited
        auto expandMore = [&] {
            while (nextToExpand < beam.size() && expanding < std::size_t(settings.jobs)) {
                const std::uint64_t parent = beam[nextToExpand++];
                const SearchNode& from = nodes.at(parent);
                const long start = from.state.frame;
                std::vector<ChildOrder> orders;
                for (const Segment& segment : candidateSegments(settings.segmentFrames, from.state.body == bodyFire)) {
                    const std::uint64_t id = nextId++;
                    HeldWalk held = from.held;
                    std::vector<InputEvent> input = segmentEvents(segment, start, held);
                    nodes[id] = {parent, segment, held, {}};
                    orders.push_back({id, start + segment.frames, std::move(input)});
                }
                childrenLeft[parent] = int(orders.size());
                ++expanding;
                tree.expand(parent, orders);
            }
        };
        expandMore();
        collect(tree, nodes, result, [&](const ForkTree::Outcome& outcome) {
            if (--childrenLeft[nodes.at(outcome.id).parent] == 0) {
                --expanding;
                expandMore();
            }
            if (!outcome.reported) return;
            const NodeState& s = outcome.state;
            // A pass counts once no boss stands (a generic boss falls with its bridge first).
            if (s.passed && !s.dead && s.boss <= 0 && (passedId == 0 || s.frame - 1 < passFrame)) {
                if (passedId != 0) tree.drop(passedId);
                passedId = outcome.id;
                passFrame = s.frame - 1;
                return;
            }
            if (s.dead || s.passed || !s.inLevel || s.frame > settings.maxFrames) {
                tree.drop(outcome.id);
                return;
            }
            result.bestX = std::max(result.bestX, s.x);
            SearchNode& node = nodes.at(outcome.id);
            node.farthest = std::max(nodes.at(node.parent).farthest, s.x);
            kept.offer(outcome.id, s, node.farthest);
        });
        beam = kept.ids();
        if (passedId != 0) break;
        const auto scoreOfNode = [&nodes](std::uint64_t id) { return scoreOf(nodes.at(id).state, nodes.at(id).farthest); };
        if (!beam.empty() && scoreOfNode(beam.front()) > bestScore) {
            bestScore = scoreOfNode(beam.front());
            stalled = 0;
        } else if (++stalled >= settings.stallSteps) {
            break;
        }
        if (settings.verbose && !beam.empty()) {
            const NodeState& best = nodes.at(beam.front()).state;
            std::fprintf(stderr, "step %ld frame %ld: %zu states, best x %.0f y %.0f\n", result.steps, best.frame,
                         beam.size(), best.x, best.y);
        }
    }
    for (std::uint64_t id : beam) tree.drop(id);
    if (passedId == 0) return result;
    tree.drop(passedId);
    result.found = true;
    result.passFrame = passFrame;
    result.script = scriptOf(nodes, passedId, passFrame);
    return result;
}
