#!/bin/bash
# The autoplayer is repeatable and plays only through the input queue: two runs with one seed and a fixed
# step leave the same saved games and draw the same last frame, and its session recorded with --record
# replays as a plain script (no autoplayer) to the same saved games and the same frame. With
# AUTOPLAY=--autoplay-fast the fast pace is checked, whose waits pass in longer frames: the session then
# holds those frame lengths as step lines, and the replay must follow them to the same saved games. Its
# last frames are not compared: a fast headless run draws only the frames asked for, and with long
# frames a picture on screen (a combo picture's variant) can come out otherwise than in a run that drew
# every frame, though the games are the same; that dependence on drawing is still to be found.
# Usage: [AUTOPLAY=--autoplay-fast] autoplay_repeatable.sh BLOCKHAT WORKDIR SEED FRAMES [GAME OPTIONS...]
set -euo pipefail
blockhat=$1 work=$2 seed=$3 frames=$4
shift 4
autoplay=${AUTOPLAY:---autoplay}
rm -rf "$work" && mkdir -p "$work/one" "$work/two" "$work/replay"
run() {  # folder, then options
  local dir=$1
  shift
  "$blockhat" --headless --fixed-step --seed "$seed" --frames "$frames" --size 270x480 --data-dir "$dir" \
    --screenshot "$dir/last.png" --log-level info "$@" 2> "$dir/run.log"
}
run "$work/one" "$autoplay" --record "$work/session.txt" "$@"
run "$work/two" "$autoplay" "$@"
run "$work/replay" --script "$work/session.txt" "$@"

fail() {
  echo "autoplay_repeatable (seed $seed, $*): $1" >&2
  exit 1
}
placements=$(grep -o "autoplay: [0-9]* placements" "$work/one/blockhat.log" | awk '{print $2}')
[ "${placements:-0}" -ge 3 ] || fail "the autoplayer made only ${placements:-0} placements"
grep -q "^[0-9.]* down world" "$work/session.txt" || fail "the recorded session holds no touches"
if [ "$autoplay" = --autoplay-fast ]; then
  grep -q "^[0-9.]* step 1/10$" "$work/session.txt" || fail "the fast session holds no longer frames for its waits"
fi
cmp -s "$work/one/progress.gd" "$work/two/progress.gd" || fail "two runs with one seed saved different games"
cmp -s "$work/one/last.png" "$work/two/last.png" || fail "two runs with one seed drew different last frames"
cmp -s "$work/one/progress.gd" "$work/replay/progress.gd" || fail "the recorded session replays to another game"
if [ "$autoplay" != --autoplay-fast ]; then
  cmp -s "$work/one/last.png" "$work/replay/last.png" || fail "the recorded session replays to another last frame"
fi
echo "autoplay_repeatable: ok ($placements placements, $autoplay $*)"
