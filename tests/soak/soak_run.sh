#!/bin/bash
# One soak run: the real binary plays by itself (or as a monkey) headless with the invariant checker on,
# and the run must end with every invariant held and no sanitizer report. A failure prints the seed and
# the command that replays it.
# Usage: soak_run.sh BLOCKHAT WORKDIR SEED FRAMES DRIVER [GAME OPTIONS...]
# DRIVER: autoplay, monkey, or autoplay+rules (every mode's rules page armed, as after the tutorial).
# Autoplay runs from the main menu (no game options) and autoplay+rules need the sqlite3 program, which
# writes those settings.
set -uo pipefail
blockhat=$1 work=$2 seed=$3 frames=$4 driver=$5
shift 5
rm -rf "$work" && mkdir -p "$work/data"
level=info
case "$driver" in
  autoplay) drive=(--autoplay-fast) ;;
  autoplay+rules)
    drive=(--autoplay-fast)
    level=debug  # the answered pop-ups are debug lines
    sql="CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
    for mode in 0 1 2 3 4 5 6; do
      for hex in True False; do
        sql+=" INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial$mode$hex', 1);"
      done
    done
    sqlite3 "$work/data/settings.db" "$sql" || { echo "soak: cannot arm the rules pages" >&2; exit 1; }
    ;;
  monkey) drive=(--monkey) ;;
  *) echo "soak: unknown driver '$driver'" >&2; exit 2 ;;
esac
# From the main menu (no game named) a fresh data folder starts the first-run tutorial game, which the
# autoplayer does not play: it counts as done, as for a player who finished it.
if [ "$driver" != monkey ] && [ $# -eq 0 ]; then
  sqlite3 "$work/data/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, \
int_value INTEGER, text_value TEXT); INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1);" ||
    { echo "soak: cannot mark the first-run tutorial done" >&2; exit 1; }
fi
command=("$blockhat" --headless --fixed-step --check-invariants "${drive[@]}" --seed "$seed" --frames "$frames"
  --size 270x480 --data-dir "$work/data" --log-level "$level" "$@")
"${command[@]}" 2> "$work/run.log"
status=$?

fail() {
  echo "soak ($driver, seed $seed): $1" >&2
  grep -E "invariant broken|replay it|runtime error|Sanitizer|stuck" "$work/run.log" | head -20 >&2
  echo "replay: ${command[*]}" >&2
  echo "(log: $work/run.log)" >&2
  exit 1
}
grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" "$work/run.log" && fail "the sanitizers reported a fault"
[ "$status" -eq 0 ] || fail "the run ended with status $status"
log="$work/data/blockhat.log"
grep -q "invariants held over $frames frames" "$log" || fail "the checker did not see the run to its end"
if [ "$driver" != monkey ]; then
  placements=$(grep -o "autoplay: [0-9]* placements" "$log" | tail -1 | awk '{print $2}')
  [ "${placements:-0}" -gt 0 ] || fail "the autoplayer placed no piece"
  if [ "$driver" = autoplay+rules ] && ! grep -q "autoplay: rules: ok" "$log"; then
    fail "no rules page was answered"
  fi
  echo "soak ($driver, seed $seed, $*): $(grep -o 'autoplay: [0-9].*' "$log" | tail -1)"
else
  echo "soak ($driver, seed $seed, $*): $(grep -o 'monkey: .*' "$log" | tail -1)"
fi
grep -o "invariants held.*" "$log" | tail -1
