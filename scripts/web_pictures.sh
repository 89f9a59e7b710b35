#!/bin/bash
# Makes the pictures of the web build in docs/ (a phone's viewport in headless Chromium): the main menu
# (docs/web-menu.png) and a classic game after a piece was dragged onto the board (docs/web-game.png),
# each taken by the browser test that checks that screen.
# Usage: scripts/web_pictures.sh [WEB_DIR]   (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
web_dir=${1:-build/web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node tests/web/browser_test.mjs "$web_dir" menu "$work"
node tests/web/browser_test.mjs "$web_dir" drag_resume "$work"
cp "$work/web-menu.png" "$work/web-game.png" docs/
echo "web_pictures: docs/web-menu.png docs/web-game.png"
