#!/usr/bin/env bash
# Runs two builds of the program over every bundled scene with the scripts beside this file
# (and none), and compares their traces and state dumps byte for byte: a refactoring check.
#   tools/traces/compare.sh OLD_BINARY NEW_BINARY [FRAMES]
set -euo pipefail
old=$1 new=$2 frames=${3:-400}
here=$(cd "$(dirname "$0")" && pwd)
content=$here/../../content
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=$(sed -n 's/^scenes: \[\(.*\)\]/\1/p' "$content/game.yaml" | tr -d ' ' | tr ',' ' ')
differ=0 runs=0
for scene in $scenes; do
  for script in none "$here"/*.txt; do
    input=()
    [ "$script" != none ] && input=(--input "$script")
    tag=$scene-$(basename "$script" .txt)
    for side in old new; do
      bin=$old
      [ $side = new ] && bin=$new
      "$bin" run --project "$content" --scene "$scene" --frames "$frames" --trace --seed 7 \
        "${input[@]}" --dump "$work/$tag.$side.json" >"$work/$tag.$side.trace" 2>&1 || true
    done
    runs=$((runs + 1))
    for ext in trace json; do
      if ! cmp -s "$work/$tag.old.$ext" "$work/$tag.new.$ext"; then
        echo "differs: $tag ($ext)"
        diff "$work/$tag.old.$ext" "$work/$tag.new.$ext" | head -5 || true
        differ=$((differ + 1))
      fi
    done
  done
done
echo "$runs runs compared, $differ outputs differ"
[ "$differ" -eq 0 ]
