#!/bin/bash
# Plays three timed games in the real binary from planned scripts with fixed seeds: a time-mode game won by
# clearing every ice cell (then restarted from its panel), a time-mode game whose clock runs out after a few
# placements, and a daily challenge won (then left with its OK). Checks the logs, the analytics events and
# the saved games (timed games are never saved), and takes the pictures mode-time.png, time-up.png and
# mode-daily.png.
# Usage: timed_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "timed_games ($name): $*" >&2
  [ -f "$dir/run.log" ] && tail -15 "$dir/run.log" >&2
  exit 1
}
value() { awk -v key="$1" '$1 == key {print $2}' "$dir/expected.txt"; }
has() { grep -qF -- "$1" "$dir/run.log" || fail "no '$1' in the log"; }

# Plans and replays one game: NAME MODE SEED PLAN.
play() {
  name=$1 mode=$2 seed=$3 plan=$4
  dir="$work/$name"
  mkdir -p "$dir/data"
  "$planner" "$dir" "$mode" "$seed" "$plan"
  "$blockhat" --headless --fixed-step --seed "$seed" --mode "$mode" --data-dir "$dir/data" \
    --script "$dir/game.txt" --log-level debug \
    --screenshot-at "$(value shot):$dir/shot.png" --screenshot-at "$(value end):$dir/end.png" 2> "$dir/run.log"
  if grep -q "no sprite at" "$dir/run.log"; then
    grep "no sprite at" "$dir/run.log" | sort -u >&2
    fail "sprites are missing"
  fi
  for picture in shot end; do
    [ -s "$dir/$picture.png" ] || fail "no picture $picture.png"
  done
  has "timed start (new game)"
  has "timed game: play begins"
  if [ "$(value ice_cleared)" -lt 1 ]; then fail "the plan cleared no ice"; fi
  # The ice cells that burst before the game ended are those the plan cleared.
  bursts=$(sed -n "1,/$5/p" "$dir/run.log" | grep -c "ice burst" || true)
  [ "$bursts" = "$(value ice_cleared)" ] || fail "$bursts ice cells burst, planned $(value ice_cleared)"
}

# No timed game ever leaves a saved game in its slot.
no_saved_timed_game() {
  if [ -e "$dir/data/progress.gd" ]; then
    "$save" dump "$dir/data/progress.gd" > "$dir/progress.json"
    grep -q '"progressTimed": null' "$dir/progress.json" || fail "the time-mode slot holds a game"
  fi
}

event() { grep -q "\"name\":\"$1\"" "$dir/data/analytics_events.jsonl" || fail "no analytics event $1"; }

# 1. Time mode, won: the bonuses, the win panel, then its restart starts a new timed game.
play time-win time_mode 2 win "all ice cleared"
final=$(value final_score)
[ "$(value result)" = win ] || fail "the plan did not win"
has "time mode won: time bonus"
has "game over: score $final, best $final, win true"
[ "$(grep -c "timed start (new game)" "$dir/run.log")" = 2 ] || fail "the restart started no new timed game"
no_saved_timed_game
event Game_Over
cp "$dir/shot.png" "$work/mode-time.png"

# 2. Time mode, the clock runs out after six placements: the time-up panel.
play time-up time_mode 4 6 "time up"
final=$(value final_score)
[ "$(value result)" = timeup ] || fail "the plan did not run out of time"
has "game over: score $final, best $final, win false"
no_saved_timed_game
event Game_Over
cp "$dir/end.png" "$work/time-up.png"

# 3. The daily challenge, won: its win screen, a gift picked and claimed, the extra-play offer closed,
# which goes back to the main menu.
play daily-win daily_mode 8 win "all ice cleared"
[ "$(value result)" = win ] || fail "the plan did not win"
has "daily challenge won"
has "daily prize: gift 1 holds"
event award_magic_hats_daily_mode
has "scene 'MainMenuScene' first drawn"
if grep -q "game over: score" "$dir/run.log"; then fail "a daily game stored a score"; fi
event daily_mode_won
# Nothing is saved for a daily game.
if [ -e "$dir/data/progress.gd" ]; then
  "$save" dump "$dir/data/progress.gd" > "$dir/progress.json"
  if grep -q '"progress[A-Za-z]*": {' "$dir/progress.json"; then fail "a saved game was written"; fi
fi
cp "$dir/shot.png" "$work/mode-daily.png"
echo "timed_games: ok (pictures in $work)"
