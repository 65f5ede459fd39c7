#!/usr/bin/env bash
# What still screens cost: flagrun in a window of 800 x 480 on a virtual X
# server (no GPU), on the title, the mode select, the level select and a
# paused level, each measured for SECONDS once it has settled. Prints per
# screen the process's CPU in cores (from /proc over the measured seconds)
# and the frames presented per second (a run of SETTLE seconds subtracted
# from one of SETTLE + SECONDS, from --frame-stats).
#
#   bench/measure-still.sh [--seconds N] [--settle N] [--game PATH]
#
# --game measures another build of flagrun (say one from before a change)
# with this build's assets.
#
# Numbers depend on the machine and its load: compare runs made side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/flagrun"
seconds=10
settle=4
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --game) binary="$2"; shift 2 ;;
    *) echo "usage: bench/measure-still.sh [--seconds N] [--settle N] [--game PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "build first: scripts/build" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs it)" >&2; exit 1; }

work=$(mktemp -d /tmp/flagrun-still-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Screen points of the title's play button and the front world of the mode select.
echo "30 tap 531 120" > "$work/modes.txt"
printf '30 tap 531 120\n100 tap 326 240\n' > "$work/levels.txt"
echo "30 key pause" > "$work/paused.txt"
: > "$work/title.txt"

cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
binary=$1 work=$2 settle=$3 seconds=$4 assets=$5
hz=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
for screen in title modes levels paused; do
  level=()
  [ "$screen" = paused ] && level=(--level adventure:1)
  run() {  # FRAMES LOG
    "$binary" --assets "$assets" --mute --seed 1 "${level[@]}" --window 800x480 --frames "$1" --input "$work/$screen.txt" \
      --data-dir "$work/data-$screen-$1" --frame-stats 2> "$2" &
  }
  run $((settle * 60)) "$work/$screen.short"
  wait $!
  run $(((settle + seconds) * 60)) "$work/$screen.long"
  pid=$!
  sleep "$settle"
  before=$(cpu $pid) start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu $pid) end=$(date +%s.%N)
  wait $pid
  # Frames presented (a build that does not count them presents every interval's frame).
  presented() {
    sed -nE 's/.* ([0-9]+) frames presented.*/\1/p; t; s/.* ([0-9]+) frame intervals.*/\1/p' "$1"
  }
  awk -v s="$screen" -v b="$before" -v a="$after" -v hz="$hz" -v t0="$start" -v t1="$end" \
      -v p0="$(presented "$work/$screen.short")" -v p1="$(presented "$work/$screen.long")" -v secs="$seconds" \
      'BEGIN { printf "%-7s %.4f cores, %.1f presents per second\n", s, (a - b) / hz / (t1 - t0), (p1 - p0) / secs }'
done
INSIDE
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$binary" "$work" "$settle" "$seconds" "$root/build/assets"
