#!/bin/bash
# Answers pop-ups with the keyboard only in the real binary (keys_popup.txt): the pause over a classic
# game goes home through the focus ring, and the menu's exit question is answered yes, which ends the run.
# Checks the ring's log lines in order, the press events the analytics file got (the same as a tap's),
# and that the run stopped before its last frame. A picture of the ring on the pause is kept.
# Usage: keys_popup.sh BLOCKHAT SCRIPT WORKDIR [PICTURE]
set -euo pipefail
blockhat=$1 script=$2 work=$3 picture=${4:-}
rm -rf "$work" && mkdir -p "$work/data"
# A player who has been through the first-run tutorial and whose next login gift lies far ahead (the
# calendar then starts again tomorrow), so no gift opens over the game.
sqlite3 "$work/data/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);
  INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1);
  INSERT OR REPLACE INTO settings (key, text_value) VALUES ('daily_reward_next_date', '900000000000000000')"
log=$work/run.log
events=$work/data/analytics_events.jsonl
# Frames well past the last event: a run still going there did not quit on the answer.
"$blockhat" --headless --fixed-step --seed 5 --mode classic --data-dir "$work/data" --script "$script" \
  --log-level info --frames 720 --screenshot-at "340:$work/pause-ring.png" \
  --screenshot-at "700:$work/still-running.png" 2> "$log"

fail() {
  echo "keys_popup: $1" >&2
  tail -40 "$log" >&2
  exit 1
}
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
in_order "$log" \
  "focus ring: CanvasPause on ButtonResume" \
  "focus ring: CanvasPause on ButtonRestart" \
  "focus ring: CanvasPause on ButtonHome" \
  "focus ring: CanvasPause presses ButtonHome" \
  "focus ring: CanvasPopupConfirm on ButtonYes" \
  "focus ring: CanvasPopupConfirm on ButtonNo" \
  "focus ring: CanvasPopupConfirm on ButtonYes" \
  "focus ring: CanvasPopupConfirm presses ButtonYes"
[ -f "$events" ] || fail "no analytics file"
# The pause's Home pressed by Enter logs the press a tap logs.
in_order "$events" '"value":"pause_home"'
[ -f "$work/pause-ring.png" ] || fail "no picture of the ring on the pause"
if [ -f "$work/still-running.png" ]; then fail "the run went on after yes to the exit question"; fi
if [ -n "$picture" ]; then cp "$work/pause-ring.png" "$picture"; fi
echo "keys_popup: ok"
