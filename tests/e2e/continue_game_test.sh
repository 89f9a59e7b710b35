#!/bin/bash
# Replays the planned continue game in the real binary (seed 5): four times out of moves (free, hat,
# video, no thanks) and a restart. Checks that the saved slot is empty while the first question is
# shown, the hat counts after each use, the analytics events, and that every picture was written.
# Usage: continue_game_test.sh BLOCKHAT PLANNER BLOCKHAT_SAVE WORKDIR   (pictures: WORKDIR/*.png)
set -euo pipefail
blockhat=$1 planner=$2 save=$3 work=$4
seed=5
rm -rf "$work" && mkdir -p "$work"
"$planner" "$work" "$seed"
frame() { awk -v key="$1" '$1 == key {print $2}' "$work/frames.txt"; }

# Stopped while the first question is on screen: the game in progress is already gone.
"$blockhat" --headless --fixed-step --seed "$seed" --mode classic --data-dir "$work/quit" \
  --script "$work/game.txt" --frames "$(frame question1)" --log-level warning 2> "$work/quit.log"
"$save" dump "$work/quit/progress.gd" > "$work/quit.json"
if ! grep -q '"progressClassic": null' "$work/quit.json"; then
  echo "continue_game: the classic slot still holds the game while the question is asked" >&2
  exit 1
fi

# The whole game.
"$blockhat" --headless --fixed-step --seed "$seed" --mode classic --data-dir "$work/data" \
  --script "$work/game.txt" --log-level debug \
  --screenshot-at "$(frame question1):$work/continue-free.png" \
  --screenshot-at "$(frame question2):$work/continue-hat.png" \
  --screenshot-at "$(frame question3):$work/continue-video.png" \
  --screenshot-at "$(frame gift):$work/gift-progress.png" \
  --screenshot-at "$(frame confirm_video):$work/confirm-video.png" \
  --screenshot-at "$(frame confirm):$work/confirm-no-thanks.png" \
  --screenshot-at "$(frame game_over):$work/game-over.png" 2> "$work/run.log"

fail() {
  echo "continue_game: $1" >&2
  tail -30 "$work/run.log" >&2
  exit 1
}
grep -q "no sprite at" "$work/run.log" && fail "sprites are missing"
# The hat counts: 4 at the start (a new player's 3 and the first day's login gift), the free continue
# keeps them, then one for each use down to 0, and the video continue costs none.
planned=$(awk '$1 == "hats" {$1 = ""; print substr($0, 2)}' "$work/frames.txt")
[ "$planned" = "4 4 3 2 1 0 0" ] || fail "the plan's hat counts are '$planned'"
used=$(grep -o "magic hat used: [0-9]* left" "$work/run.log" | awk '{print $4}' | tr '\n' ' ' | sed 's/ $//')
[ "$used" = "4 3 2 1 0 0" ] || fail "hat counts after each use: '$used', expected '4 3 2 1 0 0'"
forms=$(grep -o "no moves left: asking to continue ([a-z]*)" "$work/run.log" | tr -d '()' | awk '{print $7}' |
  tr '\n' ' ' | sed 's/ $//')
[ "$forms" = "free hat video video" ] || fail "the four questions were '$forms', expected 'free hat video video'"
grep -q "game over: score" "$work/run.log" || fail "the game never ended"
# The new best climbed a step of the ranking table: the notice, then the medal ladder, over the panel.
grep -q "new ranking: the best rose from 0 to" "$work/run.log" || fail "no ranking notice after the new best"

events="$work/data/analytics_events.jsonl"
count() { grep -c "\"name\":\"$1\"" "$events" || true; }
[ "$(count continue_ask)" -eq 4 ] || fail "continue_ask logged $(count continue_ask) times, expected 4"
[ "$(count continue_by_magichat)" -eq 2 ] || fail "continue_by_magichat logged $(count continue_by_magichat) times"
[ "$(count continue_by_video)" -eq 1 ] || fail "continue_by_video logged $(count continue_by_video) times"
[ "$(count continue_no)" -eq 1 ] || fail "continue_no logged $(count continue_no) times"
[ "$(count Game_Over)" -eq 1 ] || fail "Game_Over logged $(count Game_Over) times"
grep -q '"game_over_restart"' "$events" || fail "the restart press was not logged"

# After the restart the new game is saved with its first placement only: none was made, so the slot
# stays empty.
"$save" dump "$work/data/progress.gd" > "$work/end.json"
grep -q '"progressClassic": null' "$work/end.json" || fail "the classic slot is not empty after the restart"
# Without --mode the binary opens the main menu once the first-run tutorial was completed (its classic card
# shows the best just made); the classic card starts a classic game.
sqlite3 "$work/data/settings.db" "INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
printf '0.80 down world -3.6 1.9\n0.85 up world -3.6 1.9\n2.00 quit\n' > "$work/menu.txt"
"$blockhat" --headless --fixed-step --seed "$seed" --data-dir "$work/data" --script "$work/menu.txt" \
  --log-level debug --screenshot-at "40:$work/main-menu.png" 2> "$work/menu.log"
grep -q "scene 'MainMenuScene' first drawn" "$work/menu.log" || fail "no main menu without --mode"
grep -q "starting a square game, mode CLASSIC MODE" "$work/menu.log" || fail "the classic card started nothing"
grep -q "scene 'GameScene' first drawn" "$work/menu.log" || fail "the classic card did not open the game"
grep -q '"name":"Home".*"type":"screen_view"' "$events" || fail "the menu logged no Home screen view"

for name in continue-free continue-hat continue-video gift-progress confirm-video confirm-no-thanks game-over main-menu; do
  [ -s "$work/$name.png" ] || fail "no picture $work/$name.png"
done
echo "continue_game: ok (pictures in $work)"
