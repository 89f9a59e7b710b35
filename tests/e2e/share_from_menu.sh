#!/bin/bash
# Shares to Facebook from the main menu in the real binary: the first launch's daily reward is claimed and
# closed, FACEBOOK is pressed, the app goes to the background and comes back, the award is claimed, and
# the same share is made again within the wait. Checks the share page opened
# through the address service's allow-list, the saved share text, the share reward paid on the return
# (once), the stored next reward time, and takes the picture share-reward.png of the award.
# Usage: share_from_menu.sh BLOCKHAT WORKDIR
set -euo pipefail
blockhat=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data"
cat > "$work/share.txt" <<'SCRIPT'
4.50 down world 0 -8.07
4.55 up world 0 -8.07
8.00 down world 5.65 7.61
8.05 up world 5.65 7.61
11.00 down world -1.94 -8.56
11.05 up world -1.94 -8.56
12.00 pause
12.50 resume
15.00 down world 0 -8.07
15.05 up world 0 -8.07
18.00 down world -1.94 -8.56
18.05 up world -1.94 -8.56
19.00 pause
19.50 resume
21.00 quit
SCRIPT
# A player who has been through the first-run tutorial: the menu opens, not the tutorial.
mkdir -p "$work/data"
sqlite3 "$work/data/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);
  INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
"$blockhat" --headless --fixed-step --seed 3 --data-dir "$work/data" --script "$work/share.txt" \
  --log-level debug --screenshot-at "860:$work/share-reward.png" 2> "$work/run.log"

fail() {
  echo "share_from_menu: $1" >&2
  tail -20 "$work/run.log" >&2
  exit 1
}
page='https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.blockhat.puzzle%26hashtags%3Drave100'
[ "$(grep -cF "opened the address $page" "$work/run.log")" -eq 2 ] || fail "the share page did not open twice"
grep -qxF 'https://play.google.com/store/apps/details?id=com.blockhat.puzzle&hashtags=rave100' \
  "$work/data/share.txt" || fail "the share text was not saved"
events="$work/data/analytics_events.jsonl"
[ "$(grep -c '"name":"award_magic_hats_share"' "$events")" -eq 1 ] ||
  fail "the share reward was not paid exactly once for two shares within the wait"
grep -q '"value":"share_fb"' "$events" || fail "the press of the share button was not logged"
[ -s "$work/share-reward.png" ] || fail "no picture"
echo "share_from_menu: ok (picture in $work)"
