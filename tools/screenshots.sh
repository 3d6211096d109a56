#!/usr/bin/env bash
# Renders a screenshot of every bundled scene into docs/screenshots/ with the window front
# end, headless (SDL's offscreen driver; no display needed).
#
#   tools/screenshots.sh [--size WxH] [--out DIR] [WAYFINDER]
#
# WAYFINDER defaults to build/wayfinder (a WF_WINDOW=ON build). Another --size (720x1280 for a
# portrait phone, 2400x1080 for a wide one) renders the same scenes at that size; --out puts the
# pictures elsewhere (they keep their full size there, for looking at them closely).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
size=1280x720
out=$root/docs/screenshots
while [ $# -gt 0 ]; do
  case $1 in
  --size) size=$2; shift 2 ;;
  --out) out=$2; shift 2 ;;
  *) break ;;
  esac
done
bin=${1:-$root/build/wayfinder}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$tmp}

# shot NAME SCENE FRAMES [LEVELAT [SIZE]] < SCRIPT
shot() {
  local name=$1 scene=$2 frames=$3 level=${4:-} at=${5:-$size}
  cat >"$tmp/$name.txt"
  if [ -n "$level" ]; then
    echo "{\"levelAt\": $level}" >"$tmp/$name.prefs"
  else
    echo "{}" >"$tmp/$name.prefs"
  fi
  "$bin" play --project "$root/content" --scene "$scene" --frames "$frames" --dt 0.02 --seed 1 \
    --prefs "$tmp/$name.prefs" --input "$tmp/$name.txt" --size "$at" --screenshot "$tmp/$name.png" >/dev/null
  # Kept small for the repository: three quarters of the size with a 256-colour palette, when
  # ImageMagick is here.
  if [ "$out" = "$root/docs/screenshots" ] && [ -x /usr/bin/convert ]; then
    /usr/bin/convert "$tmp/$name.png" -resize 75% -strip -colors 256 "PNG8:$out/$name.png"
  else
    cp "$tmp/$name.png" "$out/$name.png"
  fi
  echo "$out/$name.png"
}

shot splash Splash 100 </dev/null
shot start-menu-intro StartMenu 12 </dev/null
shot start-menu StartMenu 30 <<'EOF'
3 click skipButton
6 click startButton
9 click singlePlayerButton
EOF
shot level-select LevelSelectScene 10 4 </dev/null
shot level1-village Level1 20 <<'EOF'
2 move player 0 1 -30
EOF
# Captain Ada is tapped where she stands on the screen of each size.
case $size in
720x1280) talk="2 move player -1.5 1 -18.3
10 mouse down 148 700
11 mouse up 148 700" ;;
2400x1080) talk="2 move player 0 1 -15
10 mouse down 825 514
11 mouse up 825 514" ;;
*) talk="2 move player 0 1 -15
10 mouse down 390 343
11 mouse up 390 343" ;;
esac
shot level1-talk Level1 40 <<<"$talk"
shot level1-pause Level1 20 <<'EOF'
2 move player 0 1 -30
10 call pauseMenu PauseMenu Pause
EOF
shot level2-museum Level2 30 <<'EOF'
2 move player 0 1 -28
EOF
shot level2-film Level2 20 <<'EOF'
2 move player -6 1 -20
5 call videoManager VideoManager Dynosoure
EOF
shot level3-canyon Level3 80 <<'EOF'
2 move player 0 1 -24
EOF
shot level4-fort Level4 60 <<'EOF'
2 move player 0 1 -16
EOF
shot level5-docks Level5 40 <<'EOF'
2 move player 0 1 -26
EOF
shot physics-lab PhysicsLab 60 <<'EOF'
2 axis Vertical 1
EOF
shot game-over GameOver 40 </dev/null
# The labs: some of what each goal asks already delivered, then all of it and the player at the
# finish (walked up to, then stepped into), under the level-complete panel.
shot lab2-chrono-gallery Lab_level2 30 <<'EOF'
2 move player 4 1 -27
2 move item15 6.7 0.8 -19.3
2 move item16 8 0.8 -19.3
2 move item17 9.3 0.8 -19.3
EOF
shot lab2-chrono-gallery-complete Lab_level2 60 <<'EOF'
2 move item15 6.7 0.8 -19.3
2 move item16 8 0.8 -19.3
2 move item17 9.3 0.8 -19.3
2 move item18 10.6 0.8 -19.3
2 move item19 6.7 0.8 -18
2 move item20 8 0.8 -18
2 move item21 9.3 0.8 -18
2 move player 0 1 -30
40 move player 0 1 -34.5
EOF
shot lab3-warehouse Lab_level3 30 <<'EOF'
2 move player 0 1 -25
2 move parcel1 -1.3 0.8 -19.3
2 move parcel2 0 0.8 -19.3
2 move parcel3 1.3 0.8 -19.3
2 move parcel4 2.6 0.8 -19.3
2 move parcel5 -1.3 0.8 -18
EOF
shot lab3-warehouse-complete Lab_level3 60 <<'EOF'
2 move parcel1 -1.3 0.8 -19.3
2 move parcel2 0 0.8 -19.3
2 move parcel3 1.3 0.8 -19.3
2 move parcel4 2.6 0.8 -19.3
2 move parcel5 -1.3 0.8 -18
2 move item22 0 0.8 -18
2 move item23 1.3 0.8 -18
2 move item24 2.6 0.8 -18
2 move item25 -1.3 0.8 -16.7
2 move item26 0 0.8 -16.7
2 move item27 1.3 0.8 -16.7
2 move item28 2.6 0.8 -16.7
2 move player 0 1 -32
40 move player 0 1 -36.5
EOF
shot lab4-river Lab_level4 30 <<'EOF'
2 move player 5 1 22
2 move log1 6.7 0.8 28.7
2 move log2 8 0.8 28.7
2 move log3 9.3 0.8 28.7
2 move log4 10.6 0.8 28.7
2 move item29 6.7 0.8 30
EOF
shot lab4-river-complete Lab_level4 60 <<'EOF'
2 move log1 6.7 0.8 28.7
2 move log2 8 0.8 28.7
2 move log3 9.3 0.8 28.7
2 move log4 10.6 0.8 28.7
2 move item29 6.7 0.8 30
2 move item30 8 0.8 30
2 move item31 9.3 0.8 30
2 move item32 10.6 0.8 30
2 move item33 6.7 0.8 31.3
2 move item34 8 0.8 31.3
2 move item35 9.3 0.8 31.3
2 move player 16 1 45
40 move player 16 1 50
EOF
shot lab5-observatory Lab_level5 30 <<'EOF'
2 move player 0 1 -22
2 move starChart1 -1.3 0.8 -13.3
2 move starChart2 0 0.8 -13.3
2 move starChart3 1.3 0.8 -13.3
EOF
shot lab5-observatory-complete Lab_level5 60 <<'EOF'
2 move starChart1 -1.3 0.8 -13.3
2 move starChart2 0 0.8 -13.3
2 move starChart3 1.3 0.8 -13.3
2 move starChart4 2.6 0.8 -13.3
2 move starChart5 -1.3 0.8 -12
2 move player 0 1 24
40 move player 0 1 30
EOF
# The starlight stepped into without the charts: it says what is missing.
shot lab5-observatory-closed Lab_level5 60 <<'EOF'
2 move player 0 1 24
40 move player 0 1 30
EOF
if [ "$size" = 1280x720 ]; then
  # The same village on a phone held upright, for the README.
  shot level1-portrait Level1 20 "" 720x1280 <<'EOF'
2 move player 0 1 -30
EOF
fi
