#!/usr/bin/env bash
# Configures and builds one of the build trees: "release" (the game), "test" (debug, sanitizers) or
# "fuzz" (the libFuzzer targets, clang).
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
  fuzz)
    # libFuzzer targets (clang): only they and the libraries they link are built.
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DBLOCKHAT_FUZZ=ON -DBLOCKHAT_SDL=OFF -DBLOCKHAT_TESTS=OFF \
      -DBLOCKHAT_BENCH=OFF "${launcher[@]}"
    cmake --build build/fuzz -j "$jobs" --target fuzz_nrbf_reader fuzz_game_data_bytes \
      fuzz_remote_config_document fuzz_input_script ;;
  *) echo "usage: scripts/build.sh [release|test|fuzz]" >&2; exit 2 ;;
esac
