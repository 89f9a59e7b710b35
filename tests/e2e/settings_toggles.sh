#!/bin/bash
# Runs the real game headless twice on one data folder. The first run opens the settings panel and taps
# sound, music and vibration off; its log shows the music starting, then stopping. The second run starts
# with all three off (read back from the stored settings) and plays no music.
# The log lines checked are the run's own (its standard error at the info level).
# Usage: settings_toggles.sh BLOCKHAT SCRIPT WORKDIR [PICTURE_DIR]
set -euo pipefail
blockhat=$1 script=$2 work=$3 pictures=${4:-}
rm -rf "$work" && mkdir -p "$work"
data="$work/data"
run() {  # run NAME [extra options]
  local name=$1
  shift
  "$blockhat" --headless --fixed-step --seed 7 --mode classic --data-dir "$data" \
    --open CanvasMainMenuSettings --log-level info "$@" >"$work/$name.log" 2>&1
}
run first --script "$script" --screenshot-at "100:$work/panel_on.png" --screenshot "$work/panel_off.png"
grep -q "audio: sound on, music on, haptics on" "$work/first.log"
grep -q "music started: Sounds/musicBackground" "$work/first.log"
grep -q "music stopped" "$work/first.log"
# The music stopped after it had started.
started=$(grep -n "music started" "$work/first.log" | head -1 | cut -d: -f1)
stopped=$(grep -n "music stopped" "$work/first.log" | head -1 | cut -d: -f1)
test "$started" -lt "$stopped"

run second --frames 120 --screenshot "$work/panel_kept.png"
grep -q "audio: sound off, music off, haptics off" "$work/second.log"
if grep -q "music started" "$work/second.log"; then
  echo "settings_toggles: the music started although it was turned off" >&2
  exit 1
fi
if [ -n "$pictures" ]; then
  cp "$work/panel_on.png" "$pictures/settings_panel.png"
  cp "$work/panel_off.png" "$pictures/settings_panel_off.png"
fi
echo "settings_toggles: ok"
