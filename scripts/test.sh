#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test tree and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 300

# Fuzzing, where clang is installed: a small separate tree (only the fuzz targets and the libraries
# they read with) and a short run of each; the save-file reader gets a full minute.
if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then
  scripts/build.sh fuzz
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  tests/fuzz/run.sh build/fuzz nrbf_reader 60 "$work/nrbf_reader"
  for target in game_data_bytes remote_config_document input_script; do
    tests/fuzz/run.sh build/fuzz "$target" 20 "$work/$target"
  done
else
  echo "test: clang is not installed; the fuzz targets were not run"
fi
