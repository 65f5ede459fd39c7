#!/usr/bin/env bash
# Plays every stored replay on two builds of the game and compares the traces
# byte for byte.
#   compare-replays.sh HOST_GAME TARGET_GAME ASSETS REPLAYS WORK
# HOST_GAME and TARGET_GAME are commands (TARGET_GAME may start the game under
# an emulator). FLAGRUN_COMPARE_JOBS replays play at once (default 2).
set -euo pipefail
host=$1 target=$2 assets=$3 replays=$4 work=$5
jobs=${FLAGRUN_COMPARE_JOBS:-2}
rm -rf "$work"
mkdir -p "$work"

# The level a replay plays: Level7 -> adventure:7, AdventureLevel3 -> challenge:3, boss2 -> boss:2.
level_of() {
  case "$1" in
    AdventureLevel*) echo "challenge:${1#AdventureLevel}" ;;
    Level*) echo "adventure:${1#Level}" ;;
    boss*) echo "boss:${1#boss}" ;;
    *) return 1 ;;
  esac
}

play() {  # GAME NAME SIDE
  local dir="$work/$2/$3"
  mkdir -p "$dir"
  $1 --headless --mute --seed 1 --assets "$assets" --data-dir "$dir/data" --level "$(level_of "$2")" \
    --input "$replays/$2.txt" --trace "$dir/trace.jsonl" 2>"$dir/log.txt" || echo "exit $?" >>"$dir/log.txt"
}

compare_one() {  # NAME
  play "$host" "$1" host
  play "$target" "$1" target
  if cmp -s "$work/$1/host/trace.jsonl" "$work/$1/target/trace.jsonl" && [ -s "$work/$1/host/trace.jsonl" ]; then
    echo "identical $1"
  else
    echo "DIFFERENT $1: $(cmp "$work/$1/host/trace.jsonl" "$work/$1/target/trace.jsonl" 2>&1 | head -1)"
  fi
}
export -f level_of play compare_one
export host target assets replays work

names=()
for f in "$replays"/*.txt; do names+=("$(basename "$f" .txt)"); done
results=$(printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'compare_one "$@"' _ {})
echo "$results" | sort
same=$(grep -c '^identical ' <<<"$results" || true)
echo "replays: $same/${#names[@]} identical"
((same == ${#names[@]}))
