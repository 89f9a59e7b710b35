#!/bin/bash
# Makes the pictures of the web build in docs/ (a phone's viewport in headless Chromium), each taken by
# the browser test that checks that screen: the main menu (docs/web-menu.png), a classic game after a
# piece was dragged onto the board (docs/web-game.png). The continue test's picture (web-continue.png) is
# taken as the question fades out after the autoplayer's answer, so it stays with the test's own pictures.
# A test that fails leaves its picture out and the script fails.
# Usage: scripts/web_pictures.sh [WEB_DIR]   (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
web_dir=${1:-build/web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for test in menu drag_resume continue; do
  node tests/web/browser_test.mjs "$web_dir" "$test" "$work" || status=1
done
for picture in web-menu.png web-game.png; do
  if [ -f "$work/$picture" ]; then
    cp "$work/$picture" docs/
    echo "web_pictures: docs/$picture"
  fi
done
exit $status
