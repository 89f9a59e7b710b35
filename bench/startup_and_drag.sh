#!/bin/bash
# Whole-binary benchmarks of the real game, headless on the software renderer:
#  1. start-up: from just before the process is started to the first presented frame of the game scene,
#     over RUNS runs, each with a fresh data folder;
#  2. the wall-clock time and the main thread's CPU time of one frame while a tray piece is dragged over
#     the board every frame for a few seconds, at 540x960 and at 1080x1920, in a data folder where no
#     pop-up is due (so the frames are those of a drag, not of a reward pop-up over the board); the
#     script checks in two screenshots that the piece really left its slot and is over the board.
# Both figures come from the binary's debug log: the front end logs the system-clock time at which each
# scene's first frame was presented, and at exit summaries of the frames that ended with a touch held
# (median, 95th percentile, max).
# Usage: bench/startup_and_drag.sh [BLOCKHAT] [RUNS] [DRAG_SECONDS]
#   default BLOCKHAT build/bench/src/app/blockhat (the optimised build of bench/README.md), RUNS 10, DRAG_SECONDS 5
# With BENCH_RENDERER=gl the game opens a real window with the accelerated renderer instead (run it under
# an X server, e.g. xvfb-run -a -s "-screen 0 1280x2048x24" bench/startup_and_drag.sh ...).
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

common=(--fixed-step --seed 7 --mode classic --log-level debug)
if [ "${BENCH_RENDERER:-software}" != gl ]; then
  common=(--headless --software "${common[@]}")
else
  # Frames back to back, as headless: the cost of a frame, not the wait for the display's refresh.
  export SDL_RENDER_VSYNC=0
fi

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

# 2. Dragging. A data folder where nothing is due: the daily login gift was already given today (its
# next date is tomorrow's midnight, stored as the game stores dates), so no pop-up covers the board.
seed_no_reward_due() {
  python3 - "$1/settings.db" <<'PY'
import datetime, sqlite3, sys
tomorrow = datetime.datetime.combine(datetime.date.today() + datetime.timedelta(days=1), datetime.time())
unix = int(tomorrow.timestamp())  # local midnight as seconds since 1970
binary = ((unix + 62135596800) * 10_000_000) | (1 << 63)  # UTC ticks since year 1, "local" kind bit
binary -= 1 << 64  # the stored text is the signed 64-bit value
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)")
db.execute("INSERT OR REPLACE INTO settings VALUES ('daily_reward_next_date', NULL, ?)", (str(binary),))
db.execute("INSERT OR REPLACE INTO settings VALUES ('daily_reward_day_count', 0, NULL)")
db.commit()
PY
}

# The mean brightness (0..1) of a square of the picture around a point.
mean_at() {
  convert "$1" -crop "$4x$4+$(($2 - $4 / 2))+$(($3 - $4 / 2))" -colorspace Gray -format '%[fx:mean]' info:
}

# A window point scales with the window (the layout keeps its proportions); at 540x960 the middle tray
# piece sits at (270, 760) and the board spans (30..510, 185..660). The touch goes down on the piece after
# one second (the tray has filled by then), then moves every frame along a figure over the board, and is
# still held when the run ends, so no placement happens.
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
echo "one frame while a piece is dragged ($((drag_seconds * 60)) frames of dragging):"
for size in 540x960 1080x1920; do
  scale=$(awk -v w="${size%x*}" 'BEGIN { print w / 540 }')
  drag_script "$scale" > "$work/drag-$size.txt"
  data="$work/drag-data-$size"
  mkdir -p "$data"
  seed_no_reward_due "$data"
  "$blockhat" "${common[@]}" --size "$size" --frames "$drag_frames" --data-dir "$data" \
    --script "$work/drag-$size.txt" --screenshot-at "55:$work/before-$size.png" \
    --screenshot-at "$((drag_frames - 1)):$work/during-$size.png" 2> "$work/drag-$size.log"
  if grep -q "daily reward: day" "$work/drag-$size.log"; then
    echo "startup_and_drag: the $size run showed the daily reward pop-up after all" >&2
    exit 1
  fi
  # The piece left the middle slot: the slot's square changed from the frame before the touch.
  slot_x=$(awk -v k="$scale" 'BEGIN { printf "%d", 270 * k }')
  slot_y=$(awk -v k="$scale" 'BEGIN { printf "%d", 760 * k }')
  box=$(awk -v k="$scale" 'BEGIN { printf "%d", 60 * k }')
  before=$(mean_at "$work/before-$size.png" "$slot_x" "$slot_y" "$box")
  during=$(mean_at "$work/during-$size.png" "$slot_x" "$slot_y" "$box")
  if ! awk -v a="$before" -v b="$during" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d > 0.02) }'; then
    echo "startup_and_drag: the $size drag did not move the piece (slot brightness $before, then $during)" >&2
    exit 1
  fi
  wall=$(grep "frame wall time over .* frames with a touch held:" "$work/drag-$size.log" || true)
  cpu=$(grep "frame main-thread CPU time over .* frames with a touch held:" "$work/drag-$size.log" || true)
  if [ -z "$wall" ] || [ -z "$cpu" ]; then
    echo "startup_and_drag: the $size run held no touch; its log:" >&2
    tail -20 "$work/drag-$size.log" >&2
    exit 1
  fi
  echo "  $size  ${wall#*\] }"
  echo "  $size  ${cpu#*\] }"
done
