#!/bin/bash
# Checks the analytics events the end-to-end flows wrote with the real binary (a classic game with every
# continue, a game over, a restart and the main menu; the timed and daily games; a hex game) against the
# catalogue of names the game may log. The entries no flow logged must be listed, with the reason, in
# docs/ANALYTICS.md. The social forwarder must have written its own file.
# Usage: analytics_catalogue.sh SOURCE_DIR FLOW_WORKDIR...   (the flows' tests run first, as fixtures)
set -euo pipefail
src=$1
shift
files=()
for work in "$@"; do
  found=$(find "$work" -name analytics_events.jsonl | sort)
  [ -n "$found" ] || { echo "analytics: no event file under $work (did its flow run?)" >&2; exit 1; }
  mapfile -t -O "${#files[@]}" files <<< "$found"
done
# The forwarders exist in the binary: the social service's file is created with the app's activation.
social=$(find "$@" -name social_events.jsonl | head -1)
[ -n "$social" ] && grep -q '"type":"app_activation"' "$social" ||
  { echo "analytics: the social forwarder wrote no activation" >&2; exit 1; }
python3 "$src/tests/e2e/analytics_catalogue_check.py" "$src/tests/data/analytics/catalogue.tsv" \
  "$src/docs/ANALYTICS.md" "${files[@]}"
