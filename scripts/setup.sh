#!/usr/bin/env bash
# One-step set-up for Wayfinder on Debian 12.
#
#   scripts/setup.sh play       install what is missing, build, and start the game in a window
#   scripts/setup.sh test       install what is missing, build, and run every test
#   scripts/setup.sh build      install what is missing and build
#   scripts/setup.sh fuzz [MINUTES]  build the fuzz targets and fuzz each for MINUTES (10)
#   scripts/setup.sh web-build  install what is missing and build the browser version (build-web/)
#   scripts/setup.sh web [--bind ADDR] [--port N]
#                               build the browser version and serve it (http://127.0.0.1:8080/)
#
# Only Debian packages are installed (by name, with apt-get), and the browser version's
# libraries are built from Debian's source packages (apt-get source); nothing else is
# downloaded.
set -euo pipefail

mode=${1:-play}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WF_BUILD_DIR:-$root/build}
web=${WF_WEB_DIR:-$root/build-web}
export WF_WEB_DIR=$web

packages=(
  g++ cmake ninja-build pkg-config python3 python3-yaml
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbullet-dev libglm-dev
  libyaml-dev nlohmann-json3-dev libtinygltf-dev libcli11-dev libfmt-dev
  libstb-dev libgl-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  libgtest-dev libbenchmark-dev xvfb xauth librecast-dev libmimalloc-dev
  clang libclang-rt-14-dev assimp-testmodels
)

# The browser version: emscripten, the source packages' unpacker, header-only libraries the
# desktop does not use, and for its tests Chromium with Python's DevTools client.
web_packages=(emscripten dpkg-dev libfast-float-dev chromium python3-websocket)
# The test command's web stage (WF_WEB_TESTS=0 leaves it out, for a machine without the
# browser toolchain).
web_tests_on=${WF_WEB_TESTS:-1}
case "$mode" in
  web | web-build) packages+=("${web_packages[@]}") ;;
  test) [ "$web_tests_on" = 1 ] && packages+=("${web_packages[@]}") ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# The browser version's libraries come from Debian's source packages: apt needs its deb-src
# entries, the same archives as the binary ones.
enable_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  echo "Enabling Debian's source packages (deb-src) for the browser version's libraries"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q '^Types: deb$' "$f" && $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list &&
    ! grep -q '^deb-src ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee -a /etc/apt/sources.list >/dev/null
  fi
  $sudo apt-get update -qq
}
web_build() {
  enable_sources && WF_WERROR=$werror "$root/scripts/web/build.sh"
}

case "$mode" in
  web-build)
    web_build
    exit
    ;;
  web)
    bind=127.0.0.1 port=8080
    while [ $# -gt 0 ]; do
      case "$1" in
        --bind) bind=${2:?--bind needs an address}; shift 2 ;;
        --port) port=${2:?--port needs a number}; shift 2 ;;
        *) echo "usage: scripts/setup.sh web [--bind ADDR] [--port N]" >&2; exit 2 ;;
      esac
    done
    web_build
    echo "Serving the game on http://$bind:$port/ (Ctrl+C stops it)"
    [ "$bind" = 127.0.0.1 ] && echo "  (for a phone on this network: scripts/setup.sh web --bind 0.0.0.0, then open http://THIS-COMPUTER'S-ADDRESS:$port/ on the phone)"
    exec python3 -m http.server --bind "$bind" --directory "$web" "$port"
    ;;
esac

