#!/usr/bin/env bash
# The long soak, run by hand: the release binary plays by itself (and as a monkey) with the invariant
# checker on, over every mode and both boards, seed after seed, until the time is up. Each run is one
# process; a failing run keeps its folder and its replay command. The figures go to OUT/summary.txt.
# Usage: scripts/long_soak.sh MINUTES [PARALLEL_RUNS] [OUT]   (default 2 runs at a time, /tmp/blockhat-soak)
set -uo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?minutes}
parallel=${2:-2}
out=${3:-/tmp/blockhat-soak}
blockhat=${BLOCKHAT:-build/release/src/app/blockhat}  # BLOCKHAT=path runs a copy (rebuilds then do not touch it)
frames=18000  # five minutes of game time per run
[ -x "$blockhat" ] || { echo "build the release binary first (scripts/build.sh release)" >&2; exit 2; }
rm -rf "$out" && mkdir -p "$out"

games=("--mode classic" "--mode rotate" "--mode bomb" "--mode hard" "--mode double_cross" "--mode time_mode"
  "--mode daily_mode" "--board hex" "--board hex --mode rotate" "--board hex --mode bomb"
  "--board hex --mode hard" "")
end=$(( $(date +%s) + minutes * 60 ))
started=$(date +%s)

one_run() {  # index driver seed game...
  local index=$1 driver=$2 seed=$3
  shift 3
  local dir="$out/run$index"
  mkdir -p "$dir/data"
  local drive=(--autoplay-fast)
  [ "$driver" = monkey ] && drive=(--monkey)
  local command=("$blockhat" --headless --fixed-step --check-invariants "${drive[@]}" --seed "$seed"
    --frames "$frames" --data-dir "$dir/data" --log-level info "$@")
  "${command[@]}" 2> "$dir/run.log"
  local status=$?
  local line
  line=$(grep -ho "autoplay: [0-9]* placements, [0-9]* games ended.*\|monkey: .*" "$dir/data/blockhat.log" | tail -1)
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|Sanitizer" "$dir/run.log"; then
    echo "FAIL seed $seed $driver $* (status $status): $(grep -m1 'invariant broken\|stuck' "$dir/run.log")" >> "$out/failures.txt"
    echo "  replay: ${command[*]}" >> "$out/failures.txt"
  else
    rm -rf "$dir"
  fi
  echo "$driver seed=$seed status=$status game=[$*] $line" >> "$out/runs.txt"
}

index=0
while [ "$(date +%s)" -lt "$end" ]; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  game=${games[$((index % ${#games[@]}))]}
  driver=autoplay
  # Every fourth run is a monkey.
  [ $((index % 4)) -eq 3 ] && driver=monkey
  # shellcheck disable=SC2086
  one_run "$index" "$driver" $((1000 + index)) $game &
  index=$((index + 1))
done
wait
elapsed=$(( $(date +%s) - started ))
{
  echo "long soak: $index runs in $((elapsed / 60)) min $((elapsed % 60)) s ($parallel at a time, $frames frames each)"
  echo "seeds: 1000 to $((1000 + index - 1))"
  awk '/^autoplay/ {n++; for (i = 1; i <= NF; i++) { if ($(i+1) == "placements,") p += $i;
       if ($(i+1) == "games") g += $i; if ($(i+1) == "continues,") c += $i } }
       END { printf "autoplay runs: %d, placements: %d, games ended: %d, continues: %d\n", n, p, g, c }' "$out/runs.txt"
  echo "monkey runs: $(grep -c '^monkey' "$out/runs.txt")"
  echo "failures: $( [ -f "$out/failures.txt" ] && grep -c '^FAIL' "$out/failures.txt" || echo 0)"
} | tee "$out/summary.txt"
