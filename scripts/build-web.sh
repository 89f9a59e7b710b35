#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ with Debian's Emscripten.
#
# Nothing is downloaded at build time beyond Debian's own source packages: the libraries Emscripten would
# fetch as "ports" (SDL2, SDL2_ttf, SDL2_mixer, SDL2_image, freetype, libpng, zlib, SQLite) are unpacked
# with `apt-get source`, built once with emcmake and kept in a cache outside the clone, so a second run only
# builds the game. Header-only libraries (fmt, nlohmann-json, CLI11) come from Debian's -dev packages.
# Emscripten's own system libraries come prebuilt with the Debian package.
#
#   BLOCKHAT_WEB_CACHE  the cache folder (default ~/.cache/blockhat-web)
#   BLOCKHAT_JOBS       parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${BLOCKHAT_WEB_CACHE:-$HOME/.cache/blockhat-web}
jobs=${BLOCKHAT_JOBS:-$(nproc)}
prefix=$cache/prefix
sources=$cache/src
builds=$cache/build
mkdir -p "$prefix/include" "$prefix/lib" "$sources" "$builds"

# Debian's Emscripten finds its JavaScript modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if ! command -v emcc >/dev/null 2>&1; then
  echo "build-web: emcc is missing; run scripts/install-deps.sh (Debian package emscripten)" >&2
  exit 1
fi

# Every compiler call would check the toolchain again (the frozen Debian cache cannot remember that it
# did); SDL2's configure alone makes hundreds of calls.
export EMCC_SKIP_SANITY_CHECK=1
# The same flags for every library and the game: small code, wasm exceptions (the game catches some).
export CFLAGS="-O2" CXXFLAGS="-O2 -fwasm-exceptions"
common_cmake=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

started=$(date +%s)
say() { echo "build-web: $*"; }

# Makes `apt-get source` work: a deb-src entry beside Debian's deb entry, with the same Signed-By line
# (apt refuses both when they differ). Needs root, and is done only when a source is not in the cache yet.
sources_ready=0
enable_deb_src() {
  [ "$sources_ready" = 1 ] && return
  local list=/etc/apt/sources.list.d/blockhat-web-src.sources
  if [ ! -f "$list" ] && ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    say "adding the deb-src entry $list"
    "${sudo[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -qq
  fi
  sources_ready=1
}

