#!/bin/bash
# Pictures of the reward pop-ups from one scripted headless classic game: the daily reward with its seven
# days on a fresh install, and the award of the gift checkpoint (the game starts from a saved game just
# below it). Both are claimed through their buttons; the analytics file must hold both awards and claims.
# Usage: award_screenshots.sh BLOCKHAT PLANNER PNG_PROBE OUTDIR   (the pictures are OUTDIR/award-*.png)
set -euo pipefail
blockhat=$1 planner=$2 probe=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
"$planner" "$out" 11 12
frame() { awk -v key="$1" '$1 == key {print $2}' "$out/frames.txt"; }
cp "$out/progress.gd" "$out/data/progress.gd"
"$blockhat" --headless --fixed-step --seed 12 --mode classic --data-dir "$out/data" \
  --script "$out/game.txt" --log-level debug \
  --screenshot-at "$(frame daily):$out/award-daily.png" \
  --screenshot-at "$(frame checkpoint):$out/award-checkpoint.png" 2> "$out/run.log"
if grep -q "no sprite at" "$out/run.log"; then
  echo "award_screenshots: sprites are missing:" >&2
  grep "no sprite at" "$out/run.log" | sort -u >&2
  exit 1
fi
events="$out/data/analytics_events.jsonl"
for expected in daily_bonus_claim_day_1 award_magic_hats_daily_gift claim_daily_gift \
                award_magic_hats_reach_1000 claim_reach_1000; do
  if [ "$(grep -c "\"name\":\"$expected\"" "$events")" -ne 1 ]; then
    echo "award_screenshots: the event $expected is not in the analytics file once" >&2
    exit 1
  fi
done
grep -q -- "---> CheckDailyReward" "$out/run.log"
# The daily reward's title ribbon (pink) and the checkpoint award's CLAIM button (green, left of its
# label) at 540x960.
"$probe" "$out/award-daily.png" 270 175 238 105 131 70
"$probe" "$out/award-checkpoint.png" 165 763 68 203 137 60
echo "award_screenshots: pictures in $out"
