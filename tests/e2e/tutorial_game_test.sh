#!/bin/bash
# Plays the first-run tutorial in the real binary from an empty data folder, by scripted touches planned
# in-process: the four steps, the game that follows, home to the main menu, a bomb game whose rules page
# opens once, home again and bomb again without the page, and the menu's tutorial button replays it. Checks the log and the stored settings, and
# writes pictures of each step, the menu and the bomb rules page (tutorial-*.png).
# Usage: tutorial_game_test.sh BLOCKHAT PLANNER WORKDIR
set -euo pipefail
blockhat=$1 planner=$2 work=$3
seed=${TUTORIAL_GAME_SEED:-3}
rm -rf "$work" && mkdir -p "$work"
fail() { echo "tutorial_game: $*" >&2; exit 1; }
"$planner" "$work" "$seed" || fail "the planner could not play the tutorial"
value() { awk -v key="$1" '$1 == key {print $2}' "$work/expected.txt"; }

shots=()
for name in step1 step2 step3 step4 menu rules bomb_again; do
  shots+=(--screenshot-at "$(value "$name"):$work/tutorial-$name.png")
done
"$blockhat" --headless --fixed-step --seed "$seed" --data-dir "$work/data" --script "$work/game.txt" \
  --log-level debug "${shots[@]}" 2> "$work/run.log"

if grep -q "no sprite at" "$work/run.log"; then
  grep "no sprite at" "$work/run.log" | sort -u >&2
  fail "sprites are missing"
fi
grep -q "scene 'TutorialScene' first drawn" "$work/run.log" || fail "the first launch did not open the tutorial"
for step in 1 2 3 4; do
  grep -q "tutorial step $step done" "$work/run.log" || fail "tutorial step $step was not completed"
done
grep -q "====block not correct" "$work/run.log" && fail "a planned drop was refused"
grep -q "Finished Tutorial" "$work/run.log" || fail "the tutorial did not finish"
grep -q "starting a square game, mode ROTATE MODE" "$work/run.log" || fail "no rotate game after the tutorial"
[ "$(grep -c "starting a square game, mode BOMB MODE" "$work/run.log")" -eq 2 ] || fail "bomb was not started twice"
[ "$(grep -c "rules page shown: ShowTutorial2False" "$work/run.log")" -eq 1 ] ||
  fail "the bomb rules page was not shown exactly once"
grep -q "starting the tutorial game" "$work/run.log" || fail "the menu's tutorial button did not replay it"
[ "$(grep -c "tutorial step 1$" "$work/run.log")" -eq 2 ] || fail "the replay did not start at the first step"

setting() { sqlite3 "$work/data/settings.db" "SELECT int_value FROM settings WHERE key = '$1'"; }
[ "$(setting ShowTutorial)" = 1 ] || fail "ShowTutorial was not stored"
# Shown once, the bomb page was disarmed; the replay of the tutorial arms every page again.
[ "$(setting ShowTutorial2False)" = 1 ] || fail "the replayed tutorial did not arm the bomb rules page again"
[ "$(setting ShowTutorial3False)" = 1 ] || fail "the hard rules page was not armed"
[ "$(setting ShowTutorial0False)" = 0 ] || fail "the square rotate game after the tutorial left its key armed"
for name in step1 step2 step3 step4 menu rules bomb_again; do
  [ -s "$work/tutorial-$name.png" ] || fail "no picture $work/tutorial-$name.png"
done
echo "tutorial_game: ok (seed $seed, $(value frames) frames)"
