#!/usr/bin/env bash
# Kill campaign: the real binary plays by itself (--autoplay-fast) and is killed with SIGKILL at a random
# moment, again and again on the same data folder. After every kill:
#   - the saved games (progress.gd) must read (blockhat-save dump);
#   - the settings database must pass PRAGMA integrity_check;
#   - the stored best score and hat count must hold what the killed run had stored: the run logs each
#     change just before writing it, so the stored values are the last or the second-to-last logged,
#     and the stored best never goes back from one kill to the next;
#   - a saved game must resume exactly: a short run resumes it and its resume check must report that
#     the rebuilt board, tray and score match the save.
# Usage: kill_campaign.sh BLOCKHAT BLOCKHAT_SAVE WORKDIR
# Environment: KILLS (default 20), SEED (default 1), MODE (default classic), MAX_DELAY_MS (default 4000).
set -euo pipefail
blockhat=$1 save=$2 work=$3
kills=${KILLS:-20} seed=${SEED:-1} mode=${MODE:-classic} max_delay=${MAX_DELAY_MS:-4000}
if ! command -v sqlite3 >/dev/null 2>&1; then
  echo "kill_campaign: sqlite3 is not installed (scripts/install-deps.sh installs it); skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work/data"
data=$work/data
RANDOM=$seed

fail() {
  echo "kill_campaign: kill $i: $*" >&2
  [ -f "$work/run.log" ] && tail -n 15 "$work/run.log" >&2
  exit 1
}
stored() { sqlite3 "$data/settings.db" "SELECT int_value FROM settings WHERE key = '$1'"; }

start=$(date +%s)
best_so_far=0 resumes=0 game_overs=0 stores=0 exits=0
for ((i = 1; i <= kills; i++)); do
  "$blockhat" --headless --fixed-step --seed $((seed * 100000 + i)) --autoplay-fast --mode "$mode" \
    --data-dir "$data" --log-level debug 2> "$work/run.log" &
  pid=$!
  delay=$((300 + RANDOM % max_delay))
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  if kill -9 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null || true
  else
    # It ended before the kill: only a clean end is acceptable.
    wait "$pid" || fail "the game ended by itself with status $?"
    exits=$((exits + 1))
  fi
  game_overs=$((game_overs + $(grep -c 'game over: score' "$work/run.log" || true)))

  # The saved games read.
  if [ -e "$data/progress.gd" ] && ! "$save" dump "$data/progress.gd" > "$work/progress.json" 2> "$work/dump.err"; then
    fail "progress.gd does not read: $(cat "$work/dump.err")"
  fi
  # The database is sound (a run killed very early may not have created it yet, nor stored anything).
  if [ ! -f "$data/settings.db" ]; then
    grep -q 'settings record: storing' "$work/run.log" && fail "values were stored but there is no database"
    continue
  fi
  check=$(sqlite3 "$data/settings.db" "PRAGMA integrity_check")
  [ "$check" = "ok" ] || fail "PRAGMA integrity_check says: $check"

  # What the run stored is kept.
  best=$(stored bestScored) hats=$(stored numMagicHat)
  mapfile -t logged < <(grep -o 'settings record: storing best [0-9]* hex [0-9]*, hats [0-9]*' "$work/run.log" | tail -n 2)
  stores=$((stores + $(grep -c 'settings record: storing' "$work/run.log" || true)))
  if [ "${#logged[@]}" -gt 0 ]; then
    read -r last_best last_hats <<< "$(echo "${logged[-1]}" | awk '{print $5, $9}')"
    read -r prev_best prev_hats <<< "$(echo "${logged[0]}" | awk '{print $5, $9}')"
    [ -n "$best" ] || fail "the best score was logged as stored but is not in the database"
    if [ "$best" -ne "$last_best" ] && [ "$best" -ne "$prev_best" ]; then
      fail "stored best $best, but the run last stored $last_best (before that $prev_best)"
    fi
    if [ "$hats" -ne "$last_hats" ] && [ "$hats" -ne "$prev_hats" ]; then
      fail "stored hats $hats, but the run last stored $last_hats (before that $prev_hats)"
    fi
  fi
  if [ -n "$best" ]; then
    [ "$best" -ge "$best_so_far" ] || fail "the stored best went back from $best_so_far to $best"
    best_so_far=$best
  fi

  # A saved game resumes exactly.
  if [ -e "$data/progress.gd" ] && grep -q '"progressClassic": {' "$work/progress.json"; then
    "$blockhat" --headless --fixed-step --seed 1 --mode "$mode" --data-dir "$data" --frames 40 \
      --log-level debug 2> "$work/check.log" || fail "the resume run failed: $(tail -n 5 "$work/check.log")"
    if ! grep -q 'resumed game matches its save' "$work/check.log"; then
      grep 'differs from its save' "$work/check.log" >&2 || true
      fail "the saved game did not resume exactly"
    fi
    resumes=$((resumes + 1))
  fi
done
seconds=$(($(date +%s) - start))
echo "kill_campaign: ok: $kills kills ($exits runs ended before their kill), $resumes exact resumes," \
  "$game_overs game overs, $stores settings writes, stored best $best_so_far, hats ${hats:-none}, ${seconds} s"
