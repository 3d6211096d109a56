#!/usr/bin/env bash
# Times walking frames in the window for every level of the bundled build list: 300 frames at
# 1280x720 with the Vertical axis held from frame 5, drawn by whatever OpenGL the offscreen
# driver finds (Mesa's software renderer on a machine without a GPU). Prints, per level, the
# median and range over RUNS runs of the wall time a frame, then the CPU time of the window
# loop and of the whole process, the draw calls and triangles a frame of the median run.
#   tools/perf/window_levels.sh WAYFINDER [RUNS] [SIZE]
set -euo pipefail
bin=$1 runs=${2:-3} size=${3:-1280x720}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
content=$(cd "$(dirname "$0")/../../content" && pwd)
scenes=$(sed -n 's/^scenes: \[\(.*\)\]/\1/p' "$content/game.yaml" | tr -d ' ' | tr ',' ' ')
echo "5 axis Vertical 1" >"$work/walk.txt"
for scene in $scenes; do
  case $scene in
  Splash | StartMenu | LevelSelectScene | GameOver) continue ;; # menus, not levels
  esac
  : >"$work/runs"
  for _ in $(seq "$runs"); do
    echo '{}' >"$work/prefs.json"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" play --project "$content" --scene "$scene" \
      --size "$size" --frames 300 --dt 0.0166667 --prefs "$work/prefs.json" --input "$work/walk.txt" \
      --stats 2>&1 | tr '\n' ' ' |
      sed -n 's/.*: \([0-9.]*\) ms wall, \([0-9.]*\) ms CPU of the window loop.*, \([0-9.]*\) ms CPU of the whole process stats: \([0-9.]*\) draw calls and \([0-9]*\) triangles.*/\1 \2 \3 \4 \5\n/p' |
      grep . >>"$work/runs"
  done
  sort -n "$work/runs" >"$work/sorted"
  n=$(wc -l <"$work/sorted")
  read -r wall loop proc calls tris < <(sed -n "$((n / 2 + 1))p" "$work/sorted")
  echo "$scene: $wall ms wall ($(head -1 "$work/sorted" | cut -d' ' -f1)-$(tail -1 "$work/sorted" | cut -d' ' -f1));" \
    "window loop $loop ms CPU, process $proc ms CPU; $calls draw calls, $tris triangles a frame"
done
