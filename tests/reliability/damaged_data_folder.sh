#!/usr/bin/env bash
# The real binary on a damaged data folder: every kind of trouble is said once, clearly, and the game
# plays on. Where the machine lets us mount a small tmpfs, also a full disk and a read-only folder.
# Usage: damaged_data_folder.sh BLOCKHAT FIXTURES_DIR WORKDIR
set -euo pipefail
blockhat=$1 fixtures=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

fail() {
  echo "damaged_data_folder: $*" >&2
  exit 1
}
# Runs the game headless in a data folder for some frames, playing by itself; stderr goes to $2.
play() {
  local data=$1 log=$2 frames=${3:-240}
  shift 3 || true
  "$blockhat" --headless --fixed-step --seed 3 --autoplay-fast --mode classic --data-dir "$data" \
    --frames "$frames" --log-level debug "$@" 2> "$log"
}
count() { grep -c -- "$1" "$2" || true; }

# A garbage settings database is moved aside once; the next start is silent about it.
for db in settings_garbage.db settings_text.db; do
  data=$work/$db && mkdir -p "$data" && cp "$fixtures/$db" "$data/settings.db"
  play "$data" "$work/$db.log" 120 || fail "$db: the game did not run"
  [ "$(count 'settings: ' "$work/$db.log")" -eq 1 ] || fail "$db: not said exactly once: $(grep 'settings: ' "$work/$db.log")"
  grep -q 'is damaged .* moved to .*settings.db.bad-' "$work/$db.log" || fail "$db: no clear message"
  ls "$data"/settings.db.bad-* > /dev/null || fail "$db: the damaged database was not kept"
  play "$data" "$work/$db.again.log" 30 || fail "$db: the second start failed"
  [ "$(count 'settings: ' "$work/$db.again.log")" -eq 0 ] || fail "$db: the fresh database still complains"
done

# A damaged progress file is kept, and the last good save is played on.
data=$work/progress && mkdir -p "$data"
play "$data" "$work/progress.first.log" 400 || fail "the first game did not run"
[ -f "$data/progress.gd.bak" ] || fail "no progress.gd.bak after a game of placements"
cp "$fixtures/progress_truncated.gd" "$data/progress.gd"
play "$data" "$work/progress.log" 30 || fail "the game did not start on a damaged progress.gd"
grep -q 'progress.gd cannot be read .* kept as progress.gd.bad-.* loaded from progress.gd.bak' "$work/progress.log" ||
  fail "no warning about the damaged progress.gd: $(grep progress.gd "$work/progress.log" | head -3)"
ls "$data"/progress.gd.bad-* > /dev/null || fail "the damaged progress.gd was not kept"

# A directory in the place of progress.gd: one error, however many saves.
data=$work/directory && mkdir -p "$data/progress.gd"
play "$data" "$work/directory.log" 400 || fail "the game did not run with a directory as progress.gd"
[ "$(count 'is a directory' "$work/directory.log")" -eq 1 ] || fail "the directory was not reported exactly once"

# Remote configuration from a device, a FIFO or a huge file: refused at once, the game goes on.
mkfifo "$work/fifo"
head -c 2000000 /dev/zero | tr '\0' ' ' > "$work/huge.json"
for source in /dev/zero "$work/fifo" "$work/huge.json"; do
  play "$work/remote" "$work/remote.log" 60 --remote-config "$source" || fail "$source: the game did not run"
  grep -q 'Remote config fetch failed: .*\(is not a regular file\|bytes allowed\)' "$work/remote.log" ||
    fail "$source: not refused: $(grep -i 'remote config' "$work/remote.log" | head -3)"
done

# An option value is quoted cut short.
long=$(head -c 10000 /dev/zero | tr '\0' x)
if "$blockhat" --board "$long" 2> "$work/option.log"; then fail "a bad --board was accepted"; fi
grep -q '(10000 bytes)' "$work/option.log" || fail "the option value was not cut: $(head -c 200 "$work/option.log")"
[ "$(wc -c < "$work/option.log")" -lt 300 ] || fail "the message quoting the option is too long"

# A full disk and a read-only folder, on a small tmpfs of our own when the machine allows mounting.
mnt=$work/mnt && mkdir -p "$mnt"
if mount -t tmpfs -o size=2m tmpfs "$mnt" 2> /dev/null; then
  trap 'umount "$mnt" 2> /dev/null || true' EXIT
  play "$mnt" "$work/tmpfs.first.log" 900 || fail "the game did not run on the tmpfs"
  grep -o 'settings record: storing best [0-9]*' "$work/tmpfs.first.log" | tail -n 1 > "$work/stored_best"
  # Full: the game keeps playing, says so once per file, and the last good files stay.
  cp "$mnt/progress.gd" "$work/progress.before"
  head -c 4000000 /dev/zero > "$mnt/filler" 2> /dev/null || true
  play "$mnt" "$work/full.log" 600 || fail "the game stopped on a full disk"
  [ "$(count 'progress.gd was not saved' "$work/full.log")" -le 1 ] || fail "the full disk was said more than once"
  grep -q "settings record loaded: best $(grep -o '[0-9]*$' "$work/stored_best" || echo 0) " "$work/full.log" ||
    fail "the stored settings were not played with on a full disk: $(grep 'settings' "$work/full.log" | head -3)"
  "$(dirname "$blockhat")/../../tools/blockhat-save/blockhat-save" dump "$mnt/progress.gd" > /dev/null 2>&1 ||
    [ ! -x "$(dirname "$blockhat")/../../tools/blockhat-save/blockhat-save" ] || fail "progress.gd unreadable after a full disk"
  rm -f "$mnt/filler"
  # Read-only: the stored settings are played with.
  best=$(grep -o '[0-9]*$' "$work/stored_best" || echo 0)
  mount -o remount,ro "$mnt" || fail "cannot remount the tmpfs read-only"
  play "$mnt" "$work/readonly.log" 60 || fail "the game did not run on a read-only folder"
  grep -q 'cannot be written; playing with the stored settings' "$work/readonly.log" || fail "the read-only folder was not said"
  grep -q "settings record loaded: best $best " "$work/readonly.log" ||
    fail "the stored settings were not read on the read-only folder: $(grep 'settings record loaded' "$work/readonly.log")"
  umount "$mnt"
  trap - EXIT
  echo "damaged_data_folder: ok (with a full disk and a read-only folder on tmpfs)"
else
  echo "damaged_data_folder: ok (this machine cannot mount a tmpfs: the full disk and read-only folder are covered by the unit tests)"
fi
