#!/usr/bin/env bash
# Writes the menu pictures of docs/ with the release binary: the main menu, the mode selection on both
# boards, the settings pop-up, the exit question, the leaderboards (with a few runs of the local
# player put on the local games service's boards first), the locked daily challenge's notice and the
# keyboard's focus ring on the menu.
# Usage: scripts/menu_screenshots.sh [BLOCKHAT]   (default build/release/src/app/blockhat)
set -euo pipefail
cd "$(dirname "$0")/.."
blockhat=${1:-build/release/src/app/blockhat}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$blockhat" --headless --fixed-step --seed 3 --log-level warning "$@"; }

# A player on their first day, past the first-run tutorial: the login gift claimed, then the calendar
# closed.
mkdir -p "$work/player"
sqlite3 "$work/player/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);
  INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
gift='1.5 down 503 150
1.55 up 503 150
4.0 down 270 763
4.05 up 270 763
6.5 down 503 150
6.55 up 503 150'
echo "$gift" > "$work/gift.txt"
# A player who has been through the first-run tutorial: a plain launch opens the menu.
mkdir -p "$work/player"
sqlite3 "$work/player/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,
  int_value INTEGER, text_value TEXT); INSERT OR REPLACE INTO settings (key, int_value) VALUES ('ShowTutorial', 1)"
run --data-dir "$work/player" --script "$work/gift.txt" --frames 480
sqlite3 "$work/player/games_service.db" <<'SQL'
INSERT INTO scores (leaderboard, player, score, reported_at) VALUES
  ('BHLB0SQUARECLASSIC', 'Local player', 3120, 1798000000), ('BHLB0SQUARECLASSIC', 'Local player', 2460, 1798000100),
  ('BHLB0SQUARECLASSIC', 'Local player', 1985, 1798000200), ('BHLB0SQUARECLASSIC', 'Local player', 870, 1798000300),
  ('BHLB0SQUARECLASSIC', 'Local player', 430, 1798000400);
SQL

shot() {  # NAME FRAME SCRIPT-LINES
  local name=$1 frame=$2
  rm -rf "$work/copy" && cp -r "$work/player" "$work/copy"
  printf '%s\n' "$3" > "$work/$name.txt"
  run --data-dir "$work/copy" --script "$work/$name.txt" --frames "$frame" --screenshot "docs/$name.png"
}
shot menu-main 90 '# nothing'
shot menu-modes-square 120 $'0.5 down world -2.95 -0.45\n0.55 up world -2.95 -0.45'
shot menu-modes-hex 190 $'0.5 down world 2.95 -0.45\n0.55 up world 2.95 -0.45\n2.0 down world 3.3 7.95\n2.05 up world 3.3 7.95'
shot menu-settings-popup 60 $'0.5 down world 6.0 12.35\n0.55 up world 6.0 12.35'
shot menu-exit-question 80 $'0.5 key down escape\n0.55 key up escape'
# Tab shows the focus ring on the first button; Down takes it to the big play button.
shot menu-focus 60 $'0.5 key down tab\n0.55 key up tab\n0.7 key down down\n0.75 key up down'
shot menu-leaderboard 80 $'0.5 down world -4.5 -6.0\n0.55 up world -4.5 -6.0'
shot menu-daily-locked 75 $'0.5 down world 2.95 -2.95\n0.55 up world 2.95 -2.95'
echo "menu pictures written to docs/menu-*.png"
