#!/bin/bash
# Whole-binary benchmarks of the real game, headless on the software renderer:
#  1. start-up: from just before the process is started to the first presented frame of the game scene,
#     over RUNS runs, each with a fresh data folder;
#  2. the CPU time of one frame while a tray piece is dragged over the board every frame for a few seconds,
#     at 540x960 and at 1080x1920.
# Both figures come from the binary's debug log: the front end logs the system-clock time at which each
# scene's first frame was presented, and at exit a summary of the process CPU time of the frames that
# ended with a touch held (median, 95th percentile, max).
# Usage: bench/startup_and_drag.sh [BLOCKHAT] [RUNS] [DRAG_SECONDS]
#   default BLOCKHAT build/bench/src/app/blockhat (the optimised build of bench/README.md), RUNS 10, DRAG_SECONDS 5
set -euo pipefail
blockhat=${1:-build/bench/src/app/blockhat}
runs=${2:-10}
drag_seconds=${3:-5}
if [ ! -x "$blockhat" ]; then
  echo "startup_and_drag: no binary at $blockhat (build it first, see bench/README.md)" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/blockhat-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Prints "median min max" of the numbers on stdin (the median of an even count is the lower middle).
stats() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; printf "%.1f %.1f %.1f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

common=(--headless --software --fixed-step --seed 7 --mode classic --log-level debug)

# 1. Start-up. Three frames: the first drawn frame is not the last one, whose quit work would come first.
: > "$work/startup.txt"
for ((i = 1; i <= runs; ++i)); do
  data="$work/startup-data-$i"
  start=$EPOCHREALTIME
  "$blockhat" "${common[@]}" --frames 3 --data-dir "$data" 2> "$work/startup-$i.log"
  line=$(grep "scene 'GameScene' first drawn at frame" "$work/startup-$i.log" || true)
  if [ -z "$line" ]; then
    echo "startup_and_drag: run $i never drew the game scene; its log:" >&2
    cat "$work/startup-$i.log" >&2
    exit 1
  fi
  presented=$(sed -E 's/.*presented at ([0-9.]+) s.*/\1/' <<< "$line")
  cpu=$(sed -E 's/.*: ([0-9.]+) ms of process CPU.*/\1/' <<< "$line")
  awk -v s="$start" -v p="$presented" -v c="$cpu" 'BEGIN { printf "%.3f %.3f\n", (p - s) * 1000, c }' \
    >> "$work/startup.txt"
done
read -r wall_median wall_min wall_max < <(awk '{ print $1 }' "$work/startup.txt" | stats)
read -r cpu_median cpu_min cpu_max < <(awk '{ print $2 }' "$work/startup.txt" | stats)
echo "start-up to the first presented frame of the game scene ($runs runs, fresh data folder each):"
echo "  wall clock   median $wall_median ms  (min $wall_min, max $wall_max)"
echo "  process CPU  median $cpu_median ms  (min $cpu_min, max $cpu_max)"

# 2. Dragging. A window point scales with the window (the layout keeps its proportions); at 540x960 the
# middle tray piece sits at (270, 760) and the board spans (30..510, 185..660). The touch goes down on the
# piece after one second (the tray has filled by then), then moves every frame along a figure over the
# board, and is still held when the run ends, so no placement happens.
drag_script() {
  local scale=$1
  awk -v k="$scale" -v n="$((drag_seconds * 60))" 'BEGIN {
    printf "1.0000 down %.1f %.1f\n", 270 * k, 760 * k
    for (i = 1; i <= n; ++i) {
      a = i / 60.0
      x = 270 + 200 * sin(a * 2.1)
      y = 420 + 200 * sin(a * 1.3)
      printf "%.4f move %.1f %.1f\n", 1.0 + i / 60.0, x * k, y * k
    }
  }'
}
drag_frames=$((60 + drag_seconds * 60 + 1))
echo "CPU time of one frame while a piece is dragged ($((drag_seconds * 60)) frames of dragging):"
for size in 540x960 1080x1920; do
  scale=$(awk -v w="${size%x*}" 'BEGIN { print w / 540 }')
  drag_script "$scale" > "$work/drag-$size.txt"
  "$blockhat" "${common[@]}" --size "$size" --frames "$drag_frames" --data-dir "$work/drag-data-$size" \
    --script "$work/drag-$size.txt" 2> "$work/drag-$size.log"
  summary=$(grep "frames with a touch held:" "$work/drag-$size.log" || true)
  if [ -z "$summary" ]; then
    echo "startup_and_drag: the $size run held no touch; its log:" >&2
    tail -20 "$work/drag-$size.log" >&2
    exit 1
  fi
  echo "  $size  ${summary#*\] }"
done
