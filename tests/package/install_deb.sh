#!/usr/bin/env bash
# CI only (it changes the machine): builds the Debian package, installs it with apt-get, starts the
# installed game headless, and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/package.sh --install
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
installed=$(command -v blockhat)
[ "$installed" = /usr/bin/blockhat ] || { echo "install_deb: blockhat resolves to '$installed'" >&2; exit 1; }
blockhat --version
# libcurl is opened only when an address is fetched, so the package must name it itself.
dpkg-query -W -f='${Depends}' blockhat | grep -qw libcurl4 ||
  { echo "install_deb: the package does not depend on libcurl4" >&2; exit 1; }
blockhat --headless --frames 30 --data-dir "$data" --log-level info 2>&1 | tee "$data/run.txt"
grep -q "art and sound overrides from /usr/share/blockhat/assets" "$data/run.txt" ||
  { echo "install_deb: the installed game did not find its overrides folder" >&2; exit 1; }
for f in /usr/share/applications/games.blockhat.Blockhat.desktop /usr/share/metainfo/games.blockhat.Blockhat.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/blockhat.png /usr/share/man/man6/blockhat.6.gz; do
  [ -f "$f" ] || { echo "install_deb: $f is missing" >&2; exit 1; }
done
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq blockhat
if [ -e /usr/bin/blockhat ]; then echo "install_deb: /usr/bin/blockhat is still there" >&2; exit 1; fi
echo "install_deb: the package installs, starts and removes"
