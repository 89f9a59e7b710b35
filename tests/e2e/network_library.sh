#!/usr/bin/env bash
# libcurl is opened only when an address is really fetched. "links": the game binary links neither
# libcurl nor SDL_image, a run without a remote configuration never opens libcurl, and a run with an
# http address does. "missing": a run whose libcurl cannot be loaded says so, fails the fetch and plays
# on with its built-in configuration (needs a private mount namespace; skipped, exit 77, without one).
# Usage: network_library.sh links|missing BLOCKHAT WORK_DIR
set -euo pipefail
mode=$1
blockhat=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "network_library: $*" >&2
  exit 1
}
# Nothing listens on the discard port of the loopback address, so the fetch fails at once.
address=http://127.0.0.1:9/config.json
run() {
  local name=$1
  shift
  "$blockhat" --headless --software --fixed-step --frames 60 --log-level info --data-dir "$work/$name-data" "$@" \
    > "$work/$name.txt" 2>&1 || fail "the $name run failed: $(tail -5 "$work/$name.txt")"
}

case "$mode" in
  links)
    needed=$(readelf -d "$blockhat" | grep NEEDED)
    for library in libcurl SDL2_image; do
      if grep -q "$library" <<< "$needed"; then fail "the binary links $library"; fi
    done
    # LD_DEBUG=files names every library the dynamic loader opens, through dlopen too.
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader-plain" run plain
    if grep -q "file=libcurl" "$work"/loader-plain.*; then fail "a run that fetches nothing opened libcurl"; fi
    LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader-fetch" run fetch --remote-config "$address"
    grep -q "Remote config fetch failed: fetching $address failed" "$work/fetch.txt" ||
      fail "the fetch run did not try the address: $(cat "$work/fetch.txt")"
    grep -q "file=libcurl.so.4" "$work"/loader-fetch.* || fail "the fetch run did not open libcurl.so.4"
    echo "network_library: libcurl is opened by the run that fetches and by no other" ;;
  missing)
    # awk reads the whole list: leaving early would fail the pipeline on ldconfig's broken pipe.
    curl_file=$(ldconfig -p | awk '$1 == "libcurl.so.4" && !found { print $NF; found = 1 }')
    [ -n "$curl_file" ] || fail "ldconfig does not know libcurl.so.4"
    if ! unshare -m sh -c 'mount --bind /dev/null "$1"' probe "$curl_file" 2> /dev/null; then
      echo "network_library: no private mount namespace with bind mounts here, skipped"
      exit 77
    fi
    # Inside its own mount namespace the game finds an empty file where libcurl should be.
    unshare -m bash -c "mount --bind /dev/null $(printf %q "$curl_file") && bash $(printf %q "$0") run-missing $(printf %q "$blockhat") $(printf %q "$work")"
    ;;
  run-missing)
    run missing --remote-config "$address"
    grep -q "the network library libcurl.so.4 cannot be used" "$work/missing.txt" ||
      fail "no message about the missing library: $(cat "$work/missing.txt")"
    grep -q "Remote config fetch failed: fetching $address failed: the network library" "$work/missing.txt" ||
      fail "the fetch did not fail for the missing library"
    echo "network_library: without libcurl the fetch fails cleanly and the game plays on" ;;
  *) fail "usage: network_library.sh links|missing BLOCKHAT WORK_DIR" ;;
esac
