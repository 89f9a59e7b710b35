#!/bin/bash
# Plays a whole classic game in the real binary from scripted drags with fixed seeds: the first part is
# stopped mid-game (--frames), its saved games must equal the planned ones; the restarted binary must
# resume that game and play it to the end of moves with the planned final score.
# Usage: classic_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
"$planner" "$work" 7 8 6
frames1=$(awk '$1 == "frames1" {print $2}' "$work/expected.txt")
final=$(awk '$1 == "final_score" {print $2}' "$work/expected.txt")

# Part one: six placements, then the process ends mid-game.
"$blockhat" --headless --fixed-step --seed 7 --mode classic --data-dir "$work/data" \
  --script "$work/part1.txt" --frames "$frames1" --log-level debug 2> "$work/run1.log"
"$save" dump "$work/data/progress.gd" > "$work/run1.json"
"$save" dump "$work/planned1.gd" > "$work/planned1.json"
if ! diff -u "$work/planned1.json" "$work/run1.json"; then
  echo "classic_game: the saved games after part one differ from the plan" >&2
  exit 1
fi

# Part two: the restarted binary resumes and plays to the end of moves.
"$blockhat" --headless --fixed-step --seed 8 --mode classic --data-dir "$work/data" \
  --script "$work/part2.txt" --log-level debug 2> "$work/run2.log"
if ! grep -q "no moves left" "$work/run2.log"; then
  echo "classic_game: the second run never ran out of moves" >&2
  tail -20 "$work/run2.log" >&2
  exit 1
fi
if ! grep -q "game over: score $final," "$work/run2.log"; then
  echo "classic_game: the final score is not the planned $final" >&2
  grep "game over" "$work/run2.log" >&2 || true
  exit 1
fi
# The game is over: its slot is empty again.
"$save" dump "$work/data/progress.gd" > "$work/run2.json"
if ! grep -q '"progressClassic": null' "$work/run2.json"; then
  echo "classic_game: the classic slot still holds a game after the end" >&2
  exit 1
fi
# The analytics file holds the game's events: the start (checkpoint size, the game screen) and the end.
events="$work/data/analytics_events.jsonl"
for expected in '"name":"bonus_check_point"' '"type":"screen_view"' '"name":"Game_Over"'; do
  if ! grep -q "$expected" "$events"; then
    echo "classic_game: no $expected in $events" >&2
    exit 1
  fi
done
if [ "$(grep -c '"name":"bonus_check_point"' "$events")" -ne 2 ]; then
  echo "classic_game: expected one game start per run (two bonus_check_point events)" >&2
  exit 1
fi
if ! grep '"name":"Game_Over"' "$events" | grep -q '"name":"score"'; then
  echo "classic_game: the Game_Over event has no score parameter" >&2
  exit 1
fi
echo "classic_game: ok (final score $final)"
