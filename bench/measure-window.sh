#!/usr/bin/env bash
# What flagrun costs a machine, measured the way a player runs it: a window
# on a virtual X server (no GPU, so any OpenGL is software), a level whose
# view scrolls, for SECONDS, at each window size asked for. Prints, per size,
# the whole process's CPU in cores, its peak resident memory, the
# frame-interval distribution and the time to the first frame, then each
# size's CPU as a ratio of the first size's. Then, at the default window
# size, the screen changes a player goes through (title, mode select, world
# map, level 1 played through, its level-clear card, level 2) and each boss
# fight played by its stored replay, with the longest work of any frame
# (ticks and drawing, without the wait for the next frame): the frame budget
# is 20 ms. Last the headless simulation speed over the stored replays.
#
#   bench/measure-window.sh [--seconds N] [--sizes "800x480 960x540 ..."]
#                           [--bosses "1 2 3 4 5"] [--binary PATH] [--against "COMMAND ..."]
#
# --sizes: window sizes in pixels (default 800x480, the design size, then the
# default window 960x540, 1280x720 and 1920x1080). --binary: another build of
# the game (to compare two builds side by side; default build/flagrun).
# --against runs another program the same way under the same X server for the
# same time and prints flagrun's figures at the first size as ratios of its.
# Numbers depend on the machine and its load: compare runs made side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/flagrun"
seconds=20
sizes="800x480 960x540 1280x720 1920x1080"
bosses="1 2 3 4 5"
against=""
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --bosses) bosses="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    *) echo "usage: bench/measure-window.sh [--seconds N] [--sizes \"WxH ...\"] [--bosses \"N ...\"] [--binary PATH] [--against \"COMMAND\"]" >&2
       exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "build first: scripts/build" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs it)" >&2; exit 1; }
assets="$root/build/assets"

work=$(mktemp -d /tmp/flagrun-measure-XXXXXX)
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 60))
# Hold right and jump now and then: the view scrolls all the way.
{
  echo "1 down right"
  for ((f = 30; f < frames; f += 40)); do echo "$f down jump"; echo "$((f + 8)) up jump"; done
} > "$work/walk.txt"

# Title -> mode select -> world map -> level 1 (its stored replay) -> the
# level-clear card -> its next button -> level 2, walked for a few seconds.
# Taps in design units of the default 960 x 540 window.
levelStart=131
{
  echo "30 tap 531 120"
  echo "100 tap 326 240"
  echo "130 tap 107 342"
  grep -v '^#' "$root/assets-src/replays/Level1.txt" | awk -v s=$levelStart 'NF { $1 = $1 + s; print }'
} > "$work/screens.txt"
passed=$(grep -o 'passed at frame [0-9]*' "$root/assets-src/replays/Level1.txt" | grep -o '[0-9]*$')
nextTap=$((levelStart + passed + 150))
{ echo "$nextTap tap 551 145"; echo "$((nextTap + 30)) down right"; } >> "$work/screens.txt"
screenFrames=$((nextTap + 300))
# Each boss fight to a second after its replay's last input.
bossRuns=""
for boss in $bosses; do
  last=$(grep -v '^#' "$root/assets-src/replays/boss$boss.txt" | awk 'NF { f = $1 } END { print f }')
  bossRuns="$bossRuns $boss:$((last + 60))"
done

