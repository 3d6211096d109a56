#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) into $WF_WEB_DIR (default build-web/).
#
# The libraries come from Debian's source packages (apt-get source), built with emscripten's
# CMake wrapper and kept in $WF_WEB_CACHE (default ~/.cache/wayfinder-web), one folder per
# library named by its version and a hash of its recipe, so a second build only builds the
# game. Called by scripts/setup.sh web-build, which installs the packages first.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${WF_WEB_DIR:-$root/build-web}
cache=${WF_WEB_CACHE:-$HOME/.cache/wayfinder-web}
jobs=${WF_JOBS:-$(nproc)}
# Debian's node does not look in Debian's own module folder, where emscripten's tools are.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache/src" "$cache/lib"

# Lean library builds: optimised, no debug information, static, the game's exception model.
common_flags="-O2 -DNDEBUG -fwasm-exceptions"
emversion=$(em++ --version | head -1)

# The unpacked Debian source of PACKAGE, applied patches included; prints its folder.
source_of() {
  local pkg=$1 version dir
  version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | head -1)
  [ -n "$version" ] || {
    echo "web build: no source package '$pkg' (is deb-src enabled? scripts/setup.sh web-build does it)" >&2
    return 1
  }
  dir="$cache/src/$pkg-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    local dl="$cache/src/download-$pkg"
    rm -rf "$dl" "$dir"
    mkdir -p "$dl"
    (cd "$dl" && apt-get source --download-only -qq "$pkg=$version" >&2)
    dpkg-source -x "$dl/${pkg}_${version#*:}.dsc" "$dir" >&2
    rm -rf "$dl"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Configures, builds and installs a CMake project with emscripten: SOURCE PREFIX ARGS...
em_cmake() {
  local src=$1 prefix=$2
  shift 2
  local b="$prefix.build"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$common_flags" -DCMAKE_CXX_FLAGS_RELEASE="$common_flags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$b.log" 2>&1 || {
    tail -30 "$b.log" >&2
    return 1
  }
}
em_install() { # PREFIX [TARGET...]: builds (the targets, or all) and installs
  local prefix=$1
  shift
  local b="$prefix.build" targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$b" -j "$jobs" "${targets[@]}" >>"$b.log" 2>&1 || {
    tail -30 "$b.log" >&2
    return 1
  }
  if [ $# -eq 0 ]; then cmake --install "$b" >>"$b.log" 2>&1; fi
}

# --- the recipes: each builds one library into $prefix from the source folder $src --------

# SDL and its two companions are compiled straight from their sources, as emscripten's own
# ports do: SDL's emscripten configuration header says what is built, and a CMake configure
# (hundreds of compiler checks, each a whole emcc link) would cost minutes.
em_compile() { # LIBRARY FLAGS SOURCE...: compiles in parallel and archives into $prefix/lib
  local lib=$1 flags=$2
  shift 2
  local objs="$prefix.build"
  mkdir -p "$objs" "$prefix/lib"
  # shellcheck disable=SC2016
  printf '%s\0' "$@" | xargs -0 -P "$jobs" -n 1 sh -c \
    'emcc $0 -w -c "$2" -o "$1/$(echo "$2" | tr / _).o"' "$common_flags $flags" "$objs" ||
    return 1
  emar rcs "$prefix/lib/$lib" "$objs"/*.o
  rm -rf "$objs"
}

recipe_sdl2() {
  # Video, events, audio and timers on the browser's interfaces; the rest as dummies.
  local d
  local files=("$src"/src/*.c)
  for d in atomic audio audio/emscripten audio/disk audio/dummy cpuinfo dynapi events file haptic \
    haptic/dummy joystick joystick/emscripten libm loadso/dlopen locale locale/emscripten misc \
    misc/emscripten power power/emscripten filesystem/emscripten render render/opengles2 \
    render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video \
    video/emscripten video/dummy video/yuv2rgb; do
    files+=("$src/src/$d"/*.c)
  done
  em_compile libSDL2.a "-I$src/include" "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
}
recipe_freetype() {
  em_cmake "$src" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  em_install "$prefix"
}
recipe_sdl2_ttf() {
  em_compile libSDL2_ttf.a "-I$dep_sdl2/include/SDL2 -I$dep_freetype/include/freetype2" "$src/SDL_ttf.c"
  mkdir -p "$prefix/include/SDL2"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}
recipe_sdl2_mixer() {
  # WAV, OGG (stb_vorbis) and MP3 (dr_mp3), all built in: no codec libraries to bring.
  em_compile libSDL2_mixer.a "-I$dep_sdl2/include/SDL2 -I$src/include -I$src/src -I$src/src/codecs \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_MP3_DRMP3" "$src"/src/*.c "$src"/src/codecs/*.c
  mkdir -p "$prefix/include/SDL2"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}
recipe_bullet() {
  # Only collision detection and its maths; headers installed as Debian does (include/bullet).
  em_cmake "$src" "$prefix" -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  em_install "$prefix" BulletCollision LinearMath
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$prefix.build/src/BulletCollision/libBulletCollision.a" "$prefix.build/src/LinearMath/libLinearMath.a" \
    "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}
recipe_libyaml() {
  em_cmake "$src" "$prefix" -DBUILD_TESTING=OFF -DINSTALL_CMAKE_DIR=lib/cmake/yaml
  em_install "$prefix"
}

# Builds library NAME from source package PACKAGE with recipe_NAME unless the cache has it,
# after the libraries it NEEDS (their folders are part of its key); sets dep_NAME to its
# install folder.
dep() {
  local name=$1 pkg=$2 src prefix key needs=""
  shift 2
  for n in "$@"; do needs+=" $(eval echo "\$dep_$n")"; done
  src=$(source_of "$pkg")
  key=$( (declare -f "recipe_$name" em_cmake em_install em_compile; echo "$common_flags $emversion$needs") |
    sha256sum | cut -c1-12)
  prefix="$cache/lib/$name-$(basename "$src" | sed "s/^$pkg-//")-$key"
  if [ ! -f "$prefix/.built" ]; then
    echo "web build: building $name from Debian's $(basename "$src") (kept in $cache)"
    local t0=$SECONDS
    rm -rf "$prefix"
    "recipe_$name"
    rm -rf "$prefix.build"
    touch "$prefix/.built"
    echo "web build: $name took $((SECONDS - t0)) s"
  fi
  printf -v "dep_$name" '%s' "$prefix"
}

dep sdl2 libsdl2
dep freetype freetype
dep sdl2_ttf libsdl2-ttf sdl2 freetype
dep sdl2_mixer libsdl2-mixer sdl2
dep bullet bullet
dep libyaml libyaml

t0=$SECONDS
mkdir -p "$out"
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWF_WEB_DEPS="$dep_sdl2;$dep_freetype;$dep_sdl2_ttf;$dep_sdl2_mixer;$dep_bullet;$dep_libyaml" \
  -DWF_WEB_OUT="$out" -DWF_WERROR="${WF_WERROR:-OFF}" >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
cmake --build "$out/cmake" -j "$jobs"
echo "web build: the game took $((SECONDS - t0)) s; open $out/index.html through a web server (scripts/setup.sh web)"
