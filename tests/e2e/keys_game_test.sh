#!/bin/bash
# Plays whole games with the keys in the real binary: a classic and a hex game with keys only (to the
# point where no piece fits and the continue question opens), and a square game where keys and drags
# take turns (one drag taking over from a piece the keys hold) played to its end. A planner chooses the
# key presses on the game scene; the binary replays them with the same seed and must reach the planned
# score, store it as the best, and show the key hint once. The classic run also writes the picture of
# keyboard play (a selected slot and the piece aimed over the board) as keyboard-play.png.
# Usage: keys_game_test.sh BLOCKHAT PLANNER WORKDIR KIND SEED
set -euo pipefail
blockhat=$1 planner=$2 work=$3 kind=$4 seed=$5
rm -rf "$work" && mkdir -p "$work/data"
fail() { echo "keys_game($kind): $*" >&2; exit 1; }
"$planner" "$work" "$kind" "$seed"
value() { awk -v key="$1" '$1 == key {print $2}' "$work/expected.txt"; }
final=$(value final_score)
placements=$(value placements)
by_keys=$(value by_keys)
board=square
[ "$kind" = hex ] && board=hex
picture=()
[ "$kind" = classic ] && picture=(--screenshot-at "$(value picture_frame):$work/keyboard-play.png")

# The game's invariants are checked on every frame of the replay.
"$blockhat" --headless --fixed-step --seed "$seed" --board "$board" --mode classic --data-dir "$work/data" \
  --script "$work/script.txt" "${picture[@]}" --check-invariants --log-level debug 2> "$work/run.log" ||
  { tail -5 "$work/run.log" >&2; fail "the replay stopped"; }

# No touch placed a piece in the keys-only games: their script holds key presses and the reward taps only.
if [ "$kind" != mixed ]; then
  drags=$(grep -c ' move world ' "$work/script.txt" || true)
  [ "$drags" -eq 0 ] || fail "the keys-only script drags $drags times"
  [ "$by_keys" -eq "$placements" ] || fail "only $by_keys of $placements placements were made with keys"
fi
grep -q "no moves left: asking to continue" "$work/run.log" || { tail -20 "$work/run.log" >&2; fail "the game never ran out of moves"; }
if [ "$kind" = mixed ]; then
  grep -q "game over: score $final," "$work/run.log" || { grep "game over" "$work/run.log" >&2 || true; fail "the final score is not the planned $final"; }
fi
# The score reached is stored as the best of the board kind, and the hint was shown once and stored.
best_key=bestScored
[ "$kind" = hex ] && best_key=bestScoredHex
best=$(sqlite3 "$work/data/settings.db" "SELECT int_value FROM settings WHERE key = '$best_key'")
[ "$best" = "$final" ] || fail "the stored best is '$best', the planned score $final"
shown=$(sqlite3 "$work/data/settings.db" "SELECT int_value FROM settings WHERE key = 'isKeyHintShown'")
[ "$shown" = 1 ] || fail "the key hint was not stored as shown"
[ "$(grep -c 'key hint shown' "$work/run.log")" -eq 1 ] || fail "the key hint was not shown exactly once"
if [ "$kind" = classic ]; then
  [ -s "$work/keyboard-play.png" ] || fail "no picture of keyboard play"
fi
echo "keys_game($kind): ok ($placements placements, $by_keys with keys, score $final)"
