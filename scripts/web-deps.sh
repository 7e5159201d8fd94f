#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's own sources (apt-get source) into a
# cache outside the build folder. Each library is rebuilt only when its Debian version or the
# emscripten version changes. Prints the install prefix on the last line.
set -euo pipefail
CACHE=${ZANTELO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zantelo-web}
JOBS=${JOBS:-4}
EMV=$(emcc -dumpversion)
PREFIX="$CACHE/prefix-em$EMV"
SRC="$CACHE/src"
mkdir -p "$PREFIX/stamps" "$SRC"
# One builder of the cache at a time: two builds started together would share the source and
# build folders and break each other's configure. The other waits (builds reading the prefix hold
# it shared, see web-build.sh). ZANTELO_WEB_LOCK_TIMEOUT bounds the wait, in seconds.
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
  echo "web-deps: another build holds the library cache; waiting for it" >&2
  flock -w "${ZANTELO_WEB_LOCK_TIMEOUT:-3600}" 9 || { echo "web-deps: the library cache stayed locked" >&2; exit 1; }
fi
# Debian's emcmake leaves PKG_CONFIG_LIBDIR unset: keep the host's .pc files out of every build.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" PKG_CONFIG_PATH=""
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs

version_of() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2; exit}'; }

fetch() {  # fetch PKG VERSION -> prints the unpacked source folder, Debian's patches applied
  local pkg=$1 ver=$2 dir="$SRC/$1-$2"
  if [ ! -d "$dir" ]; then
    local tmp="$SRC/.get-$pkg"; rm -rf "$tmp"; mkdir -p "$tmp"
    # apt checks the files against the signed index; the .dsc's own signature is not checked.
    (cd "$tmp" && apt-get source -qq --download-only "$pkg=$ver" && dpkg-source -x ./*.dsc unpacked) \
      >"$SRC/fetch-$pkg.log" 2>&1 || { tail -5 "$SRC/fetch-$pkg.log" >&2; echo "web-deps: cannot get the source of $pkg $ver" >&2; exit 1; }
    mv "$tmp/unpacked" "$dir"; rm -rf "$tmp"
  fi
  echo "$dir"
}

cmake_lib() {  # cmake_lib PKG [cmake args...]
  local pkg=$1; shift
  local ver; ver=$(version_of "$pkg")
  [ -n "$ver" ] || { echo "web-deps: no source package $pkg (deb-src entries missing?)" >&2; exit 1; }
  local stamp="$PREFIX/stamps/$pkg-$ver"
  [ -f "$stamp" ] && return 0
  echo "web-deps: building $pkg $ver for wasm" >&2
  local dir; dir=$(fetch "$pkg" "$ver")
  local b="$SRC/build-$pkg"; rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  rm -f "$PREFIX/stamps/$pkg-"*; touch "$stamp"; rm -rf "$b"
}

# Static SDL2_ttf, SDL2_image and emscripten's own OpenAL come without .pc files; the game's
# CMake finds them by pkg-config as on the desktop.
write_pc() {
  local pc="$PREFIX/lib/pkgconfig"
  mkdir -p "$pc"
  printf 'prefix=%s\nName: SDL2_ttf\nDescription: SDL2_ttf (static)\nVersion: 2\nRequires: sdl2\nLibs: -L${prefix}/lib -lSDL2_ttf -lfreetype\nCflags: -I${prefix}/include/SDL2\n' "$PREFIX" >"$pc/SDL2_ttf.pc"
  printf 'prefix=%s\nName: SDL2_image\nDescription: SDL2_image (static)\nVersion: 2\nRequires: sdl2\nLibs: -L${prefix}/lib -lSDL2_image\nCflags: -I${prefix}/include/SDL2\n' "$PREFIX" >"$pc/SDL2_image.pc"
  printf 'Name: openal\nDescription: emscripten OpenAL\nVersion: 1\nLibs: -lopenal\nCflags:\n' >"$pc/openal.pc"
  # The engine's Ogg reader is Debian's stb header.
  if [ -d /usr/include/stb ] && [ ! -d "$PREFIX/include/stb" ]; then cp -r /usr/include/stb "$PREFIX/include/stb"; fi
}

build_one() {
  case "$1" in
    libsdl2) cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
    box2d) cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
    freetype) cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf) cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    libsdl2-image) cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
      -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_PNG_SAVE=ON ;;
    nlohmann-json3) cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    *) echo "web-deps: unknown library $1" >&2; exit 1 ;;
  esac
}

if [ $# -gt 0 ]; then
  for lib in "$@"; do build_one "$lib"; done
else
  # SDL2's configure checks run one at a time for minutes: build the others beside it.
  build_one libsdl2 & sdl=$!
  (build_one box2d && build_one freetype && build_one nlohmann-json3) & rest=$!
  wait $sdl; wait $rest
  build_one libsdl2-ttf & ttf=$!
  build_one libsdl2-image & img=$!
  wait $ttf; wait $img
  write_pc
fi
echo "$PREFIX"
