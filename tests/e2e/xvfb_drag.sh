#!/bin/bash
# Starts the real game window on a virtual X display, drags the square piece from the tray onto the board
# with the mouse as a player would (xdotool), takes a picture of the window from the X server (import)
# and checks that the piece landed; then replays the session it recorded, headless, to the same board. Usage: xvfb_drag.sh BLOCKHAT PNG_PROBE WORKDIR
# (run inside xvfb-run; the window is 540x960 points.)
set -euo pipefail
blockhat=$1 probe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$blockhat" --demo --data-dir "$work/data" --seed 7 --log-level warning --record "$work/session.txt" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Blockhat$' | head -n 1)
# Wait (up to 30 s: a debug build makes its art and sounds slowly) until the window shows the tray.
for attempt in $(seq 60); do
  import -window "$window" "$work/start.png"
  if "$probe" "$work/start.png" 257 822 253 196 80 60 > /dev/null; then break; fi
  sleep 0.5
done
"$probe" "$work/start.png" 257 822 253 196 80 60
# Window points: the tray's square piece at (257, 822), board cell (4, 1) at (247, 264); the piece floats
# 2.2 world units (77 points) above the finger, so the finger ends 77 points below the cell it fills.
xdotool mousemove --window "$window" 257 822
sleep 0.3
xdotool mousedown 1
for y in 800 760 700 640 580 520 460 400 360 341; do
  xdotool mousemove --window "$window" 270 "$y"
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 1.0
import -window "$window" "$work/window.png"
"$probe" "$work/window.png" 247 264 253 196 80 60  257 822 72 190 225 60
kill -TERM "$game"
wait "$game"
trap - EXIT
# The recorded session replays headless to the same board.
grep -q ' down world ' "$work/session.txt"
tail -n 1 "$work/session.txt" | grep -q ' quit$'
"$blockhat" --demo --headless --fixed-step --seed 7 --data-dir "$work/replay" --script "$work/session.txt" \
  --screenshot "$work/replay.png" --log-level warning
"$probe" "$work/replay.png" 247 264 253 196 80 60  257 822 72 190 225 60
echo "xvfb_drag: ok"
