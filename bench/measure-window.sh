#!/usr/bin/env bash
# What flagrun costs a machine, measured the way a player runs it: a window
# of 800 x 480 on a virtual X server (no GPU, so any OpenGL is software), a
# level whose view scrolls, for SECONDS. Prints the whole process's CPU in
# cores, its peak resident memory, the frame-interval distribution and the
# time to the first frame; then the headless simulation speed.
#
#   bench/measure-window.sh [--seconds N] [--against "COMMAND ..."]
#
# --against runs another program the same way under the same X server for the
# same time and prints flagrun's figures as ratios of its (CPU, memory).
# Numbers depend on the machine and its load: compare runs made side by side.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/flagrun"
seconds=20
against=""
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    *) echo "usage: bench/measure-window.sh [--seconds N] [--against \"COMMAND\"]" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "build first: scripts/build" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs it)" >&2; exit 1; }

work=$(mktemp -d /tmp/flagrun-measure-XXXXXX)
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 60))
# Hold right and jump now and then: the view scrolls all the way.
{
  echo "1 down right"
  for ((f = 30; f < frames; f += 40)); do echo "$f down jump"; echo "$((f + 8)) up jump"; done
} > "$work/walk.txt"

cat > "$work/inside.sh" <<INSIDE
set -euo pipefail
/usr/bin/time -f "%U %S %e %M" -o "$work/flagrun.time" "$binary" --mute --seed 1 --level adventure:1 \
  --window 800x480 --frames $frames --input "$work/walk.txt" --data-dir "$work/data" --frame-stats \
  2> "$work/flagrun.log"
if [ -n "$against" ]; then
  /usr/bin/time -f "%U %S %e %M" -o "$work/other.time" timeout -s INT $seconds $against > /dev/null 2>&1 || true
fi
INSIDE
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"

read -r user sys wall rss < "$work/flagrun.time"
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
cores=$(calc "($user + $sys) / $wall")
printf 'window:   %.3f cores, %d MiB resident\n' "$cores" $((rss / 1024))
grep "frame stats" "$work/flagrun.log" | sed 's/^flagrun: frame stats: /frames:   /'
if [ -n "$against" ] && [ -s "$work/other.time" ]; then
  read -r ouser osys owall orss < <(tail -n 1 "$work/other.time")
  ocores=$(calc "($ouser + $osys) / $owall")
  printf 'other:    %.3f cores, %d MiB resident\n' "$ocores" $((orss / 1024))
  printf 'ratios:   CPU %.2fx, memory %.2fx (flagrun / other)\n' \
    "$(calc "$cores / $ocores")" "$(calc "$rss / $orss")"
fi

# Headless simulation flat out (no drawing, no sound) in the map with the most objects.
busiest=$(grep -c "<object " "$root"/build/assets/Level*.tmx | sort -t: -k2 -n | tail -n 1 | cut -d: -f1)
number=$(basename "$busiest" .tmx | sed 's/^Level//')
simulated=100000
start=$(date +%s.%N)
"$binary" --headless --mute --seed 1 --level "adventure:$number" --frames $simulated --data-dir "$work/sim" \
  > /dev/null 2>&1
end=$(date +%s.%N)
printf 'headless: %.0f frames per second (adventure:%s, %d frames)\n' \
  "$(calc "$simulated / ($end - $start)")" "$number" $simulated
