#!/usr/bin/env bash
# Renders a screenshot of every bundled scene into docs/screenshots/ with the window front
# end, headless (SDL's offscreen driver; no display needed).
#
#   tools/screenshots.sh [WAYFINDER]     # default: build/wayfinder (a WF_WINDOW=ON build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/wayfinder}
out=$root/docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$tmp}

# shot NAME SCENE FRAMES [LEVELAT] < SCRIPT
shot() {
  local name=$1 scene=$2 frames=$3 level=${4:-}
  cat >"$tmp/$name.txt"
  if [ -n "$level" ]; then
    echo "{\"levelAt\": $level}" >"$tmp/$name.prefs"
  else
    echo "{}" >"$tmp/$name.prefs"
  fi
  "$bin" play --project "$root/content" --scene "$scene" --frames "$frames" --dt 0.02 --seed 1 \
    --prefs "$tmp/$name.prefs" --input "$tmp/$name.txt" --size 1280x720 --screenshot "$tmp/$name.png" >/dev/null
  # Kept small for the repository: 960 x 540 with a 256-colour palette, when ImageMagick is here.
  if [ -x /usr/bin/convert ]; then
    /usr/bin/convert "$tmp/$name.png" -resize 960x540 -strip -colors 256 "PNG8:$out/$name.png"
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
shot level1-talk Level1 40 <<'EOF'
2 move player 0 1 -15
10 mouse down 390 343
11 mouse up 390 343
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
shot lab2-chrono-gallery Lab_level2 30 <<'EOF'
2 move player 0 1 -12
EOF
shot lab3-warehouse Lab_level3 30 <<'EOF'
2 move player 0 1 -26
EOF
shot lab4-river Lab_level4 30 </dev/null
shot lab5-observatory Lab_level5 30 <<'EOF'
2 move player 0 1 -22
EOF
