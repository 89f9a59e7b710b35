#!/bin/bash
# Plays a hex classic game in the real binary from scripted drags with fixed seeds: the first part clears
# at least one line and is stopped mid-game (--frames); its saved games must equal the planned ones, with
# the hex classic slot filled. The restarted binary must resume that board (its drags only fit the resumed
# board and tray) and leave the planned saved games and score after three more placements.
# Usage: hex_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
"$planner" "$work" 11 12
value() { awk -v key="$1" '$1 == key {print $2}' "$work/expected.txt"; }
frames1=$(value frames1)
score1=$(value score1)
score2=$(value score2)
if [ "$(value lines)" -lt 1 ]; then
  echo "hex_game: the plan cleared no line" >&2
  exit 1
fi

# Part one: pieces until a line is cleared and three more, then the process ends mid-game.
"$blockhat" --headless --fixed-step --seed 11 --board hex --mode classic --data-dir "$work/data" \
  --script "$work/part1.txt" --frames "$frames1" --log-level debug 2> "$work/run1.log"
"$save" dump "$work/data/progress.gd" > "$work/run1.json"
"$save" dump "$work/planned1.gd" > "$work/planned1.json"
if ! diff -u "$work/planned1.json" "$work/run1.json"; then
  echo "hex_game: the saved games after part one differ from the plan" >&2
  exit 1
fi
if ! grep -q '"progressClassicHex": {' "$work/run1.json"; then
  echo "hex_game: the hex classic slot is empty after part one" >&2
  exit 1
fi
if ! grep -q '"progressClassic": null' "$work/run1.json"; then
  echo "hex_game: the square classic slot holds a game, but only the hex board was played" >&2
  exit 1
fi
if ! grep -q "\"pointsScored\": $score1\b" "$work/run1.json"; then
  echo "hex_game: the saved score after part one is not the planned $score1" >&2
  exit 1
fi

# Part two: the restarted binary resumes the board and places three more pieces.
"$blockhat" --headless --fixed-step --seed 12 --board hex --mode classic --data-dir "$work/data" \
  --script "$work/part2.txt" --log-level debug 2> "$work/run2.log"
"$save" dump "$work/data/progress.gd" > "$work/run2.json"
"$save" dump "$work/planned2.gd" > "$work/planned2.json"
if ! diff -u "$work/planned2.json" "$work/run2.json"; then
  echo "hex_game: the saved games after the resumed part differ from the plan" >&2
  exit 1
fi
# The score goes on from part one's: a new game in its place would have started from zero.
if ! grep -q "\"pointsScored\": $score2\b" "$work/run2.json"; then
  echo "hex_game: the saved score after part two is not the planned $score2 (resumed from $score1)" >&2
  exit 1
fi
echo "hex_game: ok (score $score1 at the restart, $score2 at the end)"
