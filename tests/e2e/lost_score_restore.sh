#!/bin/bash
# The lost-score restore in the real binary: a remote configuration file names this player's lost classic
# score; a restart gives it back (score, best score, done marker, saved game, message) and the next
# restart gives nothing again. Entries of another player and of the hex board change nothing.
# Usage: lost_score_restore.sh BLOCKHAT BLOCKHAT_SAVE PNG_PROBE SCRIPT WORKDIR
set -euo pipefail
blockhat=$1 save=$2 probe=$3 script=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data"
run() {
  "$blockhat" --headless --fixed-step --seed 3 --mode classic --data-dir "$work/data" "$@"
}

# A first launch signs the player in anonymously; the log names the id.
run --frames 90 2> "$work/run1.log"
id=$(sed -n 's/.*User signed in successfully: .*(\([A-Za-z0-9]\{28\}\)).*/\1/p' "$work/run1.log" | head -1)
if [ -z "$id" ]; then
  echo "lost_score: the first launch logged no signed-in player id" >&2
  cat "$work/run1.log" >&2
  exit 1
fi

# The remote list: this player's classic score and best, another player's, and a hex entry of ours.
list="{\"users\": [{\"user_id\": \"SomeoneElse00000000000000000\", \"game_mode\": 1, \"is_hex\": 0, \"start_score\": 7777},"
list+=" {\"user_id\": \"$id\", \"game_mode\": 1, \"is_hex\": 1, \"start_score\": 6666},"
list+=" {\"user_id\": \"$id\", \"game_mode\": 1, \"is_hex\": 0, \"start_score\": 5000, \"highscore\": 9000}]}"
printf '{"Zovu_LostScoreList": %s}\n' "$(printf '%s' "$list" | sed 's/\\/\\\\/g; s/"/\\"/g; s/^/"/; s/$/"/')" \
  > "$work/remote.json"

# Second launch: the restart gives the score back and shows the message.
run --script "$script" --remote-config "$work/remote.json" --screenshot-at 250:"$work/restored.png" \
  --log-level debug 2> "$work/run2.log"
if [ "$(grep -c 'MarkLostScoreSolved square_1' "$work/run2.log")" -ne 1 ]; then
  echo "lost_score: the restart did not mark the classic score given back once" >&2
  grep -i 'lost' "$work/run2.log" >&2 || true
  exit 1
fi
if grep -q 'MarkLostScoreSolved hex_1' "$work/run2.log"; then
  echo "lost_score: the hex entry was given to a square game" >&2
  exit 1
fi
"$save" dump "$work/data/progress.gd" > "$work/run2.json"
if ! grep -q '"pointsScored": 5000,' "$work/run2.json"; then
  echo "lost_score: the saved classic game does not hold the restored 5000" >&2
  grep '"pointsScored"' "$work/run2.json" >&2 || true
  exit 1
fi
# The message over the dimmed game: the light panel, its green OK button, the dark game beside it.
if ! "$probe" "$work/restored.png" 120 395 247 249 252 30 270 520 66 203 137 50 270 800 4 6 8 40; then
  echo "lost_score: the restored-score message is not on the picture $work/restored.png" >&2
  exit 1
fi

# Third launch: the entry is done; the restart starts at 0 and marks nothing.
run --script "$script" --remote-config "$work/remote.json" --log-level debug 2> "$work/run3.log"
if grep -q 'MarkLostScoreSolved' "$work/run3.log"; then
  echo "lost_score: a done entry was given back again" >&2
  exit 1
fi
"$save" dump "$work/data/progress.gd" > "$work/run3.json"
if ! grep -q '"progressClassic": null' "$work/run3.json"; then
  echo "lost_score: after the last restart the classic slot holds a game (a score was given again?)" >&2
  grep '"pointsScored"' "$work/run3.json" >&2 || true
  exit 1
fi
echo "lost_score: ok (player $id)"
