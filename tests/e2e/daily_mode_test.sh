#!/bin/bash
# The daily mode's day and the menu's gifts in the real binary, on the test clock (--clock), from planned
# scripts with fixed seeds:
#  1. "day": a classic game to 1100 points unlocks the daily mode; home through the pause screen; the
#     menu's daily button opens the intro and the free game; its clock runs out (TIME UP!); one video
#     buys an extra play; that game is won, a gift picked and its hats claimed; the offer of one more game
#     is closed; the menu's button counts down to the next midnight.
#  2. "gifts": from the menu, the free gift is claimed, then the video gift once a video is ready.
#  3. "lost-hats": two cold launches of the gifts player straight to the menu, with a remote list naming
#     the player's lost hats: the first gives them back, the second does not.
# The plans wait in frames of a quarter second (script step lines), and touch in frames of 1/15 s.
# Checks the log, the analytics events and the pictures daily-*.png and gifts-*.png.
# Usage: daily_mode_test.sh BLOCKHAT PLANNER WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
clock=2026-12-22T10:00:00

fail() {
  echo "daily_mode ($name): $*" >&2
  [ -f "$dir/run.log" ] && tail -20 "$dir/run.log" >&2
  exit 1
}
value() { awk -v key="$1" '$1 == key {print $2}' "$dir/expected.txt"; }
has() { grep -qF -- "$1" "$dir/run.log" || fail "no '$1' in the log"; }
once() {
  local n
  n=$(grep -cF -- "$1" "$dir/run.log" || true)
  [ "$n" = 1 ] || fail "'$1' is in the log $n times, not once"
}
event() { grep -q "\"name\":\"$1\"" "$dir/data/analytics_events.jsonl" || fail "no analytics event $1"; }

# A player who has been through the first-run tutorial: a plain launch opens the menu.
seen_tutorial() {
  mkdir -p "$1"
  sqlite3 "$1/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);
    INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
}

# Plans and replays one run: NAME SEED PLAN [binary options] PICTURE-NAMES...
play() {
  name=$1 seed=$2 plan=$3
  shift 3
  dir="$work/$name"
  seen_tutorial "$dir/data"
  "$planner" "$dir" "$seed" "$plan" "$clock"
  local shots=()
  for picture in "$@"; do shots+=(--screenshot-at "$(value "$picture"):$dir/$picture.png"); done
  local mode=()
  [ "$plan" = day ] && mode=(--mode classic)
  "$blockhat" --headless --fixed-step --seed "$seed" "${mode[@]}" --clock "$clock" --data-dir "$dir/data" \
    --script "$dir/game.txt" --log-level debug "${shots[@]}" 2> "$dir/run.log"
  if grep -q "no sprite at" "$dir/run.log"; then
    grep "no sprite at" "$dir/run.log" | sort -u >&2
    fail "sprites are missing"
  fi
  for picture in "$@"; do [ -s "$dir/$picture.png" ] || fail "no picture $picture.png"; done
  has "test clock: the local time starts at 2026-12-22 10:00:00"
}

# 1. The day.
play day 8 day unlocked reminder menu_unlocked intro time_up offer won countdown
once "daily mode unlocked"
once "daily mode: reminded of today's free game"
event daily_mode_reminder_close
has "scene 'MainMenuScene' first drawn"
# The free game schedules the next one for the coming midnight; the extra play leaves it.
once "SetNewTimeToPlayAgain: the next free daily game is at 2026-12-23 00:00:00"
once "daily result: time up"
once "more_daily: video 1 of 1 watched"
once "extra daily play earned with 1 videos"
event more_daily_mode_n_vid_1
once "daily challenge won"
has "daily prize: gift 2 holds $(value prize) hats"
event award_magic_hats_daily_mode
event daily_mode_lost
event daily_mode_won
event home_play_daily
if grep -q "game over: score" <(sed -n '/daily mode: the free game starts/,$p' "$dir/run.log"); then
  fail "a daily game stored a score"
fi
# The countdown at the end: from about 10:03 to midnight, under 14 hours.
countdown=$(value countdown_text)
[[ "$countdown" =~ ^1[0-3]:[0-5][0-9]:[0-5][0-9]$ ]] || fail "the countdown at the end reads '$countdown'"
for picture in unlocked reminder menu_unlocked intro time_up offer won countdown; do
  cp "$dir/$picture.png" "$work/daily-${picture//_/-}.png"
done

# 2. The gifts.
play gifts 3 gifts gift_ready gift_waiting video_gift end
once "free gift taken; the next one is at 2026-12-22 14:00"
# Counting down from four hours, a few seconds after the gift was taken.
[[ "$(value gift_countdown)" =~ ^03:59:[0-5][0-9]$ ]] || fail "the free gift's countdown reads '$(value gift_countdown)'"
event award_magic_hats_free_gift
event award_magic_hats_video_gift
[ "$(value hats_after_gift)" = "$(( $(value hats_start) + 1 ))" ] || fail "the free gift did not pay one hat"
[ "$(value hats_end)" = "$(( $(value hats_after_gift) + $(value video_hats) ))" ] ||
  fail "the video gift did not pay its hats"
for picture in gift_ready gift_waiting video_gift; do cp "$dir/$picture.png" "$work/gifts-${picture//_/-}.png"; done
echo "daily_mode: ok (pictures in $work)"

# 3. Lost hats named in the remote list come back on a cold launch straight to the menu (the list arrives
# after the menu has started), once. The gifts run was this player's first launch.
id=$(sed -n 's/.*User signed in successfully: .*(\([A-Za-z0-9]\{28\}\)).*/\1/p' "$dir/run.log" | head -1)
[ -n "$id" ] || fail "the first launch logged no signed-in player id"
name=lost-hats
mkdir -p "$work/lost-hats" && cp -r "$dir/data" "$work/lost-hats/data"
dir="$work/lost-hats"
printf '{"Zovu_LostScoreList": "{\\"users\\": [{\\"user_id\\": \\"%s\\", \\"magic_hats\\": 40}]}"}\n' "$id" \
  > "$dir/remote.json"
for run in 1 2; do
  "$blockhat" --headless --fixed-step --data-dir "$dir/data" --remote-config "$dir/remote.json" --frames 10 \
    --log-level debug 2> "$dir/run.log"
  cp "$dir/run.log" "$dir/run$run.log"
  has "scene 'MainMenuScene' first drawn"
  if [ "$run" = 1 ]; then once "MarkLostMagicHatsSolved 40"; fi
  if [ "$run" = 2 ] && grep -q "MarkLostMagicHatsSolved" "$dir/run.log"; then fail "the hats were given back twice"; fi
done
echo "daily_mode: lost hats ok"
