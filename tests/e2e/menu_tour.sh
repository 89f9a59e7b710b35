#!/bin/bash
# Tours the main menu of the real binary by touch from an empty data folder (menu_tour.txt): every menu
# button, the mode selection on both boards, a game started from a row, the selection over that game,
# another mode, home, the other play buttons, and the back key's exit question answered no, then yes.
# Checks the log line each screen writes and the analytics line each press writes; then a second run
# presses the video button once a video has loaded.
# Usage: menu_tour.sh BLOCKHAT SCRIPT WORKDIR   (pictures: WORKDIR/*.png)
set -euo pipefail
blockhat=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
# A player who has been through the first-run tutorial: the menu opens, not the tutorial.
seen_tutorial() {
  mkdir -p "$1"
  sqlite3 "$1/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);
    INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
}
seen_tutorial "$work/data"
seen_tutorial "$work/video"
# Frames past the last scripted event: a run that is still going there did not quit on "yes".
"$blockhat" --headless --fixed-step --seed 3 --data-dir "$work/data" --script "$script" --log-level debug \
  --frames 4200 --screenshot-at "1140:$work/tour-mode-selection.png" \
  --screenshot-at "4150:$work/still-running.png" 2> "$work/run.log"
log=$work/run.log
events=$work/data/analytics_events.jsonl

fail() {
  echo "menu_tour: $1" >&2
  tail -40 "$log" >&2
  exit 1
}
# Each expected line, in the order the tour makes them.
in_order() {
  local file=$1
  shift
  local at=0 line
  for pattern in "$@"; do
    line=$(awk -v from="$at" -v pat="$pattern" 'NR > from && index($0, pat) {print NR; exit}' "$file")
    [ -n "$line" ] || fail "missing (in order) in $(basename "$file"): $pattern"
    at=$line
  done
}
grep -q "no sprite at" "$log" && fail "sprites are missing"
[ -e "$work/still-running.png" ] && fail "the run did not end on the exit question's yes"

in_order "$log" \
  "scene 'MainMenuScene' first drawn" \
  "opened 'CanvasSelectSkin'" \
  "back key: CanvasSelectSkin" \
  "opened the settings pop-up 'CanvasMainMenuPopUp'" \
  "opened the settings panel 'CanvasMainMenuSettings'" \
  "back key: CanvasMainMenuSettings" \
  "opened the leaderboard screen" \
  "opened the address market://details?id=com.blockhat.puzzle" \
  "opened the address mailto:support@blockhat.example?subject=Blockhat&body=%0D%0A" \
  "the daily challenge is locked" \
  "opening the mode selection, hex in front" \
  "opening the mode selection, square in front" \
  "starting a hex game, mode BOMB MODE" \
  "scene 'GameScene' first drawn" \
  "opening the mode selection, hex in front" \
  "starting a hex game, mode ROTATE MODE" \
  "scene 'MainMenuScene' first drawn" \
  "starting a square game, mode CLASSIC MODE" \
  "starting a square game, mode DOUBLE CROSS MODE" \
  "starting the tutorial game" \
  "back key: leaving the tutorial game" \
  "scene 'MainMenuScene' first drawn" \
  "asking whether to exit" \
  "exit cancelled" \
  "asking whether to exit" \
  "exit confirmed" \
  "the game asked to quit"

press() { printf '"name":"Press_Button","parameters":[{"name":"ButtonName","type":"text","value":"%s"}]' "$1"; }
in_order "$events" \
  '"name":"Home"' \
  "$(press home_settings)" \
  "$(press home_settings)" \
  "$(press home_leaderboard)" \
  '"name":"Leaderboard"' \
  "$(press home_rate)" \
  "$(press home_email)" \
  "$(press home_play_hex)" \
  "$(press home_play_1010)" \
  '"name":"home_click_play_hex_bomb"' \
  "$(press home_playhex_bomb)" \
  "$(press pause_select_mode)" \
  '"name":"home_click_play_hex_rotate"' \
  "$(press home_playhex_rotate)" \
  "$(press pause_home)" \
  "$(press pause_home)" \
  '"name":"home_click_play_double_cross"' \
  "$(press home_play_double_cross)" \
  "$(press pause_home)"
# The rate button counts the player as having rated.
grep -q "DidRateUs" <(strings "$work/data/settings.db") || fail "no DidRateUs stored"

# The video button: shown once a video has loaded (the local provider loads one 3 s of real time after
# start), pressed well after that.
printf '1.5 down 468 213\n1.55 up 468 213\n4.0 down 270 763\n4.05 up 270 763\n6.5 down 468 213\n6.55 up 468 213\n' \
  > "$work/video.txt"
printf '60.0 down world 0 -11.5\n60.05 up world 0 -11.5\n62.0 quit\n' >> "$work/video.txt"
"$blockhat" --headless --fixed-step --seed 3 --data-dir "$work/video" --script "$work/video.txt" --log-level debug \
  2> "$work/video.log"
log=$work/video.log
grep -qF "$(press home_watch_reward_ads)" "$work/video/analytics_events.jsonl" || fail "no video button press"
grep -q "ads_reward_count_video_gift" "$log" || fail "the video button showed no video"
echo "menu_tour: ok"
