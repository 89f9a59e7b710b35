#!/bin/bash
# Plays a bomb game in the real binary from scripted drags with a fixed seed. The first run is stopped
# while a bomb is on the board: its saved games must equal the planned ones and hold the bomb's counter.
# The second run plays on until a bomb goes off: the log shows a new bomb, a defused one and the
# explosion, the game ends once with the planned score and no continue question, and the bomb slot is
# empty again. Pictures: bomb-board.png (a bomb on the board), bomb-warning.png (a bomb at 3 or less)
# and bomb-exploded.png (the game-over panel of the explosion).
# Usage: bomb_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4
seed=${BOMB_GAME_SEED:-5}
rm -rf "$work" && mkdir -p "$work"
"$planner" "$work" "$seed"
value() { awk -v key="$1" '$1 == key {print $2}' "$work/expected.txt"; }
fail() { echo "bomb_game: $*" >&2; exit 1; }

# Part one: stopped while the first bomb is on the board.
"$blockhat" --headless --fixed-step --seed "$seed" --mode bomb --data-dir "$work/data1" \
  --script "$work/game.txt" --frames "$(value mid)" --log-level debug 2> "$work/run1.log"
"$save" dump "$work/data1/progress.gd" > "$work/run1.json"
"$save" dump "$work/planned_mid.gd" > "$work/planned_mid.json"
diff -u "$work/planned_mid.json" "$work/run1.json" || fail "the saved games with a bomb differ from the plan"
grep -q '"bombCount": [1-9]' "$work/run1.json" || fail "the saved bomb game holds no bomb counter"
grep -q "new bomb on" "$work/run1.log" || fail "no bomb appeared in part one"

# Part two: the whole game, to the explosion's game-over panel.
"$blockhat" --headless --fixed-step --seed "$seed" --mode bomb --data-dir "$work/data2" \
  --script "$work/game.txt" --log-level debug \
  --screenshot-at "$(value bomb):$work/bomb-board.png" \
  --screenshot-at "$(value warning):$work/bomb-warning.png" \
  --screenshot-at "$(value exploded):$work/bomb-exploded.png" 2> "$work/run2.log"
if grep -q "no sprite at" "$work/run2.log"; then
  grep "no sprite at" "$work/run2.log" | sort -u >&2
  fail "sprites are missing"
fi
grep -q "bomb defused" "$work/run2.log" || fail "no bomb was defused"
grep -q "a bomb exploded: the game ends" "$work/run2.log" || fail "no bomb exploded"
! grep -q "no moves left" "$work/run2.log" || fail "the game ran out of moves instead of exploding"
[ "$(grep -c "game over: score" "$work/run2.log")" -eq 1 ] || fail "the game did not end exactly once"
final=$(value final_score)
grep -q "game over: score $final," "$work/run2.log" || fail "the final score is not the planned $final"
"$save" dump "$work/data2/progress.gd" > "$work/run2.json"
grep -q '"progressBomb": null' "$work/run2.json" || fail "the bomb slot still holds a game after the explosion"
for name in board warning exploded; do
  [ -s "$work/bomb-$name.png" ] || fail "no picture $work/bomb-$name.png"
done
echo "bomb_game: ok (seed $seed, $(value placements) placements, final score $final)"
