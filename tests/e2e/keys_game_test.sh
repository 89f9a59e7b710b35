#!/bin/bash
# Plays whole games with the keys in the real binary: a classic and a hex game with keys only, to the
# end (the continue question declined through the focus ring: "no thanks", then "yes" to giving up, and
# the reward pop-ups answered the same way), and a square game where keys and drags take turns (one drag
# taking over from a piece the keys hold) played to its end. A planner chooses the key presses on the
# game scene; the binary replays them with the same seed and must reach the planned score, end the game
# (its log line and analytics events, the slot emptied), store the score as the best, and show the key
# hint once. The classic run also writes the picture of keyboard play (a selected slot and the piece
# aimed over the board) as keyboard-play.png.
# Usage: keys_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR KIND SEED
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4 kind=$5 seed=$6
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

in_order() {
  local at=0 line
  for pattern in "$@"; do
    line=$(awk -v from="$at" -v pat="$pattern" 'NR > from && index($0, pat) {print NR; exit}' "$work/run.log")
    [ -n "$line" ] || fail "missing (in order) in the log: $pattern"
    at=$line
  done
}
# The keys-only scripts hold key presses only: no touch placed a piece or answered a pop-up.
if [ "$kind" != mixed ]; then
  touches=$(grep -c ' world ' "$work/script.txt" || true)
  [ "$touches" -eq 0 ] || fail "the keys-only script touches the screen $touches times"
  [ "$by_keys" -eq "$placements" ] || fail "only $by_keys of $placements placements were made with keys"
  in_order "no moves left: asking to continue" \
    "focus ring: CanvasGameOverContinue presses ButtonNo" \
    "focus ring: CanvasPopupConfirmContinue presses ButtonYes" \
    "game over: score $final,"
fi
grep -q "no moves left: asking to continue" "$work/run.log" || { tail -20 "$work/run.log" >&2; fail "the game never ran out of moves"; }
grep -q "game over: score $final," "$work/run.log" || { grep "game over" "$work/run.log" >&2 || true; fail "the final score is not the planned $final"; }
# The game's end as the analytics file saw it: asked once, declined, over with its score.
events="$work/data/analytics_events.jsonl"
count() { grep -c "\"name\":\"$1\"" "$events" || true; }
[ "$(count continue_ask)" -eq 1 ] || fail "continue_ask logged $(count continue_ask) times, expected 1"
[ "$(count continue_no)" -eq 1 ] || fail "continue_no logged $(count continue_no) times, expected 1"
[ "$(count Game_Over)" -eq 1 ] || fail "Game_Over logged $(count Game_Over) times, expected 1"
grep '"name":"Game_Over"' "$events" | grep -q '"name":"score"' || fail "the Game_Over event has no score"
# The game is over: its slot is empty again.
slot=progressClassic
[ "$kind" = hex ] && slot=progressClassicHex
"$save" dump "$work/data/progress.gd" > "$work/end.json"
grep -q "\"$slot\": null" "$work/end.json" || fail "the $slot slot still holds a game after the end"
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
