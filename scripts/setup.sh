#!/usr/bin/env bash
# One-step set-up for Wayfinder on Debian 12.
#
#   scripts/setup.sh play   install what is missing, build, and start the game in a window
#   scripts/setup.sh test   install what is missing, build, and run every test
#   scripts/setup.sh build  install what is missing and build
#
# Only Debian packages are installed (by name, with apt-get); nothing else is downloaded.
set -euo pipefail

mode=${1:-play}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WF_BUILD_DIR:-$root/build}

packages=(
  g++ cmake ninja-build pkg-config python3 python3-yaml
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbullet-dev libglm-dev
  libyaml-cpp-dev nlohmann-json3-dev libtinygltf-dev libcli11-dev libfmt-dev
  libstb-dev libgl-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  libgtest-dev libbenchmark-dev xvfb xauth librecast-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWF_WERROR=$werror >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$mode" in
  build) ;;
  play)
    exec "$build/wayfinder" play "$@"
    ;;
  test)
    # Window tests draw with SDL's offscreen driver: a real OpenGL context, no display.
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    cd "$build"
    ctest --output-on-failure -j "$(nproc)" "$@"
    ;;
  *)
    echo "usage: scripts/setup.sh play|test|build" >&2
    exit 2
    ;;
esac
