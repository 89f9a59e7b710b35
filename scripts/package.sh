#!/usr/bin/env bash
# Builds the optimised game and turns it into a Debian package (build/release/blockhat_*.deb);
# with --install, also installs that package with apt-get (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
install=false
case "${1:-}" in
  "") ;;
  --install) install=true ;;
  *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
scripts/build.sh release
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls -t build/release/blockhat_*.deb | head -n 1)
echo "package: $deb"
if $install; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb"
  echo "package: installed; run 'blockhat'"
fi
