#!/usr/bin/env bash
# Installs the build tree into a staging folder and checks what a desktop needs is there and valid,
# that the man page lists every option of --help, and that the staged game finds its overrides folder.
# usage: install_layout.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
stage=$work/stage
cmake --install "$build" --prefix "$stage" >/dev/null
fail() { echo "install_layout: $*" >&2; exit 1; }
for f in bin/blockhat share/applications/games.blockhat.Blockhat.desktop share/metainfo/games.blockhat.Blockhat.metainfo.xml \
         share/man/man6/blockhat.6.gz share/blockhat/assets/README.txt \
         share/icons/hicolor/48x48/apps/blockhat.png share/icons/hicolor/256x256/apps/blockhat.png; do
  [ -f "$stage/$f" ] || fail "$f was not installed"
done
# The icon is a real PNG of the size its folder says.
head -c 24 "$stage/share/icons/hicolor/256x256/apps/blockhat.png" | od -An -tx1 | tr -d ' \n' |
  grep -q '^89504e470d0a1a0a0000000d4948445200000100' || fail "the 256 px icon is not a 256 px PNG"

# Every option --help lists is documented in the man page (written \-\-name there).
gzip -dc "$stage/share/man/man6/blockhat.6.gz" > "$work/blockhat.6"
"$stage/bin/blockhat" --help > "$work/help.txt"
options=$(grep -oE '^  --[a-z-]+' "$work/help.txt" | tr -d ' ')
[ -n "$options" ] || fail "--help listed no options"
for option in $options; do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q -- "$escaped" "$work/blockhat.6" || fail "the man page lacks $option"
done
# The keys --help lists have their section in the man page too.
grep -q '^Keys:' "$work/help.txt" || fail "--help lists no keys"
grep -q '^\.SH KEYS' "$work/blockhat.6" || fail "the man page has no KEYS section"
for key in Tab Shift+Tab Arrow Enter Space Escape; do
  grep -q -- "$key" "$work/blockhat.6" || fail "the man page's keys lack $key"
done
version=$("$stage/bin/blockhat" --version)
grep -q "Blockhat $(echo "$version" | cut -d' ' -f2)" "$work/blockhat.6" ||
  fail "the man page is not of version '$version'"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$stage/share/applications/games.blockhat.Blockhat.desktop"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --pedantic "$stage/share/metainfo/games.blockhat.Blockhat.metainfo.xml" > "$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt"; fail "the AppStream metadata does not validate"; }
fi

"$stage/bin/blockhat" --headless --frames 3 --data-dir "$work/data" --log-level info > "$work/run.txt" 2>&1
grep -q "art and sound overrides from $stage/share/blockhat/assets" "$work/run.txt" ||
  { cat "$work/run.txt"; fail "the staged game did not use its overrides folder"; }
echo "install_layout: ok"
