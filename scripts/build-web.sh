#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ with Debian's Emscripten.
#
# Nothing is downloaded at build time beyond Debian's own source packages: the libraries Emscripten would
# fetch as "ports" (SDL2, SDL2_ttf, freetype, libpng, zlib, SQLite) are unpacked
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
export CFLAGS="-Os" CXXFLAGS="-Os -fwasm-exceptions"
common_cmake=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

started=$(date +%s)
say() { echo "build-web: $*"; }

# True, after saying so, when library $1 was built with the options whose key is $2 (its stamp holds
# the key); otherwise says it is being built.
up_to_date() {
  if [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$2" ]; then
    say "$1: cached"
    return 0
  fi
  say "$1: building"
  return 1
}

# Makes `apt-get source` work: a deb-src entry beside Debian's deb entry, with the same Signed-By line
# (apt refuses both when they differ). Needs root, and is done only when a source is not in the cache yet.
sources_ready=0
enable_deb_src() {
  [ "$sources_ready" = 1 ] && return
  local list=/etc/apt/sources.list.d/blockhat-web-src.sources
  if [ ! -f "$list" ] && ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    say "adding the deb-src entry $list" >&2
    "${sudo[@]}" tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -qq >&2
  fi
  sources_ready=1
}

# Unpacks (once) the Debian source package $1 into $sources/$1 and prints that folder (and nothing else
# on its standard output: the callers read the folder from it).
unpack() {
  local package=$1 folder=$sources/$1
  if [ ! -f "$folder/.unpacked" ]; then
    enable_deb_src
    rm -rf "$folder" "$sources/.get-$package"
    mkdir -p "$sources/.get-$package"
    # Unpacked inside the download folder: dpkg-source leaves links to the tarballs beside the tree.
    (cd "$sources/.get-$package" && apt-get -o APT::Sandbox::User=root source -qq --download-only "$package" >&2 &&
      dpkg-source --no-check -x ./*.dsc tree >/dev/null)
    mv "$sources/.get-$package/tree" "$folder"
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
  up_to_date "$package" "$key" && return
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
  # The settings store uses plain SQL through the UTF-8 calls: the JSON functions, UTF-16 calls, tracing,
  # progress callbacks, shared cache and deprecated calls are left out too.
  local flags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_PROGRESS_CALLBACK
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_DECLTYPE"
  local stamp=$prefix/.built-sqlite3 key
  key=$(echo "$CFLAGS $flags" | md5sum | cut -c1-12)
  up_to_date "sqlite3" "$key" && return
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

# Compiles C files of a source package straight into a static library, without its build system:
# configuring SDL2's CMake project alone runs hundreds of test compilations (minutes with emcc), while
# its sources come with a configuration for the browser. Unless cached (a stamp records the flags):
#   c_dependency PACKAGE LIBRARY "FLAGS" "HEADERS" DIRECTORY... -- FILE...
# compiles every .c file of each DIRECTORY and each FILE (paths inside the package), then copies the
# HEADERS (a glob inside the package) to the prefix's include/ (or include/SDL2/ for SDL's own).
c_dependency() {
  local package=$1 library=$2 flags=$3 headers=$4
  shift 4
  local stamp=$prefix/.built-$library key
  key=$(echo "$CFLAGS $flags $headers $*" | md5sum | cut -c1-12)
  up_to_date "$library" "$key" && return
  local t0 source work=$builds/$library files=() file
  t0=$(date +%s)
  source=$(unpack "$package")
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    for file in "$source/$1"/*.c; do files+=("$file"); done
    shift
  done
  [ $# -gt 0 ] && shift
  for file in "$@"; do files+=("$source/$file"); done
  rm -rf "$work" && mkdir -p "$work"
  # Each object is named after its path, as two folders may hold files of the same name.
  # shellcheck disable=SC2086
  printf '%s\n' "${files[@]}" | sed -e "s|^$source/||" -e "s|^\./||" |
    (cd "$source" && xargs -P "$jobs" -I{} sh -c 'emcc $0 -c "$1" -o "$2/$(echo "$1" | tr / _).o"' \
      "$CFLAGS $flags -I$prefix/include" {} "$work") >"$work.log" 2>&1 ||
    { tail -30 "$work.log" >&2; exit 1; }
  rm -f "$prefix/lib/$library.a"
  emar rcs "$prefix/lib/$library.a" "$work"/*.o
  local target=$prefix/include
  case "$library" in libSDL2*) target=$prefix/include/SDL2 ;; esac
  mkdir -p "$target"
  # shellcheck disable=SC2086
  (cd "$source" && cp $headers "$target/")
  rm -rf "$work"
  echo "$key" >"$stamp"
  say "$library: built in $(($(date +%s) - t0)) s"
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

# zlib's CMake project insists on a shared library and the Windows resources Debian leaves out.
c_dependency zlib libz "-DHAVE_UNISTD_H" "zlib.h zconf.h" . --
# libpng with the configuration its sources carry (the default features).
libpng_source=$(unpack libpng1.6)
[ -f "$libpng_source/pnglibconf.h" ] || cp "$libpng_source/scripts/pnglibconf.h.prebuilt" "$libpng_source/pnglibconf.h"
c_dependency libpng1.6 libpng16 "" "png.h pngconf.h pnglibconf.h" -- \
  png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
  pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
# freetype reads gzip-packed fonts with our zlib (without it, it compiles a zlib copy of its own in).
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
# Only the modules a TrueType font needs: freetype reads its module list from the header its
# FT_CONFIG_MODULES_H names (cmake/web-freetype/blockhat_ftmodule.h; its hash is part of the options, so
# changing it rebuilds freetype).
ft_modules=$root/cmake/web-freetype
cmake_dependency freetype "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  "-DCMAKE_C_FLAGS=$CFLAGS -I$ft_modules -DFT_CONFIG_MODULES_H='\"blockhat_ftmodule.h\"'" \
  "-DBLOCKHAT_FT_MODULES=$(md5sum <"$ft_modules/blockhat_ftmodule.h" | cut -c1-12)"
# SDL2 with the browser configuration of its own headers (SDL_config_emscripten.h: the browser's video,
# audio, joysticks, timers and files; no threads): the common code, the browser's drivers, the dummy
# ones where the browser has none, and the OpenGL ES 2 and software renderers.
c_dependency libsdl2 libSDL2 "-Iinclude" "include/*.h" src src/atomic src/audio src/audio/disk \
  src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi src/events src/file src/filesystem/emscripten \
  src/haptic src/haptic/dummy src/joystick src/joystick/emscripten src/libm src/loadso/dlopen src/locale \
  src/locale/emscripten src/misc src/misc/emscripten src/power src/power/emscripten src/render \
  src/render/opengles2 src/render/software src/sensor src/sensor/dummy src/stdlib src/thread \
  src/thread/generic src/timer src/timer/unix src/video src/video/emscripten src/video/yuv2rgb --
# SDL2_ttf is one file over freetype (no harfbuzz: the game's texts need no shaping).
c_dependency libsdl2-ttf libSDL2_ttf "-I$prefix/include/SDL2 -I$prefix/include/freetype2" "SDL_ttf.h" -- SDL_ttf.c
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
mkdir -p build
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
