#!/bin/bash
# Plays a rotate, hard or double-cross game in the real binary from scripted touches with fixed seeds and
# checks what it leaves: the saved games must equal the planned ones, and per mode
#  rotate:       the pieces were turned by taps on their rotate buttons; the turned piece still in the tray
#                is saved with its turned matrix;
#  hard:         eight placements with the tray topped up after each one;
#  double_cross: part one ends after a clear over dotted tiles, scored by the multiplier rule, with dots in
#                the saved board; the restarted binary resumes and plays until no piece fits, and the game
#                ends at once (no question to continue) with the planned score and an emptied slot.
# Takes the mode's picture: OUTDIR/mode-<mode>.png (rotate just after a turn, hard at a drop, double cross
# while a piece over dotted tiles shows the lines it completes).
# Usage: modes_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE MODE WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 save=$3 mode=$4 work=$5
case "$mode" in
  rotate) seed1=5 seed2=0 slot=progressRotate picture=mode-rotate.png ;;
  hard) seed1=9 seed2=0 slot=progressHard picture=mode-hard.png ;;
  double_cross) seed1=3 seed2=4 slot=progressDoubleCross picture=mode-double-cross.png ;;
  *) echo "modes_game: unknown mode $mode" >&2; exit 2 ;;
esac
rm -rf "$work" && mkdir -p "$work/data"
"$planner" "$work" "$mode" "$seed1" "$seed2"
value() { awk -v key="$1" '$1 == key {$1 = ""; sub(/^ /, ""); print}' "$work/expected.txt"; }
frames1=$(value frames1)

"$blockhat" --headless --fixed-step --seed "$seed1" --mode "$mode" --data-dir "$work/data" \
  --script "$work/part1.txt" --frames "$frames1" --log-level debug \
  --screenshot-at "$(value shot):$work/$picture" 2> "$work/run1.log"
if grep -q "no sprite at" "$work/run1.log"; then
  echo "modes_game: sprites are missing:" >&2
  grep "no sprite at" "$work/run1.log" | sort -u >&2
  exit 1
fi
"$save" dump "$work/data/progress.gd" > "$work/run1.json"
"$save" dump "$work/planned1.gd" > "$work/planned1.json"
if ! diff -u "$work/planned1.json" "$work/run1.json"; then
  echo "modes_game: the saved games after part one differ from the plan" >&2
  exit 1
fi
if ! grep -q "\"$slot\": {" "$work/run1.json"; then
  echo "modes_game: the $slot slot is empty after part one" >&2
  exit 1
fi
if ! grep -q "\"pointsScored\": $(value score1)\b" "$work/run1.json"; then
  echo "modes_game: the saved score is not the planned $(value score1)" >&2
  exit 1
fi
if [ ! -s "$work/$picture" ]; then
  echo "modes_game: no picture $work/$picture" >&2
  exit 1
fi

case "$mode" in
  rotate)
    # The planner checked that its saved tray holds the kept piece turned; the run's saved games equal
    # the plan's, and the turns were taps on the rotate buttons the tray put under its slots.
    if ! grep -q "buttons init" "$work/run1.log"; then
      echo "modes_game: the rotate buttons were never placed" >&2
      exit 1
    fi
    echo "modes_game: rotate ok (placed $(value turned), kept $(value held) turned)"
    ;;
  hard)
    echo "modes_game: hard ok (score $(value score1) after eight placements)"
    ;;
  double_cross)
    if ! grep -Eq '"dotCount": [1-9]' "$work/run1.json"; then
      echo "modes_game: no dotted tile in the saved double-cross board" >&2
      exit 1
    fi
    final=$(value final_score)
    "$blockhat" --headless --fixed-step --seed "$seed2" --mode double_cross --data-dir "$work/data" \
      --script "$work/part2.txt" --log-level debug 2> "$work/run2.log"
    if ! grep -q "game over: score $final," "$work/run2.log"; then
      echo "modes_game: the double-cross game did not end with the planned score $final" >&2
      grep "game over" "$work/run2.log" >&2 || true
      exit 1
    fi
    if grep -q "asking to continue" "$work/run2.log"; then
      echo "modes_game: double cross asked to continue" >&2
      exit 1
    fi
    "$save" dump "$work/data/progress.gd" > "$work/run2.json"
    if ! grep -q '"progressDoubleCross": null' "$work/run2.json"; then
      echo "modes_game: the double-cross slot still holds the ended game" >&2
      exit 1
    fi
    echo "modes_game: double_cross ok (a dotted clear scored $(value dotted_score), final score $final)"
    ;;
esac
