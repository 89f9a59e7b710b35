#!/usr/bin/env bash
# Configures and builds one of the two build trees: "release" (the game) or "test" (debug, sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${BLOCKHAT_JOBS:-$(nproc)}
# ccache, when the machine has it, shares compiled objects between clones and build trees.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
case "$kind" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOCKHAT_TESTS=OFF -DBLOCKHAT_BENCH=ON "${launcher[@]}"
    cmake --build build/release -j "$jobs" ;;
  test)
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLOCKHAT_SANITIZE=ON -DBLOCKHAT_TESTS=ON -DBLOCKHAT_BENCH=OFF "${launcher[@]}"
    cmake --build build/test -j "$jobs" ;;
  *) echo "usage: scripts/build.sh [release|test]" >&2; exit 2 ;;
esac
