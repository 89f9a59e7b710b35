#!/usr/bin/env bash
# Runs one fuzz target of a fuzz build tree for a while, from its seeds, with the memory limit the
# game's readers must keep to. Usage: tests/fuzz/run.sh BUILD_DIR TARGET SECONDS WORK_DIR [ARGS...]
# (TARGET without the "fuzz_" prefix: nrbf_reader, game_data_bytes, remote_config_document,
# input_script). The growing corpus stays in WORK_DIR/corpus, a crash or an oversized input in
# WORK_DIR; the last lines of the fuzzer's report go to standard output.
set -euo pipefail
build=$1 target=$2 seconds=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/corpus"
case "$target" in
  nrbf_reader) seeds=("$here/../data/nrbf" "$here/../data/damaged") ;;
  *) seeds=("$here/seeds/$target") ;;
esac
for dir in "${seeds[@]}"; do
  find "$dir" -maxdepth 1 -type f ! -name '*.md' -exec cp -n {} "$work/corpus/" \;
done
status=0
"$build/tests/fuzz/fuzz_$target" "$work/corpus" -max_total_time="$seconds" -rss_limit_mb=512 \
  -malloc_limit_mb=512 -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" "$@" \
  >"$work/fuzz.log" 2>&1 || status=$?
grep -E '^(stat::|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$work/fuzz.log" | tail -n 20 || true
if [ "$status" -ne 0 ]; then
  echo "fuzz_$target failed (exit $status); see $work/fuzz.log" >&2
  tail -n 40 "$work/fuzz.log" >&2
fi
exit "$status"
