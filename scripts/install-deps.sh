#!/usr/bin/env bash
# Installs the Debian 12 packages Blockhat needs to build, test and run; only those missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libsqlite3-dev libpng-dev zlib1g-dev libfmt-dev nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev
  # The game opens libcurl.so.4 at its first fetch of an address (the -dev package above gives the header).
  libcurl4
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick python3 sqlite3
  desktop-file-utils appstream
  # The web build (scripts/build-web.sh): the compiler, the source unpacker, tclsh for SQLite's
  # one-file source and the font subsetter; the browser the web tests run, and Node, which drives it.
  emscripten dpkg-dev tcl fonttools chromium nodejs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
