#!/bin/bash
# Runs the real binary through the end-to-end flows (a classic game with every continue, a game over,
# a restart and the main menu; the timed and daily games; a hex game) and checks every analytics event
# they wrote against the catalogue of names the game may log. The entries no flow logged must be listed,
# with the reason, in docs/ANALYTICS.md. The social and attribution forwarders must have written their
# own files.
# Usage: analytics_catalogue.sh SOURCE_DIR BLOCKHAT SAVE CONTINUE_PLANNER TIMED_PLANNER HEX_PLANNER WORKDIR
set -euo pipefail
src=$1 blockhat=$2 save=$3 continue_planner=$4 timed_planner=$5 hex_planner=$6 work=$7
rm -rf "$work" && mkdir -p "$work"
e2e="$src/tests/e2e"

bash "$e2e/continue_game_test.sh" "$blockhat" "$continue_planner" "$save" "$work/continue" > "$work/continue.out"
bash "$e2e/timed_game_test.sh" "$blockhat" "$timed_planner" "$save" "$work/timed" > "$work/timed.out"
bash "$e2e/hex_game_test.sh" "$blockhat" "$hex_planner" "$save" "$work/hex" > "$work/hex.out"

mapfile -t files < <(find "$work" -name analytics_events.jsonl | sort)
[ "${#files[@]}" -ge 3 ] || { echo "analytics: only ${#files[@]} event files were written" >&2; exit 1; }
# The forwarders exist in the binary: the social service's file is created with the app's activation.
social=$(find "$work" -name social_events.jsonl | head -1)
[ -n "$social" ] && grep -q '"type":"app_activation"' "$social" ||
  { echo "analytics: the social forwarder wrote no activation" >&2; exit 1; }
python3 "$e2e/analytics_catalogue_check.py" "$src/tests/data/analytics/catalogue.tsv" "$src/docs/ANALYTICS.md" \
  "${files[@]}"