# Unpacks (once) the Debian source package $1 into $sources/$1 and prints that folder.
unpack() {
  local package=$1 folder=$sources/$1
  if [ ! -f "$folder/.unpacked" ]; then
    enable_deb_src
    rm -rf "$folder" "$sources/.get-$package"
    mkdir -p "$sources/.get-$package"
    (cd "$sources/.get-$package" && apt-get source -qq --download-only "$package" >&2 &&
      dpkg-source --no-check -x ./*.dsc "$folder" >/dev/null)
    rm -rf "$sources/.get-$package"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# Builds the CMake project of source package $1 with the options that follow, unless it is cached.
# The stamp records the options, so changing them here rebuilds that library.
cmake_dependency() {
  local package=$1
  shift
  local stamp=$prefix/.built-$package key
  key=$(echo "$CFLAGS $CXXFLAGS $*" | md5sum | cut -c1-12)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    say "$package: cached"
    return
  fi
  say "$package: building"
  local t0 source
  t0=$(date +%s)
  source=$(unpack "$package")
  rm -rf "$builds/$package"
  emcmake cmake -S "$source" -B "$builds/$package" "${common_cmake[@]}" "$@" >"$builds/$package.log" 2>&1 ||
    { tail -30 "$builds/$package.log" >&2; exit 1; }
  cmake --build "$builds/$package" -j "$jobs" >>"$builds/$package.log" 2>&1 &&
    cmake --install "$builds/$package" >>"$builds/$package.log" 2>&1 ||
    { tail -30 "$builds/$package.log" >&2; exit 1; }
  rm -rf "$builds/$package"
  echo "$key" >"$stamp"
  say "$package: built in $(($(date +%s) - t0)) s"
}

# SQLite: Debian ships the full source tree; its one-file amalgamation is made with the host compiler
# and tclsh, then compiled for the web without threads, extensions or the WAL journal (no shared memory).
sqlite_dependency() {
  local flags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0"
  local stamp=$prefix/.built-sqlite3 key
  key=$(echo "$CFLAGS $flags" | md5sum | cut -c1-12)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    say "sqlite3: cached"
    return
  fi
  say "sqlite3: building"
  local t0 source work=$builds/sqlite3
  t0=$(date +%s)
  source=$(unpack sqlite3)
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && "$source/configure" --disable-tcl --disable-readline >"$work.log" 2>&1 &&
    make sqlite3.c >>"$work.log" 2>&1) || { tail -30 "$work.log" >&2; exit 1; }
  # shellcheck disable=SC2086
  emcc $CFLAGS $flags -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$prefix/include/"
  rm -rf "$work"
  echo "$key" >"$stamp"
  say "sqlite3: built in $(($(date +%s) - t0)) s"
}

# zlib: its CMake project insists on a shared library and the Windows resources Debian leaves out, so its
# fifteen C files are compiled directly.
zlib_dependency() {
  local stamp=$prefix/.built-zlib key
  key=$(echo "$CFLAGS" | md5sum | cut -c1-12)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    say "zlib: cached"
    return
  fi
  say "zlib: building"
  local source work=$builds/zlib
  source=$(unpack zlib)
  rm -rf "$work" && mkdir -p "$work"
  printf '%s\n' adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil |
    xargs -P "$jobs" -I{} emcc $CFLAGS -DHAVE_UNISTD_H -c "$source/{}.c" -o "$work/{}.o"
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$work"/*.o
  cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/"
  rm -rf "$work"
  echo "$key" >"$stamp"
  say "zlib: built"
}

# Header-only libraries from Debian's -dev packages, copied so that no host header path is searched.
header_dependency() {
  local package=$1 folder=$2
  if [ ! -d "/usr/include/$folder" ]; then
    echo "build-web: /usr/include/$folder is missing; run scripts/install-deps.sh ($package)" >&2
    exit 1
  fi
  rm -rf "$prefix/include/$folder"
  cp -r "/usr/include/$folder" "$prefix/include/$folder"
  say "$package: headers"
}

zlib_dependency
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
cmake_dependency libpng1.6 "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON
# freetype reads gzip-packed fonts with our zlib (without it, it compiles a zlib copy of its own in).
cmake_dependency freetype "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# SDL2 for the browser: video, events, audio and game controllers (the rest is not used in the page).
cmake_dependency libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
cmake_dependency libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game synthesises its sounds: the mixer needs no decoders beyond its built-in WAV reader.
cmake_dependency libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
# Images: PNG goes through libpng in the game; SDL_image only keeps its PNG reader (stb_image inside).
image_off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_off+=("-DSDL2IMAGE_$format=OFF")
done
cmake_dependency libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_DEPS_SHARED=OFF "${image_off[@]}"
sqlite_dependency
header_dependency libfmt-dev fmt
header_dependency nlohmann-json3-dev nlohmann
header_dependency libcli11-dev CLI
say "dependencies ready after $(($(date +%s) - started)) s"

# The game itself: its own tree, then the page's files gathered in build/web/.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
say "game: building"
t0=$(date +%s)
# The game is optimised for size (-Os): the whole page is downloaded at every first visit.
emcmake cmake -S . -B build/web-tree "${common_cmake[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel -DBLOCKHAT_WEB_PREFIX="$prefix" \
  -DBLOCKHAT_TESTS=OFF -DBLOCKHAT_BENCH=OFF "${launcher[@]}" >build/web-tree.log 2>&1 ||
  { tail -40 build/web-tree.log >&2; exit 1; }
cmake --build build/web-tree -j "$jobs" --target blockhat blockhat-icon
# The page: our shell as index.html, the game's .js, .wasm and data file (the fonts), the web app
# manifest with icons drawn by the icon tool, and the service worker listing this build's files.
rm -rf build/web && mkdir -p build/web
page=build/web-tree/page
cp "$page/blockhat.html" build/web/index.html
cp "$page/blockhat.js" "$page/blockhat.wasm" "$page/blockhat.data" src/app/web/manifest.webmanifest build/web/
for size in 192 512; do
  # Emscripten 3.1.6 would load the .wasm with fetch() where Node has it; Node reads it from the file.
  node --no-experimental-fetch build/web-tree/tools/blockhat-icon/blockhat-icon.js "build/web/icon-$size.png" "$size"
done
files=$(cd build/web && ls | sort)
build_hash=$(cd build/web && cat $files | md5sum | cut -c1-12)
file_list=$(printf "'./', %s" "$(printf "'%s', " $files | sed 's/, $//')")
sed -e "s|@BUILD@|$build_hash|" -e "s|@FILES@|$file_list|" src/app/web/service-worker.js >build/web/service-worker.js
say "game: built in $(($(date +%s) - t0)) s"
say "done in $(($(date +%s) - started)) s: build/web/ ($(du -sh build/web | cut -f1)); serve it with scripts/serve-web.sh"
