#!/usr/bin/env bash
# Times a level change in the window for every level of the bundled build list: the game starts
# in LevelSelectScene and, at frame 10, its scene commands load the level (as its buttons do);
# `play --stats` reports the wall time from the frame of the request to the new level shown.
# Prints the median and range of RUNS runs per level, in ms. Needs SDL's offscreen video driver
# (Mesa's software renderer draws).
#   tools/perf/level_changes.sh WAYFINDER [RUNS]
set -euo pipefail
bin=$1 runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
content=$(cd "$(dirname "$0")/../../content" && pwd)
scenes=$(sed -n 's/^scenes: \[\(.*\)\]/\1/p' "$content/game.yaml" | tr -d ' ' | tr ',' ' ')
measure() { # scene build-index
  echo "10 call sceneCommands SceneManaging ChangeScene $2" >"$work/input.txt"
  local times=() t
  for _ in $(seq "$runs"); do
    t=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" play --project "$content" --scene LevelSelectScene \
      --size 1280x720 --frames 12 --dt 0.0166667 --prefs "$work/prefs.json" --input "$work/input.txt" --stats 2>&1 |
      sed -n 's/^stats: level change: \([0-9.]*\) ms wall.*/\1/p')
    times+=("$t")
  done
  local sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "$1: ${sorted[$((runs / 2))]} ms (${sorted[0]}-${sorted[$((runs - 1))]})"
}
index=0
for scene in $scenes; do
  case $scene in
  Splash | StartMenu | LevelSelectScene | GameOver) ;; # menus, not levels
  *) measure "$scene" "$index" ;;
  esac
  index=$((index + 1))
done
