#!/bin/bash
# Runs the real game headless with drag_piece.txt twice and checks the pictures it wrote:
# before the drag the board cell is empty and the piece waits in the tray; afterwards the cell holds the
# piece's colour and a new piece of another colour fills the tray slot; both runs give the same frames.
# Usage: drag_piece.sh BLOCKHAT PNG_PROBE SCRIPT WORKDIR
set -euo pipefail
blockhat=$1 probe=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
for run in 1 2; do
  "$blockhat" --demo --headless --fixed-step --seed 7 --data-dir "$work/data$run" --script "$script" \
    --screenshot-at "10:$work/before$run.png" --screenshot "$work/after$run.png" --log-level warning
done
# At 540x960 a world unit is 35 pixels; board cell (4, 1) is centred at pixel (247, 264).
"$probe" "$work/before1.png" 247 264 51 54 62 20   257 822 253 196 80 60
"$probe" "$work/after1.png"  247 264 253 196 80 60  257 822 72 190 225 60
cmp "$work/before1.png" "$work/before2.png"
cmp "$work/after1.png" "$work/after2.png"
echo "drag_piece: ok"