if [ "$mode" != fuzz ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWF_WERROR=$werror >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi

case "$mode" in
  build) ;;
  play)
    exec "$build/wayfinder" play "$@"
    ;;
  test)
    # Window tests draw with SDL's offscreen driver: a real OpenGL context, no display.
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # Three stages, each run even when an earlier one fails: the normal build's tests, the
    # whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (asan preset),
    # and a short run of each fuzz target (fuzz preset, clang). A recap of every stage's
    # ctest closing line ends the output; any failed stage fails the script.
    logs=$(mktemp -d)
    failed=0
    stage() { # NAME COMMAND...: runs the command, its output shown and kept in $logs/NAME
      local name=$1
      shift
      echo "== $name"
      if ! ("$@") 2>&1 | tee "$logs/$name"; then
        echo "== $name: FAILED"
        failed=1
      fi
    }
    stage normal ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
    sanitized() { # PRESET: configure, build and run the ctest of a sanitizer preset
      (cd "$root" && cmake --preset "$1" >/dev/null) &&
        cmake --build "$root/build-$1" -j "$(nproc)" &&
        ctest --test-dir "$root/build-$1" --output-on-failure -j "$(nproc)"
    }
    stage asan sanitized asan
    stage fuzz sanitized fuzz
    # The browser version, built and played in headless Chromium at a phone's size
    # (Debian's python3, which has the DevTools client).
    web_tests() { web_build && /usr/bin/python3 "$root/tests/web/browser_test.py" "$web"; }
    stages="normal asan fuzz"
    if [ "$web_tests_on" = 1 ]; then
      stage web web_tests
      stages="$stages web"
    fi
    echo "== recap"
    passed_all=0 total_all=0
    for name in $stages; do
      line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$name" | tail -1 || true)
      if [ -z "$line" ]; then
        # The web stage's own closing line: 'web: N passed, N failed'.
        plain=$(grep -E '^web: [0-9]+ passed, [0-9]+ failed$' "$logs/$name" | tail -1 || true)
        if [ -n "$plain" ]; then
          p=$(echo "$plain" | sed -E 's/^web: ([0-9]+) passed.*/\1/')
          f=$(echo "$plain" | sed -E 's/.* ([0-9]+) failed$/\1/')
          line="$((p * 100 / (p + f > 0 ? p + f : 1)))% tests passed, $f tests failed out of $((p + f))"
        fi
      fi
      if [ -z "$line" ]; then
        echo "$name: no tests ran (build or configure failed)"
        total_all=$((total_all + 1))
        continue
      fi
      echo "$name: $line"
      total=${line##* out of }
      nfailed=$(echo "$line" | sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/')
      passed_all=$((passed_all + total - nfailed))
      total_all=$((total_all + total))
    done
    failed_all=$((total_all - passed_all))
    if [ "$failed_all" -ne 0 ] || [ "$failed" -ne 0 ]; then
      failed=1
      [ "$failed_all" -eq 0 ] && failed_all=1 && total_all=$((total_all + 1))
    fi
    rm -rf "$logs"
    echo
    echo "$(((passed_all * 100) / total_all))% tests passed, $failed_all tests failed out of $total_all"
    exit "$failed"
    ;;
  fuzz)
    # Exploratory fuzzing, unlike the fixed runs of the test command: each target for MINUTES
    # from a new random seed, its corpus kept in build-fuzz/explore/TARGET/corpus so that the
    # next session goes on where this one stopped. A crash ends that target's session.
    minutes=${1:-10}
    # A whole number of minutes, at least 1 (libFuzzer reads a total time of 0 as no limit).
    case "$minutes" in '' | *[!0-9]* | 0*) echo "usage: scripts/setup.sh fuzz [MINUTES] (1 or more)" >&2 && exit 2 ;; esac
    (cd "$root" && cmake --preset fuzz >/dev/null)
    cmake --build "$root/build-fuzz" -j "$(nproc)"
    explore=$root/build-fuzz/explore
    # The targets' scratch files in memory where that is possible: a file an input is written.
    [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
    found=0
    for bin in "$root"/build-fuzz/tests/fuzz/wf_fuzz_*; do
      [ -x "$bin" ] || continue
      t=${bin##*/wf_fuzz_}
      mkdir -p "$explore/$t/corpus" "$explore/$t/artifacts"
      dirs=("$explore/$t/corpus" "$root/build-fuzz/tests/fuzz/seeds/$t")
      [ -d "$root/tests/fuzz/regressions/$t" ] && dirs+=("$root/tests/fuzz/regressions/$t")
      dict=()
      [ -f "$root/tests/fuzz/dict/$t.dict" ] && dict=(-dict="$root/tests/fuzz/dict/$t.dict")
      echo "== $t: $minutes minutes"
      "$bin" -max_total_time=$((minutes * 60)) -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -print_final_stats=1 "${dict[@]}" -artifact_prefix="$explore/$t/artifacts/" "${dirs[@]}" ||
        found=1
    done
    # libFuzzer names each find by kind: crash-, leak-, timeout-, oom-, slow-unit-.
    echo "== finds in $explore/*/artifacts (this session's and any earlier ones left there)"
    shopt -s nullglob
    for a in "$explore"/*/artifacts/*; do
      t=${a%/artifacts/*}
      t=${t##*/}
      echo "$a"
      echo "    to keep it: mkdir -p tests/fuzz/regressions/$t && cp '$a' tests/fuzz/regressions/$t/WHAT-IT-DOES"
      found=1
    done
    if [ "$found" -eq 0 ]; then
      echo "none"
    else
      echo "A kept input is replayed by the fuzz ctests and must run clean once the fault is fixed;"
      echo "then remove it from the artifacts folder."
    fi
    exit "$found"
    ;;
  *)
    echo "usage: scripts/setup.sh play|test|build|fuzz [MINUTES]|web-build|web [--bind ADDR] [--port N]" >&2
    exit 2
    ;;
esac
