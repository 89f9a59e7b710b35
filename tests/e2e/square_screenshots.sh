#!/bin/bash
# Makes the documentation's pictures of the square game from one scripted headless classic game (seed 6,
# whose greedy play clears two lines at once): the start, a piece held over the board, the combo display,
# and the dimmed board when no piece fits. Fails when a picture is missing or a sprite could not be found,
# and when the sparks of the combo burst are not where the planner saw them in a picture of their own.
# Usage: square_screenshots.sh BLOCKHAT PLANNER PNG_PROBE OUTDIR   (the pictures are OUTDIR/game-*.png)
set -euo pipefail
blockhat=$1 planner=$2 probe=$3 out=$4
seed=6
rm -rf "$out" && mkdir -p "$out"
"$planner" "$out" "$seed"
frame() { awk -v key="$1" '$1 == key {print $2}' "$out/frames.txt"; }
# The combo picture and the floating points are fully shown a quarter second after the drop.
combo=$(($(frame combo) + 15))
"$blockhat" --headless --fixed-step --seed "$seed" --mode classic --data-dir "$out/data" \
  --script "$out/game.txt" --log-level debug \
  --screenshot-at "$(frame start):$out/game-start.png" \
  --screenshot-at "$(frame drag):$out/game-drag.png" \
  --screenshot-at "$combo:$out/game-combo.png" \
  --screenshot-at "$(frame no_moves):$out/game-no-moves.png" \
  --screenshot-at "$(frame sparks):$out/combo-sparks.png" 2> "$out/run.log"
if grep -q "no sprite at" "$out/run.log"; then
  echo "square_screenshots: sprites are missing:" >&2
  grep "no sprite at" "$out/run.log" | sort -u >&2
  exit 1
fi
if ! grep -q "no moves left" "$out/run.log"; then
  echo "square_screenshots: the game never ran out of moves" >&2
  exit 1
fi
for name in start drag combo no-moves; do
  if [ ! -s "$out/game-$name.png" ]; then
    echo "square_screenshots: no picture $out/game-$name.png" >&2
    exit 1
  fi
done
# The pixels at the centres of the sparks are the sparks' colours blended over what lies under them; the
# planner chose sparks that change their pixel far more than the probe's tolerance.
# shellcheck disable=SC2046
if ! "$probe" "$out/combo-sparks.png" $(cat "$out/sparks.txt"); then
  echo "square_screenshots: the sparks of the combo burst are not drawn where they fly" >&2
  exit 1
fi
echo "square_screenshots: pictures in $out"
