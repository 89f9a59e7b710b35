#!/bin/bash
# A long run of the real game playing by itself (--autoplay-fast, headless, software renderer) for one
# binary or for a new and an old one in turn (with DRAW=1, --autoplay instead: every frame is drawn, as
# while someone watches, so the figures include the drawing's memory and time): the resident memory sampled from /proc/PID/status (VmRSS)
# every half second, and the main thread's CPU time (utime + stime of /proc/PID/task/PID/stat) over
# the placements the autoplayer reports at exit.
# Usage: [DRAW=1] bench/play_memory_and_cpu.sh FRAMES BLOCKHAT [OLD_BLOCKHAT]
# Prints per binary: placements, main-thread CPU per placement, VmRSS at the first sample after the
# first tenth of the run, the median and the maximum, and the last sample; and the samples to
# $OUT/<name>-rss.txt when OUT is set.
set -euo pipefail
frames=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/blockhat-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
autoplay=--autoplay-fast
if [ "${DRAW:-0}" = 1 ]; then autoplay=--autoplay; fi

run_one() {
  local name=$1 blockhat=$2
  local data="$work/data-$name" samples="$work/$name-rss.txt" cpu=0
  : > "$samples"
  "$blockhat" --headless --software --fixed-step --seed 11 "$autoplay" --mode classic --frames "$frames" \
    --data-dir "$data" --log-level info 2> "$work/$name.log" &
  local pid=$! started=$EPOCHREALTIME
  while kill -0 "$pid" 2>/dev/null; do
    local rss stat
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    stat=$(cut -d')' -f2- "/proc/$pid/task/$pid/stat" 2>/dev/null || true)
    if [ -n "$rss" ] && [ -n "$stat" ]; then
      cpu=$(echo "$stat" | awk '{ print $12 + $13 }')  # utime and stime, fields 14 and 15 of the whole line
      echo "$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') $rss" >> "$samples"
    fi
    sleep 0.5
  done
  wait "$pid"
  local placements
  placements=$(grep -o 'autoplay: [0-9]* placements' "$work/$name.log" | awk '{ print $2 }' | tail -n 1)
  [ -n "$placements" ] || { echo "play_memory_and_cpu: $name reported no placements" >&2; tail "$work/$name.log" >&2; exit 1; }
  local median max
  median=$(awk '{ print $2 }' "$samples" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  max=$(awk '{ print $2 }' "$samples" | sort -n | tail -n 1)
  awk -v name="$name" -v placements="$placements" -v cpu="$cpu" -v ticks="$ticks" -v median="$median" \
    -v max="$max" '
    { t[NR] = $1; r[NR] = $2 }
    END {
      n = NR; first = int(n / 10) + 1
      printf "%s: %d placements in %.0f s, main-thread CPU %.0f us per placement (%.2f s in all); ", \
        name, placements, t[n], cpu / ticks * 1e6 / placements, cpu / ticks
      printf "VmRSS MB: at %.0f s %.1f, median %.1f, max %.1f, last (%.0f s) %.1f\n", \
        t[first], r[first] / 1024, median / 1024, max / 1024, t[n], r[n] / 1024
    }' "$samples"
  if [ -n "${OUT:-}" ]; then cp "$samples" "$OUT/$name-rss.txt"; fi
}

run_one new "$1"
if [ $# -ge 2 ]; then run_one old "$2"; fi
