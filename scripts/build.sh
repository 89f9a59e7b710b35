#!/usr/bin/env bash
# Configures and builds one of the two build trees: "release" (the game) or "test" (debug, sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=$(nproc)
case "$kind" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOCKHAT_TESTS=OFF -DBLOCKHAT_BENCH=ON
    cmake --build build/release -j "$jobs" ;;
  test)
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLOCKHAT_SANITIZE=ON -DBLOCKHAT_TESTS=ON -DBLOCKHAT_BENCH=OFF
    cmake --build build/test -j "$jobs" ;;
  *) echo "usage: scripts/build.sh [release|test]" >&2; exit 2 ;;
esac
