#!/usr/bin/env python3
"""Searches an input script that finishes a map, by playing the real game.

The game is deterministic for a seed and an input script, so the search
plays candidate scripts headless and reads their traces: in the run-up it
heads right (hopping and double-jumping where that keeps the hero alive),
in the arena it tries, every half second, to stand, walk either way, jump
or double-jump, throwing or not, and keeps the choice that leaves the boss
weakest while the hero survives a little longer; it backs off when every
choice dies. The script ends once the level is passed. Without --arena-x
(a map with a flagpole) the whole map is a run-up.

    tools/bosses/boss_replay_search.py --game build/flagrun --assets build/assets \
        --level boss:3 --arena-x 1760 --out assets-src/replays/boss3.txt
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

SEGMENT = 30          # frames per choice
LOOKAHEAD = 90        # frames the hero must survive (throwing) after a choice
PASS_WAIT = 330       # frames allowed from the killing hit to the pass
MAX_FRAMES = 300 * 60

RUN_UP = [("right", 0, False), ("right", 1, False), ("right", 2, False), ("none", 0, False), ("left", 0, False)]
FIGHT = [(d, j, f) for f in (True, False) for j in (0, 1, 2) for d in ("none", "right", "left")]


def segment_events(start, action, held):
    """Events of one segment from `start`, and the direction held after it."""
    direction, jumps, fire = action
    events = []
    if held != direction:
        if held != "none":
            events.append((start, "up " + held))
        if direction != "none":
            events.append((start, "down " + direction))
    if jumps >= 1:
        events += [(start, "down jump"), (start + 2, "up jump")]
    if jumps >= 2:
        events += [(start + 16, "down jump"), (start + 18, "up jump")]
    if fire:
        events += [(start + 1, "down fire"), (start + 3, "up fire")]
    return events, direction


def script_of(actions, first_frame=1):
    lines, held = [], "none"
    for i, action in enumerate(actions):
        events, held = segment_events(first_frame + i * SEGMENT, action, held)
        lines += ["%d %s" % e for e in sorted(events, key=lambda e: e[0])]
    return lines


class Game:
    def __init__(self, args):
        self.args = args
        self.tmp = tempfile.mkdtemp(prefix="boss-search-")

    def play(self, lines, frames):
        """The trace of a run: one dict per frame."""
        run = tempfile.mkdtemp(dir=self.tmp)
        script = os.path.join(run, "input.txt")
        trace = os.path.join(run, "trace.jsonl")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        done = subprocess.run([self.args.game, "--headless", "--mute", "--seed", "1", "--assets", self.args.assets,
                               "--data-dir", os.path.join(run, "data"), "--level", self.args.level, "--input", script,
                               "--trace", trace, "--frames", str(frames)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        if done.returncode != 0:
            sys.exit("the game failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
        with open(trace) as f:
            rows = [json.loads(line) for line in f if line.strip()]
        subprocess.run(["rm", "-rf", run])
        return rows


def alive(rows):
    return bool(rows) and not any(r.get("dead") for r in rows) and all(r.get("scene") == "CCGameLayer" for r in rows)


def search(game):
    actions = []
    tried = {}   # depth -> actions already given up at that depth
    arena_frame = None
    while True:
        frame = 1 + len(actions) * SEGMENT
        if frame > MAX_FRAMES:
            sys.exit("no way found within the level's time")
        in_fight = arena_frame is not None
        choices = [a for a in (FIGHT if in_fight else RUN_UP) if a not in tried.get(len(actions), [])]

        def evaluate(action):
            # in the fight the hero keeps throwing from where the choice left him
            after = [("none", 0, True)] * (LOOKAHEAD // SEGMENT) if in_fight else []
            lines = script_of(actions + [action] + after)
            rows = game.play(lines, frame + SEGMENT + (LOOKAHEAD if in_fight else 0))
            return action, rows

        with concurrent.futures.ThreadPoolExecutor(max_workers=game.args.jobs) as pool:
            results = list(pool.map(evaluate, choices))
        best, best_score = None, None
        for action, rows in results:
            if not alive(rows):
                continue
            end = rows[min(len(rows), frame + SEGMENT) - 1]
            if in_fight:
                score = (-end["boss"], -rows[-1]["boss"], action[2], action[0] == "none")
            else:
                score = (end["x"], -action[1])
            if best_score is None or score > best_score:
                best, best_score = (action, rows), score
        if best is None:
            # every choice dies: back off one choice
            if not actions:
                sys.exit("the hero cannot survive the start")
            tried.pop(len(actions), None)
            tried.setdefault(len(actions) - 1, []).append(actions.pop())
            continue
        action, rows = best
        actions.append(action)
        end = rows[min(len(rows), frame + SEGMENT) - 1]
        if arena_frame is None and game.args.arena_x is not None and end["x"] >= game.args.arena_x:
            arena_frame = frame
            print("arena at frame", frame, file=sys.stderr)
        print("frame %d boss %d x %.0f %s" % (frame + SEGMENT, end["boss"], end["x"], action), file=sys.stderr)
        if (in_fight and end["boss"] == 0) or any(r.get("passed") for r in rows):
            return actions, frame + SEGMENT


def main():
    global SEGMENT
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--level", required=True)
    parser.add_argument("--arena-x", type=float, help="x of a boss map's bossstartpos, px")
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--segment", type=int, default=SEGMENT, help="frames per choice")
    args = parser.parse_args()
    SEGMENT = args.segment
    game = Game(args)
    actions, kill_frame = search(game)
    lines = script_of(actions)
    last = kill_frame + PASS_WAIT
    lines.append("%d up fire" % last)
    rows = game.play(lines, last)
    passed = next((r["frame"] for r in rows if r.get("passed")), None)
    if passed is None or any(r.get("dead") for r in rows[:passed]):
        sys.exit("the kill did not pass the level")
    with open(args.out, "w") as f:
        f.write("# %s: found by tools/bosses/boss_replay_search.py\n" % args.level)
        f.write("\n".join(lines) + "\n")
    print("passed at frame", passed, file=sys.stderr)


if __name__ == "__main__":
    main()
