#!/bin/bash
# The web build's figures (bench/web_figures.mjs, headless Chromium on a phone's viewport) beside the
# desktop binary's (bench/startup_and_drag.sh), and the desktop binary of other code when given (for a
# ratio against older code measured in the same run).
# Usage: bench/web_figures.sh [WEB_DIR] [BLOCKHAT] [OTHER_BLOCKHAT]
#   defaults build/web and build/release/src/app/blockhat; RUNS (10) and DRAG_FRAMES (300) from the environment
set -euo pipefail
cd "$(dirname "$0")/.."
web_dir=${1:-build/web}
blockhat=${2:-build/release/src/app/blockhat}
other=${3:-}
runs=${RUNS:-10}
drag_frames=${DRAG_FRAMES:-300}
if [ ! -f "$web_dir/index.html" ]; then
  echo "web_figures: no web build at $web_dir (scripts/build-web.sh makes it)" >&2
  exit 2
fi
echo "== web build ($web_dir), headless Chromium, 390 x 844 at ratio 3"
node bench/web_figures.mjs "$web_dir" "$runs" "$drag_frames"

# The desktop download: the binary without its debugging sections, compressed as a package would be.
desktop() {
  local binary=$1 stripped
  stripped=$(mktemp)
  strip -o "$stripped" "$binary"
  echo "  binary without debugging sections: $(stat -c %s "$stripped") B, gzip -9 $(gzip -9c "$stripped" | wc -c) B"
  rm -f "$stripped"
  bench/startup_and_drag.sh "$binary" "$runs" "$((drag_frames / 60))"
}
echo "== desktop binary ($blockhat)"
desktop "$blockhat"
if [ -n "$other" ]; then
  echo "== other desktop binary ($other)"
  desktop "$other"
fi