# The virtual screen holds the largest window asked for.
screenW=1024 screenH=768
for size in $sizes; do
  w=${size%x*} h=${size#*x}
  ((w > screenW)) && screenW=$w
  ((h > screenH)) && screenH=$h
done

cat > "$work/inside.sh" <<INSIDE
set -euo pipefail
for size in $sizes; do
  rm -rf "$work/data"
  /usr/bin/time -f "%U %S %e %M" -o "$work/flagrun-\$size.time" "$binary" --assets "$assets" --mute --seed 1 \
    --level adventure:1 --window \$size --frames $frames --input "$work/walk.txt" --data-dir "$work/data" \
    --frame-stats 2> "$work/flagrun-\$size.log"
done
rm -rf "$work/data"
"$binary" --assets "$assets" --mute --seed 1 --frames $screenFrames --input "$work/screens.txt" \
  --data-dir "$work/data" --frame-stats 2> "$work/screens.log"
for run in $bossRuns; do
  boss=\${run%%:*}
  rm -rf "$work/data"
  "$binary" --assets "$assets" --mute --seed 1 --level boss:\$boss --frames \${run#*:} \
    --input "$root/assets-src/replays/boss\$boss.txt" --data-dir "$work/data" --frame-stats 2> "$work/boss\$boss.log"
done
if [ -n "$against" ]; then
  /usr/bin/time -f "%U %S %e %M" -o "$work/other.time" timeout -s INT $seconds $against > /dev/null 2>&1 || true
fi
INSIDE
xvfb-run -a -s "-screen 0 ${screenW}x${screenH}x24" bash "$work/inside.sh"

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
first="" firstCores="" firstRss=""
for size in $sizes; do
  read -r user sys wall rss < "$work/flagrun-$size.time"
  cores=$(calc "($user + $sys) / $wall")
  if [ -z "$first" ]; then first=$size firstCores=$cores firstRss=$rss; fi
  printf 'window %s:   %.3f cores (%.2fx %s), %d MiB resident\n' "$size" "$cores" \
    "$(calc "$cores / $firstCores")" "$first" $((rss / 1024))
  grep "frame stats" "$work/flagrun-$size.log" | sed "s/^flagrun: frame stats: /  frames:   /"
done
grep "frame stats" "$work/screens.log" | sed "s/^flagrun: frame stats: /screens (title to level 2):   /"
for boss in $bosses; do
  grep "frame stats" "$work/boss$boss.log" | sed "s/^flagrun: frame stats: /boss $boss fight:   /"
done
if [ -n "$against" ] && [ -s "$work/other.time" ]; then
  read -r ouser osys owall orss < <(tail -n 1 "$work/other.time")
  ocores=$(calc "($ouser + $osys) / $owall")
  printf 'other:    %.3f cores, %d MiB resident\n' "$ocores" $((orss / 1024))
  printf 'ratios:   CPU %.2fx, memory %.2fx (flagrun at %s / other)\n' \
    "$(calc "$firstCores / $ocores")" "$(calc "$firstRss / $orss")" "$first"
fi

# Headless simulation flat out (no drawing, no sound): every stored replay,
# each played to its end as the tests play it, less the same map's start-up
# (a run of one frame): frames of play per second.
# CPU seconds (user + system) of a run: steadier than wall time on a busy machine.
calcTime() {
  /usr/bin/time -f "%U %S" -o "$work/run.time" "$@" > /dev/null 2>&1 || true
  read -r u s < "$work/run.time"
  calc "$u + $s"
}
total=0 elapsed=0
for replay in "$root"/assets-src/replays/*.txt; do
  map=$(basename "$replay" .txt)
  case "$map" in
    AdventureLevel*) level="challenge:${map#AdventureLevel}" ;;
    Level*) level="adventure:${map#Level}" ;;
    boss*) level="boss:${map#boss}" ;;
    *) continue ;;
  esac
  run=("$binary" --headless --mute --seed 1 --assets "$assets" --level "$level" --input "$replay")
  rm -rf "$work/sim"
  startup=$(calcTime "${run[@]}" --frames 1 --data-dir "$work/sim")
  rm -rf "$work/sim"
  whole=$(calcTime "${run[@]}" --trace "$work/trace.jsonl" --data-dir "$work/sim")
  total=$((total + $(wc -l < "$work/trace.jsonl") - 1))
  elapsed=$(calc "$elapsed + $whole - $startup")
done
printf 'headless: %.0f frames of play per CPU second (the stored replays, nothing drawn, %d frames)\n' \
  "$(calc "$total / $elapsed")" "$total"
